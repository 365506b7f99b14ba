#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/math/Rgba.h"
#include "platform/render/Shape.h"

namespace platform {

// Draws the unit shapes many at a time, one instanced call per shape: each instance with its own model
// matrix and colour, lit by a sun and a sky-to-ground ambient in the vertex stage (cheap on a software
// rasteriser). Faces turned away from the camera are not drawn, so a model matrix that mirrors (a
// negative scale) would show a shape's inside. Needs a current OpenGL 3.3 context.
class ShapeBatch {
public:
    struct Instance {
        Mat4 model;
        Rgba colour;
    };
    using Lists = std::array<std::vector<Instance>, kShapeCount>;  // indexed by Shape

    ShapeBatch();
    ~ShapeBatch();
    ShapeBatch(const ShapeBatch&) = delete;
    ShapeBatch& operator=(const ShapeBatch&) = delete;

    bool Ready() const { return program_ != 0; }
    void Draw(const Lists& lists, const Mat4& viewProjection) const;

private:
    void PointInstancesAt(std::size_t firstInstance) const;

    std::uint32_t program_ = 0;
    std::uint32_t vao_ = 0;
    std::uint32_t shapeBuffer_ = 0;
    std::uint32_t instanceBuffer_ = 0;
    std::uint32_t indexBuffer_ = 0;
    int viewProjectionLocation_ = -1;
    std::array<std::size_t, kShapeCount> first_{};  // of the shape's indices
    std::array<std::size_t, kShapeCount> count_{};
    mutable std::vector<Instance> packed_;  // this frame's instances, shape after shape
};

}  // namespace platform
