#pragma once

#include <vector>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace platform {

// Triangle mesh data in local space: three indices per triangle, counter-clockwise seen from the front.
struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;   // empty, or one per vertex
    std::vector<Vec2> uv;        // empty, or one per vertex
    std::vector<int> triangles;
};

}  // namespace platform
