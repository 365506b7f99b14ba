/*
 * Checks where UI rectangles land, in canvas units through CanvasRect and in pixels through
 * ScreenRect, with y growing upwards. A table of single elements runs through one parameterised
 * test, with a fresh engine and canvas for each case; a second fixture covers nesting, odd screen
 * shapes and safe areas. An element is created under an object with a Canvas before its rectangle
 * is read. Some tests rescale a parent or switch off a SafeArea and read the same component again,
 * so a rectangle has to follow the current state, not the state at creation.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {

struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec2 scale;
    Rect expected;  // canvas units on the 1080x1920 reference canvas
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is reported by
// its name; without it the struct would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class RectTransformLayoutTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    Engine engine;
};

RectTransform& Element(SceneObject& object, const LayoutCase& c) {
    auto& rt = object.AddComponent<RectTransform>();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.anchoredPosition;
    rt.sizeDelta = c.sizeDelta;
    // Scale belongs to the object's transform, not to the rectangle; z stays 1 because the layout
    // is flat.
    object.transform().SetLocalScale({c.scale.x, c.scale.y, 1});
    return rt;
}

// The expected size is the parent's size times (anchorMax - anchorMin), plus sizeDelta, times the
// scale, laid around the pivot point. For TopLeftPin the anchor is (0, 1920), the offset puts the
// pivot at (10, 1900), and a pivot of (0, 1) hangs the height of 50 below it: min (10, 1850). For
// StretchedInset 1080 - 40 leaves 1040, centred on 540, so the left edge is 20.
TEST_P(RectTransformLayoutTest, PlacesTheRectangleInsideTheCanvas) {
    const LayoutCase& c = GetParam();
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    const RectTransform& rt = Element(engine.CreateObject("E", &canvas.transform()), c);
    EXPECT_EQ(rt.CanvasRect(), c.expected);
    const Rect screen = rt.ScreenRect();  // the headless 540x960 screen: half the reference
    EXPECT_EQ(screen, Rect(c.expected.min * 0.5f, c.expected.size * 0.5f));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformLayoutTest,
    ::testing::Values(
        LayoutCase{"Defaults", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {}, {100, 100}, {1, 1}, {{490, 910}, {100, 100}}},
        LayoutCase{"Stretched", {0, 0}, {1, 1}, {.5f, .5f}, {}, {0, 0}, {1, 1}, {{0, 0}, {1080, 1920}}},
        LayoutCase{"StretchedInset", {0, 0}, {1, 1}, {.5f, .5f}, {}, {-40, -40}, {1, 1}, {{20, 20}, {1040, 1880}}},
        LayoutCase{"TopLeftPin", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 50}, {1, 1}, {{10, 1850}, {200, 50}}},
        LayoutCase{"BottomRightPin", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 40}, {1, 1}, {{970, 10}, {100, 40}}},
        LayoutCase{"TopBar", {0, 1}, {1, 1}, {.5f, 1}, {}, {0, 200}, {1, 1}, {{0, 1720}, {1080, 200}}},
        LayoutCase{"ScaledAroundPivot", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {}, {100, 100}, {2, 2}, {{440, 860}, {200, 200}}},
        LayoutCase{"ScaledAroundCornerPivot", {.5f, .5f}, {.5f, .5f}, {0, 0}, {}, {100, 100}, {2, .5f}, {{540, 960}, {200, 50}}},
        LayoutCase{"MirroredStaysPositive", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {}, {100, 100}, {-1, 1}, {{490, 910}, {100, 100}}}),
    [](const auto& param) { return std::string(param.param.name); });

class RectTransformTest : public ::testing::Test {
protected:
    // Leaves the pivot at its default; the rectangles expected below count on that being the
    // centre.
    RectTransform& Add(SceneObject& o, const Vec2 anchorMin, const Vec2 anchorMax, const Vec2 position, const Vec2 size) {
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return rt;
    }
    // Must stay declared before canvas: members are initialised in declaration order, and canvas's
    // initialiser creates its object through the engine.
    Engine engine;
    SceneObject& canvas = [this]() -> SceneObject& {
        SceneObject& c = engine.CreateObject("Canvas");
        c.AddComponent<Canvas>();
        return c;
    }();
};

TEST_F(RectTransformTest, NestsInsideTheParentAndInheritsItsScale) {
    SceneObject& panel = engine.CreateObject("Panel", &canvas.transform());
    Add(panel, {.5f, .5f}, {.5f, .5f}, {100, 0}, {400, 400});
    SceneObject& quarter = engine.CreateObject("Quarter", &panel.transform());
    // The panel spans 440..840 by 760..1160, so anchors from 0 to 0.5 cover its lower-left
    // quarter.
    const RectTransform& child = Add(quarter, {0, 0}, {.5f, .5f}, {}, {0, 0});
    EXPECT_EQ(child.CanvasRect(), Rect({440, 760}, {200, 200}));
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});  // around the panel's pivot (640, 960)
    EXPECT_EQ(panel.GetComponent<RectTransform>()->CanvasRect(), Rect({540, 860}, {200, 200}));
    EXPECT_EQ(child.CanvasRect(), Rect({540, 860}, {100, 100}));
}

TEST_F(RectTransformTest, AnObjectWithoutARectanglePassesItsParentsOn) {
    SceneObject& panel = engine.CreateObject("Panel", &canvas.transform());
    Add(panel, {0, 0}, {0, 0}, {100, 100}, {200, 200});
    SceneObject& group = engine.CreateObject("Group", &panel.transform());
    SceneObject& fill = engine.CreateObject("Fill", &group.transform());
    // Group has no RectTransform, so Fill stretches over the panel, which is centred on (100, 100)
    // with size 200 and so starts at (0, 0).
    EXPECT_EQ(Add(fill, {0, 0}, {1, 1}, {}, {0, 0}).CanvasRect(), Rect({0, 0}, {200, 200}));
}

TEST_F(RectTransformTest, AWideScreenFitsTheReferenceAndWidensTheCanvas) {
    engine.Get<UiSystem>().SetScreenSize({1920, 1080});
    const Canvas& c = *canvas.GetComponent<Canvas>();
    // The smaller ratio wins: 1920/1080 is about 1.78, 1080/1920 is 0.5625. Dividing the screen by
    // it gives a canvas of 3413.33 by 1920.
    EXPECT_FLOAT_EQ(c.ScaleFactor({1920, 1080}), 0.5625f);
    EXPECT_NEAR(c.Size({1920, 1080}).x, 3413.33f, 0.01f);
    EXPECT_FLOAT_EQ(c.Size({1920, 1080}).y, 1920.0f);
    SceneObject& full = engine.CreateObject("Full", &canvas.transform());
    EXPECT_EQ(Add(full, {0, 0}, {1, 1}, {}, {0, 0}).ScreenRect(), Rect({0, 0}, {1920, 1080}));
    SceneObject& pinned = engine.CreateObject("Pinned", &canvas.transform());
    const Rect r = Add(pinned, {.5f, .5f}, {.5f, .5f}, {}, {100, 100}).ScreenRect();
    EXPECT_FLOAT_EQ(r.size.x, 56.25f);
    EXPECT_FLOAT_EQ(r.Center().x, 960.0f);
    EXPECT_FLOAT_EQ(r.Center().y, 540.0f);
}

TEST_F(RectTransformTest, ATallScreenWidensNothingAndGrowsTheCanvasInHeight) {
    Canvas& c = *canvas.GetComponent<Canvas>();
    // Here the width limits: 540/1080 = 0.5 is below 1200/1920 = 0.625, and the height becomes
    // 1200/0.5 = 2400.
    EXPECT_FLOAT_EQ(c.ScaleFactor({540, 1200}), 0.5f);
    EXPECT_EQ(c.Size({540, 1200}), (Vec2{1080, 2400}));
    c.referenceResolution = {0, -5};  // bad file values stay finite
    EXPECT_GT(c.ScaleFactor({540, 960}), 0.0f);
}

// A phone's notch and home bar: an element with a SafeArea keeps itself and its subtree inside the
// insets, the hit test finds things where the layout put them, and a background beside it still covers
// the whole screen.
TEST_F(RectTransformTest, ASafeAreaKeepsItsSubtreeInsideTheInsets) {
    UiSystem& ui = engine.Get<UiSystem>();
    ui.SetSafeArea({.left = 10, .right = 0, .top = 60, .bottom = 40});  // pixels: two canvas units each
    SceneObject& background = engine.CreateObject("Background", &canvas.transform());
    const RectTransform& full = Add(background, {0, 0}, {1, 1}, {}, {0, 0});
    SceneObject& page = engine.CreateObject("Page", &canvas.transform());
    const RectTransform& safe = Add(page, {0, 0}, {1, 1}, {}, {0, 0});
    SafeArea& area = page.AddComponent<SafeArea>();
    SceneObject& title = engine.CreateObject("Title", &page.transform());
    const RectTransform& pinned = Add(title, {.5f, 1}, {.5f, 1}, {0, -50}, {100, 100});
    title.AddComponent<Image>();

    EXPECT_EQ(full.CanvasRect(), Rect({0, 0}, {1080, 1920}));
    // In canvas units the insets are 20 left, 120 top and 80 bottom, which leaves 1060 by 1720.
    EXPECT_EQ(safe.CanvasRect(), Rect({20, 80}, {1060, 1720}));
    // The title hangs from the page's top centre: x is 20 + 530 = 550, y is 1800 - 50 = 1750, each
    // less half its size.
    EXPECT_EQ(pinned.CanvasRect(), Rect({500, 1700}, {100, 100}));
    EXPECT_EQ(ui.ElementAt(pinned.ScreenCentre()), &title);
    // The title now covers pixels 250..300 by 850..900, so y 925 misses it, and neither page nor
    // background has an Image to take the point.
    EXPECT_EQ(ui.ElementAt({275, 925}), nullptr);  // where it would be without the insets

    area.SetEnabled(false);
    EXPECT_EQ(pinned.CanvasRect(), Rect({490, 1820}, {100, 100}));
    EXPECT_EQ(ui.ElementAt(pinned.ScreenCentre()), &title);
}

}  // namespace
}  // namespace platform
