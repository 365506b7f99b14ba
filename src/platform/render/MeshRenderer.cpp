#include "platform/render/MeshRenderer.h"

#include "platform/data/Registration.h"
#include "platform/render/MaterialField.h"

namespace platform {

BOARDCUT_REGISTER_COMPONENT(MeshRenderer, "MeshRenderer") {
    type.Field("sharedMaterial", &MeshRenderer::sharedMaterial).Field("mesh", &MeshRenderer::mesh);
}

}  // namespace platform
