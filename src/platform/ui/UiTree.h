#pragma once

#include <span>

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/ScreenInsets.h"
#include "platform/ui/UiFrame.h"

namespace platform {

class Canvas;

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

    // Calls visit(const Node&) on every node, in draw order.
    template <class Visitor>
    static void Walk(std::span<Canvas* const> canvases, Vec2 screenPixels, const ScreenInsets& safeArea,
                     Visitor&& visit);

    // The same nodes the other way round, topmost first, until takes(const Node&) is true for one: the
    // topmost node that takes it, as a walk in draw order keeping the last would find, without visiting
    // what lies under it. Only nodes that block raycasts are offered (a subtree under a canvas group that
    // lets the pointer through is not visited). Returns whether one took it.
    template <class Taker>
    static bool FindTopmost(std::span<Canvas* const> canvases, Vec2 screenPixels, const ScreenInsets& safeArea,
                            Taker&& takes);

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
    struct Root {
        CanvasSpace space;
        Inherited inherited;
    };
    static bool RootOf(const Canvas& canvas, Vec2 screenPixels, const ScreenInsets& safeArea, Root& root);
    static SceneObject& ObjectOf(const Canvas& canvas);
    // An active object's node, inside its parent's; `inherited` becomes what its children inherit.
    static Node Enter(SceneObject& object, const CanvasSpace& space, Inherited& inherited, bool isCanvasObject);

    template <class Visitor>
    static void Visit(SceneObject& object, const CanvasSpace& space, Inherited inherited, bool isCanvasObject,
                      Visitor& visit);
    template <class Taker>
    static bool VisitTopFirst(SceneObject& object, const CanvasSpace& space, Inherited inherited,
                              bool isCanvasObject, Taker& takes);
};

template <class Visitor>
void UiTree::Walk(const std::span<Canvas* const> canvases, const Vec2 screenPixels, const ScreenInsets& safeArea,
                  Visitor&& visit) {
    for (const Canvas* canvas : canvases)
        if (Root root{{*canvas, 0.0f, {}}, {}}; RootOf(*canvas, screenPixels, safeArea, root))
            Visit(ObjectOf(*canvas), root.space, root.inherited, true, visit);
}

template <class Taker>
bool UiTree::FindTopmost(const std::span<Canvas* const> canvases, const Vec2 screenPixels,
                         const ScreenInsets& safeArea, Taker&& takes) {
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Root root{{**it, 0.0f, {}}, {}}; RootOf(**it, screenPixels, safeArea, root))
            if (VisitTopFirst(ObjectOf(**it), root.space, root.inherited, true, takes)) return true;
    return false;
}

template <class Visitor>
void UiTree::Visit(SceneObject& object, const CanvasSpace& space, Inherited inherited, const bool isCanvasObject,
                   Visitor& visit) {
    if (!object.ActiveSelf()) return;
    visit(static_cast<const Node&>(Enter(object, space, inherited, isCanvasObject)));
    for (Transform* child : object.transform().Children()) Visit(child->gameObject(), space, inherited, false, visit);
}

template <class Taker>
bool UiTree::VisitTopFirst(SceneObject& object, const CanvasSpace& space, Inherited inherited,
                           const bool isCanvasObject, Taker& takes) {
    if (!object.ActiveSelf()) return false;
    const Node node = Enter(object, space, inherited, isCanvasObject);
    if (!node.blocksRaycasts) return false;  // and none under it does
    const std::vector<Transform*>& children = object.transform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (VisitTopFirst((*it)->gameObject(), space, inherited, false, takes)) return true;
    return takes(node);
}

}  // namespace platform
