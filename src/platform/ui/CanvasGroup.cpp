/*
 * Registers CanvasGroup as a component type and exposes its alpha, interactable and blocksRaycasts
 * fields by name.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/data/Registration.h"

namespace platform {

BOARDCUT_REGISTER_COMPONENT(CanvasGroup, "CanvasGroup") {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace platform
