#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerExitHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiProbe.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTree.h"

namespace platform {
namespace {

class ExitCounter : public Component, public PointerExitHandler {
public:
    void OnPointerExit() override { ++exits; }
    int exits = 0;
};

// A 540x960 headless screen over a 1080x1920 canvas: one canvas unit is half a pixel.
class UiSystemTest : public ::testing::Test {
protected:
    UiSystemTest() {
        auto source = std::make_unique<ScriptedInput>();
        script = source.get();
        input().SetSource(std::move(source));
    }
    Input& input() { return engine.Get<Input>(); }
    UiSystem& ui() { return engine.Get<UiSystem>(); }

    SceneObject& NewCanvas(const char* name, const int order = 0) {
        SceneObject& o = engine.CreateObject(name);
        o.AddComponent<Canvas>().sortingOrder = order;
        return o;
    }
    // An image element: centre and size in canvas units.
    SceneObject& Box(const char* name, SceneObject& parent, const Vec2 centre, const Vec2 size) {
        SceneObject& o = engine.CreateObject(name, &parent.transform());
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        o.AddComponent<Image>();
        return o;
    }
    Button& ButtonBox(const char* name, SceneObject& parent, const Vec2 centre, int& clicks) {
        Button& b = Box(name, parent, centre, {200, 100}).AddComponent<Button>();
        b.onClick.Add([&clicks] { ++clicks; });
        return b;
    }
    static Vec2 Px(const Vec2 canvasUnits) { return canvasUnits * 0.5f; }

    Engine engine;
    ScriptedInput* script = nullptr;
};

TEST_F(UiSystemTest, TheTopmostElementTakesThePointer) {
    SceneObject& canvas = NewCanvas("Canvas");
    SceneObject& back = Box("Back", canvas, {540, 960}, {1000, 1000});
    SceneObject& front = Box("Front", canvas, {540, 960}, {200, 200});
    SceneObject& child = Box("Child", back, {0, 0}, {100, 100});  // in Back's corner, under Front's tree
    EXPECT_EQ(ui().ElementAt(Px({540, 960})), &front);
    EXPECT_EQ(ui().ElementAt(Px({540, 700})), &back);
    EXPECT_EQ(ui().ElementAt(Px({60, 470})), &child);  // Back spans 40..1040 x 460..1460
    EXPECT_EQ(ui().ElementAt(Px({10, 10})), nullptr);
    EXPECT_EQ(ui().ElementAt(Px({1040, 960})), nullptr);  // the max edge is outside
}

TEST_F(UiSystemTest, InactiveDisabledAndNonTargetElementsLetThePointerThrough) {
    SceneObject& canvas = NewCanvas("Canvas");
    SceneObject& back = Box("Back", canvas, {540, 960}, {1000, 1000});
    SceneObject& front = Box("Front", canvas, {540, 960}, {200, 200});
    const Vec2 centre = Px({540, 960});
    front.SetActive(false);
    EXPECT_EQ(ui().ElementAt(centre), &back);
    front.SetActive(true);
    front.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(ui().ElementAt(centre), &back);
    front.GetComponent<Image>()->SetEnabled(true);
    front.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(ui().ElementAt(centre), &back);
    Text& label = engine.CreateObject("Label", &front.transform()).AddComponent<Text>();
    EXPECT_EQ(ui().ElementAt(centre), &back);  // labels do not take the pointer by default
    label.raycastTarget = true;
    EXPECT_EQ(ui().ElementAt(centre), &label.gameObject());
    canvas.SetActive(false);
    EXPECT_EQ(ui().ElementAt(centre), nullptr);
}

TEST_F(UiSystemTest, ScaleGrowsAndShrinksTheHitArea) {
    SceneObject& canvas = NewCanvas("Canvas");
    SceneObject& panel = Box("Panel", canvas, {540, 960}, {200, 200});
    SceneObject& dot = Box("Dot", panel, {0, 0}, {40, 40});  // anchored at the panel's lower-left corner
    EXPECT_EQ(ui().ElementAt(Px({540, 1040})), &panel);
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});  // 100 x 100 around (540, 960)
    EXPECT_EQ(ui().ElementAt(Px({540, 1040})), nullptr);
    EXPECT_EQ(ui().ElementAt(Px({495, 915})), &dot);  // (490, 910) .. (500, 920) after scaling
    EXPECT_EQ(ui().ElementAt(Px({505, 925})), &panel);
    panel.transform().SetLocalScale({3, 3, 1});
    EXPECT_EQ(ui().ElementAt(Px({540, 1230})), &panel);
}

