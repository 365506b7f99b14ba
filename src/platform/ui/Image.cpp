/*
 * Registers Image as a component type and exposes its tint, sprite, fill, corner and pointer
 * settings by name; the drawing itself is done elsewhere from these fields.
 */
#include "platform/ui/Image.h"

#include "platform/data/Registration.h"

namespace platform {

BOARDCUT_REGISTER_COMPONENT(Image, "Image") {
    type.Field("color", &Image::color)
        .Field("fillAmount", &Image::fillAmount)
        .Field("sprite", &Image::sprite)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("raycastTarget", &Image::raycastTarget);
}

}  // namespace platform
