/*
 * Draws a list of soft-edged quads with one instanced call. The constructor builds the program and
 * a vertex array that joins a fixed four-corner buffer with a per-instance buffer; Draw refills
 * the latter, sets the blend and depth state and issues the call. If the program does not build,
 * no other GL object is made and Draw returns at once. The GL context must be current for
 * construction, drawing and destruction.
 */
#include "platform/render/SoftSpriteBatch.h"

#include "platform/render/Gl.h"

#include <array>
#include <cstddef>

#include "platform/render/ShaderProgram.h"

namespace platform {

namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 corner;
layout(location = 1) in vec3 centre;
layout(location = 2) in vec3 axisU;
layout(location = 3) in vec3 axisV;
layout(location = 4) in vec4 colour;
layout(location = 5) in vec2 shape;
uniform mat4 viewProjection;
out vec2 vCorner;
out vec4 vColour;
flat out vec2 vShape;
void main() {
    vCorner = corner;
    vColour = colour;
    vShape = shape;
    gl_Position = viewProjection * vec4(centre + axisU * corner.x + axisV * corner.y, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
in vec2 vCorner;
in vec4 vColour;
flat in vec2 vShape;
out vec4 fragColour;
void main() {
    float r = vShape.y > 0.5 ? abs(vCorner.x) : length(vCorner);
    float a = 1.0 - smoothstep(vShape.x, 1.0, r);
    fragColour = vec4(vColour.rgb, vColour.a * a);
}
)";

}  // namespace

SoftSpriteBatch::SoftSpriteBatch() {
    program_ = ShaderProgram::Build(kVertexShader, kFragmentShader, "soft sprite");
    if (!program_) return;
    viewProjectionLocation_ = glGetUniformLocation(program_, "viewProjection");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    constexpr std::array<float, 8> corners{-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &cornerBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    constexpr GLsizei stride = sizeof(Instance);
    // Entry i feeds attribute location 1 + i. The last one reads two floats from solid onwards, so
    // fade must directly follow solid in Instance.
    const struct {
        GLint size;
        std::size_t offset;
    } fields[] = {{3, offsetof(Instance, centre)}, {3, offsetof(Instance, axisU)}, {3, offsetof(Instance, axisV)},
                  {4, offsetof(Instance, colour)}, {2, offsetof(Instance, solid)}};
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(1 + i);
        glVertexAttribPointer(1 + i, fields[i].size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(fields[i].offset));
        // Divisor 1 advances the attribute once per instance, so the four corners share one set of
        // values.
        glVertexAttribDivisor(1 + i, 1);
    }
    glBindVertexArray(0);
}

SoftSpriteBatch::~SoftSpriteBatch() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (cornerBuffer_) glDeleteBuffers(1, &cornerBuffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

void SoftSpriteBatch::Draw(const std::vector<Instance>& instances, const Mat4& viewProjection) const {
    if (!Ready() || instances.empty()) return;
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, viewProjection.m.data());
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Without depth writes a sprite's faded rim cannot hide what is drawn later behind it. The
    // mask must go back on afterwards, since it also blocks depth clears.
    glDepthMask(GL_FALSE);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances.size()));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace platform
