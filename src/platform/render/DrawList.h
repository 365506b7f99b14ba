#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/math/Rgba.h"
#include "platform/render/Mesh.h"
#include "platform/render/ShapeBatch.h"
#include "platform/render/SoftSpriteBatch.h"

namespace platform {

// Everything one frame draws of the 3D scene, built on the CPU (and so testable without a window):
// lit shapes, the water if there is any, and the soft sprites blended over them, in draw order.
struct DrawList {
    struct Water {
        Rgba colour;
        float height = 0.0f;  // world y of the surface
    };

    struct MeshItem {  // a mesh filter's own mesh, drawn in one call of its own
        std::shared_ptr<const Mesh> mesh;
        Mat4 model;
        Rgba colour;
    };

    ShapeBatch::Lists shapes;
    std::vector<MeshItem> meshes;
    std::optional<Water> water;
    std::vector<SoftSpriteBatch::Instance> ground;  // foam and contact shadows, on the surfaces
    std::vector<SoftSpriteBatch::Instance> trails;  // trail strips and ribbons over the ground
    std::vector<SoftSpriteBatch::Instance> sparks;  // particles, facing the camera, last

    void Clear();
    std::size_t ShapeCount() const;  // instances of every shape
};

}  // namespace platform
