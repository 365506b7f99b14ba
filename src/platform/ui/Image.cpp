#include "platform/ui/Image.h"

#include "platform/data/Registration.h"

namespace platform {

BOARDCUT_REGISTER_COMPONENT(Image, "Image") {
    type.Field("color", &Image::color).Field("fillAmount", &Image::fillAmount).Field("sprite", &Image::sprite);
}

}  // namespace platform
