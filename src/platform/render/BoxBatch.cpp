/*
 * Draws many coloured boxes with one instanced call, from a single cube mesh and a list of model
 * matrices and colours. The constructor uploads the mesh once and records both buffer layouts in a
 * vertex array; each Draw then refills only the instance buffer. Construction, drawing and
 * destruction all need the OpenGL context to be current.
 */
#include "platform/render/BoxBatch.h"

#include <epoxy/gl.h>

#include <array>

#include "platform/render/ShaderProgram.h"

namespace platform {

namespace {

// The matrix takes locations 2 to 5, one per column, which is why the colour sits at 6. Light runs
// from 0.55 on faces turned away to 1.0 on a face square to the light.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 colour;
uniform mat4 viewProjection;
out vec4 vColour;
void main() {
    vec3 n = normalize(mat3(model) * normal);
    float light = 0.55 + 0.45 * max(dot(n, normalize(vec3(0.35, 0.9, -0.25))), 0.0);
    vColour = vec4(colour.rgb * light, colour.a);
    gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";

// 36 vertices of a unit cube centred on the origin: position then normal.
std::array<float, 216> CubeVertices() {
    // 6 faces of 6 corners with 6 floats each make 216.
    std::array<float, 216> v{};
    const float faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::size_t k = 0;
    for (const auto& n : faces) {
        // The two other axes span the face.
        const int axis = n[0] != 0 ? 0 : n[1] != 0 ? 1 : 2;
        float u[3] = {0, 0, 0};
        float w[3] = {0, 0, 0};
        // For the face (1, 0, 0) axis is 0, so u is y and w is z, and the corner (-1, -1) lands at
        // (0.5, -0.5, -0.5).
        u[(axis + 1) % 3] = 1.0f;
        w[(axis + 2) % 3] = 1.0f;
        const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            for (int i = 0; i < 3; ++i) v[k++] = 0.5f * (n[i] + c[0] * u[i] + c[1] * w[i]);
            for (int i = 0; i < 3; ++i) v[k++] = n[i];
        }
    }
    return v;
}

}  // namespace

BoxBatch::BoxBatch() {
    program_ = ShaderProgram::Build(kVertexShader, kFragmentShader, "box");
    if (!program_) return;
    viewProjectionLocation_ = glGetUniformLocation(program_, "viewProjection");

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    const auto cube = CubeVertices();
    glGenBuffers(1, &cubeBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, cubeBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(cube), cube.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));

    glGenBuffers(1, &instanceBuffer_);
    // Must be bound before the pointers below are set, as each one remembers the buffer bound at
    // that moment.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    constexpr GLsizei stride = sizeof(Instance);
    // An attribute holds at most four floats, so the matrix goes in as four columns: i = 2 feeds
    // location 4 from byte 32. The offsets start at zero, so the matrix must stay the first member
    // of Instance. A divisor of 1 advances once per box instead of once per vertex.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(2 + i);
        glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(i * 4 * sizeof(float)));
        glVertexAttribDivisor(2 + i, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, colour)));
    glVertexAttribDivisor(6, 1);
    glBindVertexArray(0);
}

BoxBatch::~BoxBatch() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (cubeBuffer_) glDeleteBuffers(1, &cubeBuffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

void BoxBatch::Draw(const std::vector<Instance>& instances, const Mat4& viewProjection) const {
    if (!Ready() || instances.empty()) return;
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, viewProjection.m.data());
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Replaces the buffer's whole storage, so the list may grow or shrink between calls. The
    // buffer's name stays the same, which keeps the recorded layout valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 36, static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
}

}  // namespace platform
