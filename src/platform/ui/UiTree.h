#pragma once

#include <functional>
#include <span>

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/ui/ScreenInsets.h"
#include "platform/ui/UiFrame.h"

namespace platform {

class Canvas;
class SceneObject;

// Walks the UI in draw order: canvases in the order given, each canvas's object first, then its
// subtree depth first, children in sibling order, so that later nodes are drawn over earlier ones.
// Inactive objects and everything under them are skipped; an object with a SafeArea keeps its subtree
// inside the safe insets. The renderer and the hit test share it, so what is drawn on top is what takes
// the pointer.
class UiTree {
public:
    struct Node {
        SceneObject& object;
        const Canvas& canvas;
        UiFrame frame;        // canvas units
        Rect screenRect;      // window pixels, origin bottom-left
        Vec2 pixelScale;      // window pixels per unit of the element's own (unscaled) space
        float alpha;          // the product of the canvas groups on it and above it
        bool interactable;    // every canvas group on it and above it is interactable
        bool blocksRaycasts;  // likewise for blocksRaycasts
    };
    using Visitor = std::function<void(const Node&)>;

    static void Walk(std::span<Canvas* const> canvases, Vec2 screenPixels, const ScreenInsets& safeArea,
                     const Visitor& visit);

private:
    struct Inherited {
        UiFrame frame;
        float alpha;
        bool interactable;
        bool blocksRaycasts;
    };
    struct CanvasSpace {
        const Canvas& canvas;
        float pixelsPerUnit;
        Rect safeRect;  // canvas units
    };
    static void Visit(SceneObject& object, const CanvasSpace& space, Inherited inherited, bool isCanvasObject,
                      const Visitor& visit);
};

}  // namespace platform
