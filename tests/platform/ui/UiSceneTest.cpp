/*
 * Loads UI scenes from JSON files and checks the components that come out, both for a full menu
 * and for fields that must be refused. The fixture opens a test asset folder in the SceneManager;
 * each test then writes scenes/A.json there and loads it as scene 0. An empty string from the
 * SceneManager means success, other text is the error. The menu test goes on from parsed fields to
 * behaviour: a click on the button runs the listener named in the file, which switches on a toggle
 * elsewhere in the tree.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/data/TestAssets.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {

// A UI tree written as a scene file: every field, and a button whose listeners switch a toggle on.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Canvas", "components": [{"component": "Canvas", "referenceResolution": [1080, 1920], "sortingOrder": 2},
                                    {"component": "CanvasGroup", "alpha": 0.5, "interactable": true, "blocksRaycasts": true}],
   "children": [
     {"name": "Play", "components": [
        {"component": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
         "anchoredPosition": [0, 100], "sizeDelta": [400, 150]},
        {"component": "Image", "sprite": "rounded", "color": "#2e7df6", "cornerRadius": 30, "fillAmount": 1,
         "fillMethod": "Radial360", "fillOrigin": 2, "fillClockwise": false, "raycastTarget": true},
        {"component": "Button", "interactable": true, "pressedColor": [0.5, 0.5, 0.5],
         "onClick": [{"object": "Canvas/Sound", "component": "Toggle", "method": "SetIsOn", "argument": true}]}],
      "children": [
        {"name": "Label", "components": [
           {"component": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           {"component": "Text", "text": "PLAY", "color": [1, 1, 1], "fontSize": 64, "alignment": "LowerRight",
            "bold": true, "wrap": false, "raycastTarget": false}]}]},
     {"name": "Sound", "components": [
        {"component": "RectTransform"}, {"component": "Image", "sprite": "circle"},
        {"component": "Toggle", "isOn": false, "graphic": "Canvas/Sound/Check"}],
      "children": [{"name": "Check", "components": [{"component": "RectTransform"}, {"component": "Image", "sprite": "play"}]}]}
   ]}]})";

class UiSceneTest : public ::testing::Test {
protected:
    // The members are already built when this body runs. EXPECT is used because ASSERT returns
    // from its function and does not compile in a constructor.
    UiSceneTest() { EXPECT_EQ(engine.Get<SceneManager>().OpenAssets(assets.Folder()), ""); }
    UiSystem& ui() { return engine.Get<UiSystem>(); }
    // Throws for a missing object or component, so a caller can bind the result to a reference
    // without a null check.
    template <class T>
    T& Part(const char* path) {  // gtest reports the throw as this test's failure
        SceneObject* object = ui().FindObject(path);
        T* found = object ? object->GetComponent<T>() : nullptr;
        if (!found) throw std::runtime_error(std::string("missing: ") + path);
        return *found;
    }
    // Declared before the engine, so it is destroyed after it.
    testing::TestAssets assets;
    Engine engine;
};

TEST_F(UiSceneTest, AMenuWrittenAsASceneFileLaysOutAndClicks) {
    assets.Write("scenes/A.json", kMenu);
    ASSERT_EQ(engine.Get<SceneManager>().LoadSceneNow(0), "");
    EXPECT_EQ(ui().FindButton("Canvas/Play"), &Part<Button>("Canvas/Play"));
    // The file gives three numbers; the missing alpha becomes 1.
    EXPECT_EQ(Part<Button>("Canvas/Play").pressedColor, (Rgba{0.5f, 0.5f, 0.5f, 1}));
    // The anchor is the bottom centre, x = 540. The pivot is there too, so half of the 400 width
    // goes to the left, giving 340, and the offset lifts the bottom edge to 100.
    EXPECT_EQ(Part<RectTransform>("Canvas/Play").CanvasRect(), Rect({340, 100}, {400, 150}));
    const Image& image = Part<Image>("Canvas/Play");
    EXPECT_EQ(image.fillMethod, FillMethod::Radial360);
    EXPECT_FALSE(image.fillClockwise);
    const Text& text = Part<Text>("Canvas/Play/Label");
    EXPECT_EQ(text.alignment, TextAnchor::LowerRight);
    EXPECT_TRUE(text.bold);
    EXPECT_FALSE(text.wrap);

    // Found by its bare name, while the other lookups use the full path.
    const Toggle& sound = Part<Toggle>("Sound");
    const Image& check = Part<Image>("Canvas/Sound/Check");
    EXPECT_FALSE(check.Enabled());  // off: the graphic hides once the toggle is enabled
    // The label is no raycast target, so the click lands on Play's image. The listener then calls
    // SetIsOn(true) on the toggle, which shows its graphic.
    EXPECT_TRUE(ui().ClickButton("Canvas/Play"));
    EXPECT_TRUE(sound.isOn);
    EXPECT_TRUE(check.Enabled());
}

TEST_F(UiSceneTest, BadUiFieldsAreClearErrors) {
    struct Case {
        const char* component;
        const char* error;
    };
    // In turn: an unknown enum name, a number where a name belongs, a vector one element short,
    // and a listener whose object is not in the scene.
    for (const Case c : {Case{R"({"component": "Text", "alignment": "Middle"})", "/objects/0/components/0/alignment"},
                         Case{R"({"component": "Image", "fillMethod": 2})", "/objects/0/components/0/fillMethod"},
                         Case{R"({"component": "RectTransform", "pivot": [1]})", "/objects/0/components/0/pivot"},
                         Case{R"({"component": "Button", "onClick": [{"object": "Nowhere", "component": "Toggle", "method": "SetIsOn", "argument": true}]})",
                              "/objects/0/components/0/onClick"}}) {
        // Each case overwrites the same file, so every load has to read it again.
        assets.Write("scenes/A.json", std::string(R"({"objects": [{"name": "X", "components": [)") + c.component + "]}]}");
        const std::string error = engine.Get<SceneManager>().LoadSceneNow(0);
        // Only the path to the bad field is matched, which leaves the rest of the message free to
        // change.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace platform
