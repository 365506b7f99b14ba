#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/math/Rgba.h"

namespace platform {

// Draws many unit cubes in one instanced call: each with its own model matrix and colour, lit by one
// directional light. Needs a current OpenGL 3.3 context.
class BoxBatch {
public:
    struct Instance {
        Mat4 model;
        Rgba colour;
    };

    BoxBatch();
    ~BoxBatch();
    BoxBatch(const BoxBatch&) = delete;
    BoxBatch& operator=(const BoxBatch&) = delete;

    bool Ready() const { return program_ != 0; }
    void Draw(const std::vector<Instance>& instances, const Mat4& viewProjection) const;

private:
    std::uint32_t program_ = 0;
    std::uint32_t vao_ = 0;
    std::uint32_t cubeBuffer_ = 0;
    std::uint32_t instanceBuffer_ = 0;
    int viewProjectionLocation_ = -1;
};

}  // namespace platform
