/*
 * Builds the state that both UI walks carry down a canvas. RootOf seeds it from the canvas size
 * and scale, then Enter runs once per visited object and changes it in place before returning the
 * node. The walks pass that state by value, so one sibling's changes never reach the next.
 */
#include "platform/ui/UiTree.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

namespace platform {

bool UiTree::RootOf(const Canvas& canvas, const Vec2 screenPixels, const ScreenInsets& safeArea, Root& root) {
    if (!canvas.IsActiveAndEnabled()) return false;
    const Vec2 size = canvas.Size(screenPixels);
    const float pixelsPerUnit = canvas.ScaleFactor(screenPixels);
    root.space.pixelsPerUnit = pixelsPerUnit;
    root.space.safeRect = SafeArea::SafeRect(size, pixelsPerUnit, safeArea);
    root.inherited = {UiFrame::Root(size), 1.0f, true, true};
    return true;
}

SceneObject& UiTree::ObjectOf(const Canvas& canvas) { return canvas.gameObject(); }

UiTree::Node UiTree::Enter(SceneObject& object, const CanvasSpace& space, Inherited& inherited,
                           const bool isCanvasObject) {
    // The canvas's own object keeps the full-size frame from RootOf, even if it has a
    // RectTransform.
    if (!isCanvasObject)
        if (const auto* element = object.GetComponent<RectTransform>()) {
            const Vec3 scale = object.transform().LocalScale();
            inherited.frame = inherited.frame.Child(*element, {scale.x, scale.y});
        }
    inherited.frame = SafeArea::Apply(object, inherited.frame, space.safeRect);
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        // Alphas multiply, so 0.5 under 0.5 gives 0.25. The two flags can only be lost on the way
        // down: a child group cannot turn them back on.
        inherited.alpha *= group->alpha;
        inherited.interactable = inherited.interactable && group->interactable;
        inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts;
    }
    // Canvas units become pixels here: at 2 pixels per unit, a corner at (10, 20) lands on (20,
    // 40).
    const Rect canvasRect = inherited.frame.CanvasRect();
    const float pixelsPerUnit = space.pixelsPerUnit;
    return {object,
            space.canvas,
            inherited.frame,
            Rect(canvasRect.min * pixelsPerUnit, canvasRect.size * pixelsPerUnit),
            inherited.frame.scale * pixelsPerUnit,
            inherited.alpha,
            inherited.interactable,
            inherited.blocksRaycasts};
}

}  // namespace platform
