#include "platform/render/MeshFilter.h"

#include "platform/data/Registration.h"

namespace platform {

BOARDCUT_REGISTER_COMPONENT(MeshFilter, "MeshFilter") {}

}  // namespace platform
