#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiFrame.h"

namespace platform {

class Canvas;

// The rectangle of a UI element inside its parent's rectangle. Nesting follows the scene object's
// transform parent; the transform's local scale (x, y) scales the element and its subtree around its
// pivot (rotation does not change the layout; an image's drawing turns with Z, see Image). Coordinates are canvas units with the origin at the canvas's
// lower-left corner and +Y up. An object without a RectTransform inside a canvas passes its parent's
// rectangle on unchanged.
//   anchorMin/anchorMax: fractions (0..1) of the parent's rectangle; equal anchors pin a point, apart
//     they stretch the element with the parent.
//   sizeDelta: the element's size minus the span between the anchors (its plain size when they meet).
//   pivot: the fraction of the element's own rectangle that sits at the anchored position.
//   anchoredPosition: the pivot's offset from the anchors' reference point, canvas units.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    Rect CanvasRect() const;   // in its canvas's units, scale included
    Rect ScreenRect() const;   // window pixels, origin bottom-left (the headless screen without a window)
    Vec2 ScreenCentre() const { return ScreenRect().Center(); }
    UiFrame Frame() const;     // its frame in canvas units (see UiFrame)
    Vec2 CanvasPosition() const { return Frame().origin; }  // its pivot, canvas units
    void SetCanvasPosition(Vec2 point);  // moves anchoredPosition so the pivot lands there; a zero scale stays
    Canvas* RootCanvas() const;  // the outermost canvas on it or above it; null outside any canvas
};

}  // namespace platform
