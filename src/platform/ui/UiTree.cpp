#include "platform/ui/UiTree.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

namespace platform {

void UiTree::Walk(const std::span<Canvas* const> canvases, const Vec2 screenPixels,
                  const ScreenInsets& safeArea, const Visitor& visit) {
    for (const Canvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled()) continue;
        const Vec2 size = canvas->Size(screenPixels);
        const float pixelsPerUnit = canvas->ScaleFactor(screenPixels);
        const CanvasSpace space{*canvas, pixelsPerUnit, SafeArea::SafeRect(size, pixelsPerUnit, safeArea)};
        const Inherited root{UiFrame::Root(size), 1.0f, true, true};
        Visit(canvas->gameObject(), space, root, true, visit);
    }
}

void UiTree::Visit(SceneObject& object, const CanvasSpace& space, Inherited inherited,
                   const bool isCanvasObject, const Visitor& visit) {
    if (!object.ActiveSelf()) return;
    if (!isCanvasObject)
        if (const auto* element = object.GetComponent<RectTransform>()) {
            const Vec3 scale = object.transform().LocalScale();
            inherited.frame = inherited.frame.Child(*element, {scale.x, scale.y});
        }
    inherited.frame = SafeArea::Apply(object, inherited.frame, space.safeRect);
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        inherited.alpha *= group->alpha;
        inherited.interactable = inherited.interactable && group->interactable;
        inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts;
    }
    const Rect canvasRect = inherited.frame.CanvasRect();
    const float pixelsPerUnit = space.pixelsPerUnit;
    const Node node{object,
                    space.canvas,
                    inherited.frame,
                    Rect(canvasRect.min * pixelsPerUnit, canvasRect.size * pixelsPerUnit),
                    inherited.frame.scale * pixelsPerUnit,
                    inherited.alpha,
                    inherited.interactable,
                    inherited.blocksRaycasts};
    visit(node);
    for (Transform* child : object.transform().Children())
        Visit(child->gameObject(), space, inherited, false, visit);
}

}  // namespace platform