TEST_F(UiSystemTest, CanvasGroupsLetThePointerThroughAndSortingOrderPutsACanvasOnTop) {
    SceneObject& top = engine.CreateObject("Top");  // created first, drawn last
    Canvas& topCanvas = top.AddComponent<Canvas>();
    topCanvas.sortingOrder = 5;
    SceneObject& base = NewCanvas("Base", 0);
    SceneObject& under = Box("Under", base, {540, 960}, {400, 400});
    SceneObject& over = Box("Over", top, {540, 960}, {400, 400});
    const Vec2 centre = Px({540, 960});
    EXPECT_EQ(ui().ElementAt(centre), &over);
    auto& group = top.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_EQ(ui().ElementAt(centre), &under);
    group.SetEnabled(false);
    EXPECT_EQ(ui().ElementAt(centre), &over);
    topCanvas.sortingOrder = -1;
    EXPECT_EQ(ui().ElementAt(centre), &under);
}

// The hit test looks from the top down and stops at the first element that takes the pointer; over a
// crowded UI (nesting, overlaps, canvases of equal and different orders, groups, inactive and disabled
// parts, labels) it must find what a walk in draw order keeping the last taker finds.
TEST_F(UiSystemTest, TheTopmostTakerIsTheLastOneInDrawOrder) {
    std::uint32_t seed = 7;
    const auto next = [&](const int n) { return int((seed = seed * 1664525u + 1013904223u) >> 8) % n; };
    std::vector<SceneObject*> parents{&NewCanvas("A", 1), &NewCanvas("B", 0), &NewCanvas("C", 1)};
    for (int k = 0; k < 90; ++k) {
        SceneObject& parent = *parents[std::size_t(next(int(parents.size())))];
        SceneObject& box = Box("Box", parent, {float(next(1080)), float(next(1920))},
                               {float(100 + next(700)), float(100 + next(700))});
        switch (next(8)) {
            case 0: box.GetComponent<Image>()->raycastTarget = false; break;
            case 1: box.GetComponent<Image>()->SetEnabled(false); break;
            case 2: box.AddComponent<CanvasGroup>().blocksRaycasts = false; break;
            case 3: box.AddComponent<Text>().raycastTarget = true; box.GetComponent<Image>()->raycastTarget = false; break;
            case 4: if (k > 60) box.SetActive(false); break;
            default: break;
        }
        if (next(3) == 0) box.transform().SetLocalScale({0.5f + float(next(3)) * 0.5f, 1.5f, 1});
        parents.push_back(&box);
    }
    const std::vector<Canvas*> canvases = ui().CanvasesInDrawOrder();
    for (int k = 0; k < 400; ++k) {
        const Vec2 point{float(next(540)), float(next(960))};
        SceneObject* last = nullptr;
        UiTree::Walk(canvases, ui().ScreenSize(), ui().SafeAreaInsets(), [&](const UiTree::Node& node) {
            const auto* image = node.object.GetComponent<Image>();
            const auto* text = node.object.GetComponent<Text>();
            const bool takes = (image && image->Enabled() && image->raycastTarget) ||
                               (text && text->Enabled() && text->raycastTarget);
            if (node.blocksRaycasts && takes && node.screenRect.Contains(point)) last = &node.object;
        });
        EXPECT_EQ(ui().ElementAt(point), last) << point.x << ", " << point.y;
    }
}

