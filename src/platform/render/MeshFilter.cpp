/*
 * On waking, passes this filter to a mesh renderer on the same object, if there is one.
 */
#include "platform/render/MeshFilter.h"

#include "platform/data/Registration.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

void MeshFilter::Awake() {
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) renderer->UseFilter(*this);
}

BOARDCUT_REGISTER_COMPONENT(MeshFilter, "MeshFilter") {}

}  // namespace platform
