#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/render/Mesh.h"

namespace platform {

// The shape-to-mesh tool: an outline of points on the board plane (x, z; y kept per point) to a flat
// mesh facing up. Either orientation; repeated consecutive points and straight corners are dropped.
// The ear clipping takes an ear only when no other corner of the outline lies inside or on it, which
// every simple polygon allows, so the triangles tile the outline exactly: none overlap, none is missed.
class OutlineMesh {
public:
    using Corners = std::array<int, 3>;  // indices into the outline, counterclockwise in (x, z)

    // The triangles of a simple outline; empty with the reason in `error` for fewer than three distinct
    // corners, no area, or an outline that crosses itself.
    static std::optional<std::vector<Corners>> Triangulate(const std::vector<Vec3>& outline,
                                                           std::string* error = nullptr);
    // The mesh of a simple outline, triangles wound to face +Y; null with the reason in `error`.
    static std::shared_ptr<Mesh> Build(const std::vector<Vec3>& outline, std::string* error = nullptr);
};

}  // namespace platform
