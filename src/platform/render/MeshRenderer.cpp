/*
 * Puts the component on the renderer's draw list while it is enabled, and caches its mesh kind and
 * filter at that moment.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/render/MaterialField.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace platform {

BOARDCUT_REGISTER_COMPONENT(MeshRenderer, "MeshRenderer") {
    type.Field("sharedMaterial", &MeshRenderer::sharedMaterial).Field("mesh", &MeshRenderer::mesh);
}

void MeshRenderer::OnEnable() {
    // Changing `mesh` while enabled has no effect on the kind until the next enable.
    kind_ = MeshKindNamed(mesh);  // once here, not by name in every frame
    filter_ = Ref<MeshFilter>(GetComponent<MeshFilter>());
    // Without a Renderer service, as when headless, the component simply goes unlisted.
    if (Renderer* renderer = engine().Find<Renderer>()) renderer->Add(*this);
}

const MeshFilter* MeshRenderer::Filter() const { return filter_.Get(); }

void MeshRenderer::UseFilter(MeshFilter& _filter) { filter_ = Ref<MeshFilter>(_filter); }

void MeshRenderer::OnDisable() {
    if (Renderer* renderer = engine().Find<Renderer>()) renderer->Remove(*this);
}

}  // namespace platform
