#pragma once

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace platform {

// The root of a UI tree, drawn in screen space over the 3D scene. Layout is authored at a portrait
// reference resolution in canvas units; the canvas then scales by one factor so that the whole reference
// rectangle fits the screen (factor = min(screen.w / ref.w, screen.h / ref.h)) and its own rectangle
// grows on the free axis to cover the whole screen. On a screen of the reference's aspect the canvas is
// exactly the reference; on a wider one it is wider, on a taller one taller: pinned elements keep their
// size, stretched ones follow the screen's edges, and nothing is ever cut off or letterboxed.
// Canvases draw by sortingOrder (higher on top), then in the order they were created. A canvas inside
// another canvas's tree is part of that tree (its own settings are not used).
class Canvas : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    int sortingOrder = 0;

    float ScaleFactor(Vec2 screenPixels) const;  // window pixels per canvas unit
    Vec2 Size(Vec2 screenPixels) const;          // the canvas in canvas units: the screen / ScaleFactor
    bool IsRootCanvas() const;                   // no canvas above it

    void OnEnable() override;   // joins the UI system's canvases
    void OnDisable() override;
};

}  // namespace platform
