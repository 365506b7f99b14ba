#pragma once

#include <vector>

#include "platform/math/Vec3.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// Builds the mesh of an outline and hands the one mesh object to a mesh filter and a mesh collider.
// The capture flow does not use it: a captured area shows as its tiles.
class CreateMesh : public platform::Component {
  public:
    platform::Ref<platform::MeshFilter> mesh;
    platform::Ref<platform::MeshCollider> collider;

    // Shows the outline's mesh. An outline that is not a simple polygon builds nothing and leaves both
    // holding what they held, with a warning.
    void CreateFakeMesh(const std::vector<platform::Vec3>& points);

  private:
    platform::Routine Reset();  // after 2 s of game time hides the collider's object
};
