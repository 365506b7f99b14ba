#include "platform/ui/UiTree.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void UiTree::Walk(const std::span<Canvas* const> canvases, const Vec2 screenPixels, const Visitor& visit) {
    for (const Canvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled()) continue;
        const Inherited root{UiFrame::Root(canvas->Size(screenPixels)), 1.0f, true, true};
        Visit(canvas->gameObject(), *canvas, canvas->ScaleFactor(screenPixels), root, true, visit);
    }
}

void UiTree::Visit(SceneObject& object, const Canvas& canvas, const float pixelsPerUnit, Inherited inherited,
                   const bool isCanvasObject, const Visitor& visit) {
    if (!object.ActiveSelf()) return;
    if (!isCanvasObject)
        if (const auto* element = object.GetComponent<RectTransform>()) {
            const Vec3 scale = object.transform().LocalScale();
            inherited.frame = inherited.frame.Child(*element, {scale.x, scale.y});
        }
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        inherited.alpha *= group->alpha;
        inherited.interactable = inherited.interactable && group->interactable;
        inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts;
    }
    const Rect canvasRect = inherited.frame.CanvasRect();
    const Node node{object,
                    canvas,
                    inherited.frame,
                    Rect(canvasRect.min * pixelsPerUnit, canvasRect.size * pixelsPerUnit),
                    inherited.frame.scale * pixelsPerUnit,
                    inherited.alpha,
                    inherited.interactable,
                    inherited.blocksRaycasts};
    visit(node);
    for (Transform* child : object.transform().Children()) Visit(child->gameObject(), canvas, pixelsPerUnit, inherited, false, visit);
}

}  // namespace platform
