#include "platform/ui/UiFrame.h"

#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
Vec2 Mul(const Vec2 a, const Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

UiFrame UiFrame::Root(const Vec2 canvasSize) { return {{0, 0}, {1, 1}, Rect({0, 0}, canvasSize)}; }

UiFrame UiFrame::Child(const RectTransform& element, const Vec2 localScale) const {
    // The anchors mark points of the parent's rectangle; sizeDelta grows the span between them, and
    // anchoredPosition places the pivot relative to the anchors' point under the pivot.
    const Vec2 anchorLow = local.min + Mul(local.size, element.anchorMin);
    const Vec2 anchorHigh = local.min + Mul(local.size, element.anchorMax);
    const Vec2 span = anchorHigh - anchorLow;
    const Vec2 size = span + element.sizeDelta;
    const Vec2 pivotInParent = anchorLow + Mul(span, element.pivot) + element.anchoredPosition;
    UiFrame child;
    child.origin = ToCanvas(pivotInParent);
    child.scale = Mul(scale, localScale);
    child.local = Rect(Vec2{} - Mul(size, element.pivot), size);
    return child;
}

Rect UiFrame::CanvasRect() const { return Rect::FromCorners(ToCanvas(local.min), ToCanvas(local.Max())); }

UiFrame UiFrame::ClippedTo(const Rect& canvasArea) const {
    if (scale.x == 0.0f || scale.y == 0.0f) return *this;  // nothing drawn to cut
    const Rect kept = CanvasRect().Intersection(canvasArea);
    const auto toLocal = [&](const Vec2 p) {
        return Vec2{(p.x - origin.x) / scale.x, (p.y - origin.y) / scale.y};
    };
    UiFrame clipped = *this;
    clipped.local = Rect::FromCorners(toLocal(kept.min), toLocal(kept.Max()));
    return clipped;
}

}  // namespace platform
