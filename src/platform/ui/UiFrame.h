#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"

namespace platform {

class RectTransform;

// The coordinate frame of one UI element. Its own rectangle is kept relative to its pivot and unscaled
// (`local`); a point p of that space lies at origin + scale * p in canvas units. Children lay out inside
// `local`, so a parent's scale scales its whole subtree, as a transform's scale does.
struct UiFrame {
    Vec2 origin;      // the pivot, canvas units
    Vec2 scale{1, 1}; // accumulated local scale (x, y) from the canvas down
    Rect local;       // own rectangle, relative to the pivot, before scaling

    static UiFrame Root(Vec2 canvasSize);                 // the canvas: (0, 0) to its size, unscaled
    UiFrame Child(const RectTransform& element, Vec2 localScale) const;  // an element inside this one
    Vec2 ToCanvas(Vec2 localPoint) const { return origin + Vec2{scale.x * localPoint.x, scale.y * localPoint.y}; }
    Rect CanvasRect() const;                              // `local` in canvas units, scale applied
    UiFrame ClippedTo(const Rect& canvasArea) const;      // the same pivot, its rectangle cut to that area
};

}  // namespace platform