TEST_F(UiSystemTest, AClickIsAPressAndAReleaseOverTheSameButton) {
    SceneObject& canvas = NewCanvas("Canvas");
    int a = 0, b = 0;
    ButtonBox("A", canvas, {300, 500}, a);
    ButtonBox("B", canvas, {800, 500}, b);
    script->Tap(Px({300, 500}));
    engine.RunFrames(2);
    EXPECT_EQ(a, 1);
    // Down on A, moved onto B, up there: neither is clicked.
    script->MoveTo(Px({300, 500})).Press().Drag(125, 0, 2).Release();
    engine.RunFrames(5);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    // Down on A, away and back before the release: a click.
    script->MoveTo(Px({300, 500})).Press().Drag(0, 200, 1).Drag(0, -200, 1).Release();
    engine.RunFrames(5);
    EXPECT_EQ(a, 2);
    // Down on nothing, up on A: no click.
    script->MoveTo({10, 10}).Press().Drag(140, 240, 1).Release();
    engine.RunFrames(4);
    EXPECT_EQ(a, 2);
}

TEST_F(UiSystemTest, ALabelOverAButtonPassesTheClickToIt) {
    SceneObject& canvas = NewCanvas("Canvas");
    int clicks = 0;
    Button& button = ButtonBox("Play", canvas, {540, 960}, clicks);
    SceneObject& label = engine.CreateObject("Label", &button.transform());
    label.AddComponent<RectTransform>();
    label.AddComponent<Image>();  // an icon that takes the pointer: the click goes up to the button
    script->Tap(Px({540, 960}));
    engine.RunFrames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiSystemTest, NonInteractableButtonsAndGroupsClickNothingButStillTakeThePress) {
    SceneObject& canvas = NewCanvas("Canvas");
    int clicks = 0;
    Button& button = ButtonBox("Play", canvas, {540, 960}, clicks);
    button.interactable = false;
    script->Tap(Px({540, 960}));
    engine.RunFrames(1);
    EXPECT_TRUE(input().PointerClaimed());
    engine.RunFrames(1);
    EXPECT_EQ(clicks, 0);
    button.interactable = true;
    canvas.AddComponent<CanvasGroup>().interactable = false;
    script->Tap(Px({540, 960}));
    engine.RunFrames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(ui().ClickButton("Canvas/Play"));
}

TEST_F(UiSystemTest, APressOnTheUiDoesNotSteerTheGame) {
    SceneObject& canvas = NewCanvas("Canvas");
    int clicks = 0;
    ButtonBox("Play", canvas, {540, 960}, clicks);
    script->MoveTo(Px({540, 960})).Press().Drag(30, 0, 3).Release().MoveTo({20, 20}).Press().Drag(30, 0, 1).Release();
    engine.RunFrames(1);  // the move
    for (int frame = 0; frame < 5; ++frame) {  // press, three drags, release: all the UI's
        engine.RunFrames(1);
        EXPECT_FALSE(input().GetMouseButton()) << frame;
        EXPECT_FALSE(input().GetMouseButtonDown()) << frame;
        EXPECT_FALSE(input().GetMouseButtonUp()) << frame;
        EXPECT_EQ(input().GetAxis("Mouse X"), 0.0f) << frame;
    }
    EXPECT_EQ(clicks, 0);  // dragged off the button before the release
    engine.RunFrames(2);   // the move away, then a press on the open board
    EXPECT_TRUE(input().GetMouseButton());
    EXPECT_TRUE(input().GetMouseButtonDown());
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 3.0f);
    engine.RunFrames(1);
    EXPECT_TRUE(input().GetMouseButtonUp());
}

TEST_F(UiSystemTest, ArrowKeysStillSteerWhileTheUiHoldsThePointer) {
    SceneObject& canvas = NewCanvas("Canvas");
    int clicks = 0;
    ButtonBox("Play", canvas, {540, 960}, clicks);
    script->MoveTo(Px({540, 960})).Press();
    engine.RunFrames(2);
    ASSERT_TRUE(input().PointerClaimed());
    script->KeyDown(Key::Left);
    engine.RunFrames(1);
    EXPECT_TRUE(input().GetMouseButton());
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), -1.0f);
}

