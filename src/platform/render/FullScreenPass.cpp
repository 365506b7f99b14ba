/*
 * Paints the sky gradient and the water plane, each by shading one viewport-covering triangle that
 * needs no vertex buffer. The constructor builds both programs and looks up their uniforms once;
 * if a program is 0, its draw call returns at once. The sky ignores depth and so has to be drawn
 * before the scene, while the water writes a depth of its own and can be hidden by solid things. A
 * GL context must be current from construction to destruction.
 */
#include "platform/render/FullScreenPass.h"

#include "platform/render/Gl.h"

#include <array>

#include "platform/render/ShaderProgram.h"

namespace platform {

namespace {

// One triangle that covers the viewport; ndc is the pixel's place from -1 to 1.
constexpr const char* kVertexShader = R"(
out vec2 ndc;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    ndc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Squaring t holds the lighter tone back towards the top: halfway up the screen only a quarter of
// the blend is reached.
constexpr const char* kSkyShader = R"(
in vec2 ndc;
uniform vec4 background;
out vec4 fragColour;
void main() {
    float t = clamp(ndc.y * 0.5 + 0.5, 0.0, 1.0);
    vec3 top = mix(background.rgb, vec3(1.0), 0.22);
    fragColour = vec4(mix(background.rgb * 0.97, top, t * t), 1.0);
}
)";

constexpr const char* kWaterShader = R"(
in vec2 ndc;
uniform vec4 colour;
uniform float height;
uniform mat4 viewProjection;
uniform vec3 eye;
uniform mat3 basis;  // camera right, up, forward
uniform vec2 lens;   // tan(half fov) * aspect, tan(half fov)
uniform float time;
out vec4 fragColour;
void main() {
    vec3 ray = basis * vec3(ndc * lens, 1.0);
    if (ray.y >= -1e-4 || eye.y <= height) discard;
    float s = (height - eye.y) / ray.y;
    vec3 p = eye + ray * s;
    float w = sin(p.x * 1.7 + time * 1.3) * sin(p.z * 1.3 - time * 1.1)
            + 0.6 * sin((p.x - p.z) * 2.3 + time * 1.9);
    float far = smoothstep(8.0, 70.0, s * length(ray));
    vec3 c = mix(colour.rgb * 1.12, colour.rgb * 0.72, far);
    c += vec3(0.10, 0.14, 0.16) * smoothstep(0.85, 1.45, w) * (1.0 - far);
    c -= vec3(0.03, 0.03, 0.02) * smoothstep(-0.6, -1.4, w);
    fragColour = vec4(c, 1.0);
    vec4 clip = viewProjection * vec4(p, 1.0);
    gl_FragDepth = clamp(clip.z / clip.w * 0.5 + 0.5, 0.0, 1.0);
}
)";

}  // namespace

FullScreenPass::FullScreenPass() {
    sky_ = ShaderProgram::Build(kVertexShader, kSkyShader, "sky");
    water_ = ShaderProgram::Build(kVertexShader, kWaterShader, "water");
    if (sky_) skyColour_ = glGetUniformLocation(sky_, "background");
    if (water_) {
        waterColour_ = glGetUniformLocation(water_, "colour");
        waterHeight_ = glGetUniformLocation(water_, "height");
        waterViewProjection_ = glGetUniformLocation(water_, "viewProjection");
        waterEye_ = glGetUniformLocation(water_, "eye");
        waterBasis_ = glGetUniformLocation(water_, "basis");
        waterLens_ = glGetUniformLocation(water_, "lens");
        waterTime_ = glGetUniformLocation(water_, "time");
    }
    glGenVertexArrays(1, &vao_);  // the core profile draws nothing without one, even with no attributes
}

FullScreenPass::~FullScreenPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (water_) glDeleteProgram(water_);
    if (sky_) glDeleteProgram(sky_);
}

void FullScreenPass::DrawSky(const Rgba& background) const {
    if (!sky_) return;
    glUseProgram(sky_);
    glUniform4f(skyColour_, background.r, background.g, background.b, background.a);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // A depth mask left off would also block the next depth clear. The depth test stays disabled,
    // so a later pass that needs it must enable it, as DrawWater does.
    glDepthMask(GL_TRUE);
}

// The view has to come from CameraView::Of. One from Facing keeps an identity viewProjection,
// which would put the water in the right place on screen but with wrong depths.
void FullScreenPass::DrawWater(const Rgba& colour, const float height, const CameraView& view, const float time) const {
    if (!water_) return;
    glUseProgram(water_);
    glUniform4f(waterColour_, colour.r, colour.g, colour.b, colour.a);
    glUniform1f(waterHeight_, height);
    glUniformMatrix4fv(waterViewProjection_, 1, GL_FALSE, view.viewProjection.m.data());
    glUniform3f(waterEye_, view.eye.x, view.eye.y, view.eye.z);
    // Laid out column by column, as GL reads it untransposed, so basis * v is right * v.x + up *
    // v.y + forward * v.z.
    const std::array<float, 9> basis{view.right.x, view.right.y, view.right.z, view.up.x,      view.up.y,
                                     view.up.z,    view.forward.x, view.forward.y, view.forward.z};
    glUniformMatrix3fv(waterBasis_, 1, GL_FALSE, basis.data());
    // Scales ndc to the view plane one unit ahead of the eye, which is why the shader's ray has 1
    // as its forward part.
    glUniform2f(waterLens_, view.tanHalfFov * view.aspect, view.tanHalfFov);
    glUniform1f(waterTime_, time);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace platform
