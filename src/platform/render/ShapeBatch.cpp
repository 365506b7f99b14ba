/*
 * Draws lists of unit shapes by instancing, with all shapes in one vertex and one index buffer and
 * the frame's matrices and colours in one instance buffer. The constructor uploads the geometry
 * once and records each shape's index range. Draw packs the lists end to end, uploads them and
 * issues one call per non-empty list, after PointInstancesAt has moved the instance attributes to
 * that list's run.
 */
#include "platform/render/ShapeBatch.h"

#include "platform/render/Gl.h"

#include <cstddef>

#include "platform/render/SceneLight.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShapeGeometry.h"

namespace platform {

namespace {

// Cofactors keep normals right under uneven scaling without an inverse: for a scale of (2, 1, 1)
// they are (1, 2, 2), so a normal along (1, 1, 0) turns to (1, 2, 0) before normalising.
// SceneLight comes from the shared source put in front.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 colour;
uniform mat4 viewProjection;
out vec4 vColour;
void main() {
    // The normal matrix (the inverse transpose) up to a factor: the cofactors, three cross products.
    mat3 m = mat3(model);
    vec3 n = normalize(mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * normal);
    vColour = vec4(colour.rgb * SceneLight(n), colour.a);
    gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";

}  // namespace

ShapeBatch::ShapeBatch() {
    program_ = ShaderProgram::Build(kVertexShader, kFragmentShader, "shape", SceneLight::kGlsl);
    // Without a program no buffers are made, and Ready keeps Draw from touching them.
    if (!program_) return;
    viewProjectionLocation_ = glGetUniformLocation(program_, "viewProjection");

    const ShapeGeometry geometry;
    for (std::size_t s = 0; s < kShapeCount; ++s) {
        first_[s] = geometry.RangeOf(static_cast<Shape>(s)).first;
        count_[s] = geometry.RangeOf(static_cast<Shape>(s)).count;
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &shapeBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, shapeBuffer_);
    const auto& vertices = geometry.Vertices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ShapeGeometry::Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    constexpr GLsizei vertexStride = sizeof(ShapeGeometry::Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vertexStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, vertexStride,
                          reinterpret_cast<void*>(offsetof(ShapeGeometry::Vertex, normal)));
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);  // part of the vertex array's state
    const auto& indices = geometry.Indices();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);

    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A mat4 attribute takes four locations, 2 to 5, and the colour is the fifth at 6. Divisor 1
    // advances them once per instance rather than per vertex.
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(2 + i);
        glVertexAttribDivisor(2 + i, 1);
    }
    PointInstancesAt(0);
    glBindVertexArray(0);
}

ShapeBatch::~ShapeBatch() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (shapeBuffer_) glDeleteBuffers(1, &shapeBuffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

// OpenGL 3.3 has no base instance: each shape's run of the one instance buffer is reached by moving the
// instance attributes' offsets instead.
void ShapeBatch::PointInstancesAt(const std::size_t firstInstance) const {
    // Needs vao_ and instanceBuffer_ bound, as glVertexAttribPointer records the current array
    // buffer in the vertex array. For firstInstance 3, the matrix's third column starts 3 *
    // sizeof(Instance) + 32 bytes in.
    constexpr GLsizei stride = sizeof(Instance);
    const std::size_t base = firstInstance * sizeof(Instance);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + i * 4 * sizeof(float)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, colour)));
}

void ShapeBatch::Draw(const Lists& lists, const Mat4& viewProjection) const {
    if (!Ready()) return;
    // Clearing keeps the capacity, so frames of similar size need no new allocation.
    packed_.clear();
    for (const auto& list : lists) packed_.insert(packed_.end(), list.begin(), list.end());
    if (packed_.empty()) return;
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, viewProjection.m.data());
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed_.size() * sizeof(Instance)), packed_.data(),
                 GL_STREAM_DRAW);
    // Only the faces turned to the camera: every shape is closed and wound counter-clockwise seen from
    // outside, which the view's turn from the game's left-handed world into GL's makes clockwise.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    // Counts the instances already passed, in the order they were packed: with 2 cubes, no spheres
    // and 3 rounded boxes, the cubes start at 0, the rounded boxes at 2 and the next shape at 5.
    std::size_t first = 0;
    for (std::size_t s = 0; s < kShapeCount; ++s) {
        const std::size_t n = lists[s].size();
        if (n == 0) continue;
        PointInstancesAt(first);
        // first_ counts indices while GL wants a byte offset, hence the factor. The indices
        // already refer to the shared vertex buffer, so no base vertex is needed.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count_[s]), GL_UNSIGNED_SHORT,
                                reinterpret_cast<void*>(first_[s] * sizeof(std::uint16_t)), static_cast<GLsizei>(n));
        first += n;
    }
    // Culling and winding go back to GL's defaults, so that later passes do not lose their faces.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

}  // namespace platform