TEST_F(UiSystemTest, PointerExitGoesToWhatThePointerLeft) {
    SceneObject& canvas = NewCanvas("Canvas");
    SceneObject& panel = Box("Panel", canvas, {540, 960}, {600, 600});
    SceneObject& tab = Box("Tab", panel, {100, 100}, {100, 100});
    auto& panelExits = panel.AddComponent<ExitCounter>();
    auto& tabExits = tab.AddComponent<ExitCounter>();
    script->MoveTo(Px({340, 760}));  // on the tab (panel spans 240..840 x 660..1260)
    script->MoveTo(Px({540, 960}));  // off the tab, still on the panel
    engine.RunFrames(2);
    EXPECT_EQ(tabExits.exits, 1);
    EXPECT_EQ(panelExits.exits, 0);
    script->MoveTo(Px({340, 760})).MoveTo(Px({20, 20}));  // back on the tab, then off both
    engine.RunFrames(2);
    EXPECT_EQ(tabExits.exits, 2);
    EXPECT_EQ(panelExits.exits, 1);
    script->Idle(3);
    engine.RunFrames(3);
    EXPECT_EQ(panelExits.exits, 1);  // once per leave
}

// Hovering is kept only while some exit handler can hear of it: one under a hidden panel hears nothing,
// and once the panel shows it hears the pointer leave, as if it had been watched all along.
TEST_F(UiSystemTest, AnExitHandlerThatShowsLaterHearsThePointerLeave) {
    SceneObject& canvas = NewCanvas("Canvas");
    SceneObject& panel = Box("Panel", canvas, {540, 960}, {600, 600});
    auto& exits = panel.AddComponent<ExitCounter>();
    panel.SetActive(false);
    script->MoveTo(Px({540, 960})).MoveTo(Px({20, 20}));
    engine.RunFrames(2);
    panel.SetActive(true);
    EXPECT_EQ(exits.exits, 0);
    script->MoveTo(Px({540, 960})).MoveTo(Px({20, 20}));
    engine.RunFrames(2);
    EXPECT_EQ(exits.exits, 1);
}

TEST_F(UiSystemTest, AToggleFlipsOnEachClickAndShowsItsGraphicWhileOn) {
    SceneObject& canvas = NewCanvas("Canvas");
    SceneObject& box = Box("Sound", canvas, {540, 960}, {100, 100});
    Toggle& toggle = box.AddComponent<Toggle>();
    SceneObject& check = Box("Check", box, {50, 50}, {60, 60});
    check.GetComponent<Image>()->raycastTarget = false;
    toggle.graphic = check.GetComponent<Image>();
    toggle.SetIsOnWithoutNotify(false);
    int changes = 0;
    toggle.onValueChanged.Add([&] { ++changes; });
    EXPECT_FALSE(check.GetComponent<Image>()->Enabled());
    script->Tap(Px({540, 960}));
    engine.RunFrames(2);
    EXPECT_TRUE(toggle.isOn);
    EXPECT_TRUE(check.GetComponent<Image>()->Enabled());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ui().ClickAt(Px({540, 960})), &box);
    EXPECT_FALSE(toggle.isOn);
    EXPECT_FALSE(check.GetComponent<Image>()->Enabled());
    EXPECT_EQ(changes, 2);
    toggle.SetIsOn(false);  // no change, no call
    EXPECT_EQ(changes, 2);
    toggle.interactable = false;
    ui().ClickAt(Px({540, 960}));
    EXPECT_FALSE(toggle.isOn);
}

