/*
 * Registers the sprite component by name, with its colour and sprite name as fields.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/data/Registration.h"

namespace platform {

BOARDCUT_REGISTER_COMPONENT(SpriteRenderer, "SpriteRenderer") {
    type.Field("color", &SpriteRenderer::color).Field("sprite", &SpriteRenderer::sprite);
}

}  // namespace platform
