/*
 * Builds one mesh from outline points and shares it between a filter and a collider, either of
 * which may be unset.
 */
#include "capture/CreateMesh.h"

#include <memory>
#include <string>

#include "platform/data/Registration.h"
#include "platform/log/Log.h"
#include "platform/render/OutlineMesh.h"
#include "platform/scene/SceneObject.h"

void CreateMesh::CreateFakeMesh(const std::vector<platform::Vec3>& points) {
    std::string error;
    const std::shared_ptr<const platform::Mesh> built = platform::OutlineMesh::Build(points, &error);
    if (!built) {
        platform::Log::Warning("[Create Mesh]: no mesh for \"" + gameObject().Name() + "\": " + error);
        return;
    }
    if (platform::MeshFilter* filter = mesh.Get()) filter->mesh = built;
    if (platform::MeshCollider* target = collider.Get()) {
        target->sharedMesh = built;
        // Runs after the assignment, so the rebuild sees the new mesh.
        target->Rebuild();
    }
}

platform::Routine CreateMesh::Reset() {
    co_await platform::WaitSeconds{2.0f};
    // The reference is read after the wait, so a collider gone by then is skipped.
    if (platform::MeshCollider* target = collider.Get()) target->gameObject().SetActive(false);
}

BOARDCUT_REGISTER_COMPONENT(CreateMesh, "CreateMesh") {
    type.Field("mesh", &CreateMesh::mesh).Field("collider", &CreateMesh::collider);
}