TEST_F(UiSystemTest, ButtonsAreFoundByPathOrNameAndClickedThroughTheHitTest) {
    SceneObject& canvas = NewCanvas("Canvas");
    SceneObject& menu = engine.CreateObject("Menu", &canvas.transform());
    int play = 0, cover = 0;
    Button& button = ButtonBox("Play", menu, {540, 960}, play);
    EXPECT_EQ(ui().FindButton("Canvas/Menu/Play"), &button);
    EXPECT_EQ(ui().FindButton("Play"), &button);
    EXPECT_EQ(ui().FindButton("Menu"), nullptr);
    EXPECT_EQ(ui().FindButton("Canvas/Nope"), nullptr);
    EXPECT_EQ(ui().FindObject("Canvas/Menu"), &menu);
    EXPECT_TRUE(ui().ClickButton("Canvas/Menu/Play"));
    EXPECT_EQ(play, 1);
    ButtonBox("Cover", canvas, {540, 960}, cover);  // drawn over the play button
    EXPECT_FALSE(ui().ClickButton("Play"));
    EXPECT_EQ(play, 1);
    EXPECT_EQ(cover, 1);  // the tap landed where a finger would have
    menu.SetActive(false);
    EXPECT_EQ(ui().FindButton("Play"), nullptr);
}

// What a page around the game reads of an object: its rectangle from the top left in pixels, whether it
// is on show and whether a tap at its centre reaches it, and its label.
TEST_F(UiSystemTest, TheProbeDescribesAnObjectAsAPageSeesIt) {
    SceneObject& canvas = NewCanvas("Canvas");
    SceneObject& menu = engine.CreateObject("Menu", &canvas.transform());
    int clicks = 0;
    ButtonBox("Play", menu, {300, 1700}, clicks);  // 200x100 units: 100x50 pixels centred at (150, 110) from the top
    SceneObject& label = Box("Label", menu, {540, 960}, {400, 100});
    label.AddComponent<Text>().text = "LEVEL 2";
    const auto describe = [this](const char* path) { return nlohmann::json::parse(UiProbe::Describe(ui(), path)); };

    EXPECT_EQ(describe("Canvas/Menu/Play"),
              nlohmann::json::parse(R"({"shown":true,"reachable":true,"x":100,"y":85,"w":100,"h":50})"));
    EXPECT_EQ(describe("Canvas/Menu/Label")["text"], "LEVEL 2");
    Box("Cover", canvas, {300, 1700}, {50, 50});  // over the button's centre: shown, out of a finger's reach
    EXPECT_EQ(describe("Canvas/Menu/Play")["reachable"], false);
    EXPECT_EQ(describe("Canvas/Menu/Play")["shown"], true);
    menu.SetActive(false);
    EXPECT_EQ(describe("Canvas/Menu/Play")["shown"], false);
    EXPECT_EQ(describe("Canvas/Menu/Play")["reachable"], false);
    EXPECT_TRUE(describe("Canvas/Menu/Nope").is_null());
}

TEST_F(UiSystemTest, TheButtonIsPressedOnlyWhileHeldOverIt) {
    SceneObject& canvas = NewCanvas("Canvas");
    int clicks = 0;
    Button& button = ButtonBox("Play", canvas, {540, 960}, clicks);
    script->MoveTo(Px({540, 960})).Press().Hold(1).Drag(0, 300, 1).Release();
    engine.RunFrames(2);
    EXPECT_TRUE(ui().IsPressed(button.gameObject()));
    EXPECT_EQ(button.Tint(true), button.pressedColor);
    engine.RunFrames(2);
    EXPECT_FALSE(ui().IsPressed(button.gameObject()));
    engine.RunFrames(1);
    EXPECT_FALSE(ui().IsPressed(button.gameObject()));
}

TEST_F(UiSystemTest, AClickThatDestroysItsButtonRunsTheRestSafely) {
    SceneObject& canvas = NewCanvas("Canvas");
    int clicks = 0;
    Button& button = ButtonBox("Play", canvas, {540, 960}, clicks);
    button.onClick.Add([this, &button] { engine.Destroy(button.gameObject()); });
    button.onClick.Add([&clicks] { ++clicks; });
    script->Tap(Px({540, 960})).Tap(Px({540, 960}));
    engine.RunFrames(4);
    EXPECT_EQ(clicks, 2);  // both of the first click's calls; the button is gone before the second tap
    EXPECT_EQ(ui().ElementAt(Px({540, 960})), nullptr);
}

}  // namespace
}  // namespace platform
