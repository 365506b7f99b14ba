/*
 * Computes where a UI element lies by walking its transform parents. Frame gathers the chain from
 * the element up to the outermost canvas, then lays it out from the canvas down, cutting by safe
 * areas on the way; the rectangles and SetCanvasPosition all build on that result. Nothing is
 * cached, so each call walks the hierarchy again and sees the current fields and screen size.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/data/Registration.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiSystem.h"

namespace platform {

BOARDCUT_REGISTER_COMPONENT(RectTransform, "RectTransform") {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

namespace {
Vec2 ScaleXY(const Transform& t) { return {t.LocalScale().x, t.LocalScale().y}; }

Vec2 CanvasSizeFor(const Canvas* canvas, const Vec2 screen) {
    // Outside any canvas the default reference size stands in, and with a factor of 1 units equal
    // pixels.
    return canvas ? canvas->Size(screen) : Canvas{}.referenceResolution;
}

float ScaleFactorFor(const Canvas* canvas, const Vec2 screen) {
    return canvas ? canvas->ScaleFactor(screen) : 1.0f;
}
}  // namespace

Canvas* RectTransform::RootCanvas() const {
    Canvas* outermost = nullptr;
    // Goes on to the top instead of stopping at the first hit, so a nested canvas is overwritten
    // by the one above it.
    for (const Transform* t = &transform(); t; t = t->Parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) outermost = c;
    return outermost;
}

UiFrame RectTransform::Frame() const {
    const Canvas* canvas = RootCanvas();
    std::vector<const Transform*> chain;  // this element up to, not including, the canvas's object
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        // The canvas's own object is left out: its rectangle is the whole canvas, whatever
        // RectTransform it carries.
        if (canvas && &t->gameObject() == &canvas->gameObject()) break;
        chain.push_back(t);
    }
    // As UiTree lays it out: each element inside its parent, then cut by a SafeArea on it.
    const Vec2 screen = UiSystem::ScreenSizeOf(engine());
    const Vec2 size = CanvasSizeFor(canvas, screen);
    const Rect safe =
        SafeArea::SafeRect(size, ScaleFactorFor(canvas, screen), UiSystem::SafeAreaOf(engine()));
    UiFrame frame = UiFrame::Root(size);
    if (canvas) frame = SafeArea::Apply(canvas->gameObject(), frame, safe);
    // The chain was collected from the element upwards, and a child needs its parent's finished
    // frame, so it is walked backwards.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const SceneObject& object = (*it)->gameObject();
        if (const auto* element = object.GetComponent<RectTransform>())
            frame = frame.Child(*element, ScaleXY(**it));
        frame = SafeArea::Apply(object, frame, safe);
    }
    return frame;
}

void RectTransform::SetCanvasPosition(const Vec2 point) {
    // anchoredPosition moves the pivot by the parent's accumulated scale: the frame's scale without our own.
    const UiFrame frame = Frame();
    const Vec2 own = ScaleXY(transform());
    // Either zero would end in a division by zero below, so the element stays where it is.
    if (own.x == 0.0f || own.y == 0.0f || frame.scale.x == 0.0f || frame.scale.y == 0.0f) return;
    // With a parent scale of 2 and an own scale of 0.5 the frame's scale is 1; dividing gives back
    // 2, so a move of 100 canvas units adds 50 to anchoredPosition.
    const Vec2 parentScale{frame.scale.x / own.x, frame.scale.y / own.y};
    const Vec2 offset = point - frame.origin;
    anchoredPosition = anchoredPosition + Vec2{offset.x / parentScale.x, offset.y / parentScale.y};
}

Rect RectTransform::CanvasRect() const { return Frame().CanvasRect(); }

Rect RectTransform::ScreenRect() const {
    const Rect r = CanvasRect();
    // On a 540 x 960 screen the default canvas has factor 0.5, so 200 units become 100 pixels.
    const float factor = ScaleFactorFor(RootCanvas(), UiSystem::ScreenSizeOf(engine()));
    return {r.min * factor, r.size * factor};
}

}  // namespace platform
