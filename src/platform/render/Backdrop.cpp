#include "platform/render/Backdrop.h"

#include "platform/render/Gl.h"

#include "platform/render/ShaderProgram.h"

namespace platform {

namespace {

// One triangle over the viewport at the far plane; ndc is the pixel's place from -1 to 1.
constexpr const char* kSkyVertexShader = R"(
out vec2 ndc;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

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

// A square of the plane y = height around the eye, `reach` to each side: four corners of a strip.
constexpr const char* kWaterVertexShader = R"(
uniform mat4 viewProjection;
uniform vec3 eye;
uniform float height;
uniform float reach;
out vec3 world;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    world = vec3(eye.x + corner.x * reach, height, eye.z + corner.y * reach);
    gl_Position = viewProjection * vec4(world, 1.0);
}
)";

constexpr const char* kWaterShader = R"(
in vec3 world;
uniform vec4 colour;
uniform vec3 eye;
uniform float time;
out vec4 fragColour;
void main() {
    vec3 p = world;
    float w = sin(p.x * 1.7 + time * 1.3) * sin(p.z * 1.3 - time * 1.1)
            + 0.6 * sin((p.x - p.z) * 2.3 + time * 1.9);
    float far = smoothstep(8.0, 70.0, length(p - eye));
    vec3 c = mix(colour.rgb * 1.12, colour.rgb * 0.72, far);
    c += vec3(0.10, 0.14, 0.16) * smoothstep(0.85, 1.45, w) * (1.0 - far);
    c -= vec3(0.03, 0.03, 0.02) * smoothstep(-0.6, -1.4, w);
    fragColour = vec4(c, 1.0);
}
)";

}  // namespace

Backdrop::Backdrop() {
    sky_ = ShaderProgram::Build(kSkyVertexShader, kSkyShader, "sky");
    water_ = ShaderProgram::Build(kWaterVertexShader, kWaterShader, "water");
    if (sky_) skyColour_ = glGetUniformLocation(sky_, "background");
    if (water_) {
        waterColour_ = glGetUniformLocation(water_, "colour");
        waterHeight_ = glGetUniformLocation(water_, "height");
        waterViewProjection_ = glGetUniformLocation(water_, "viewProjection");
        waterEye_ = glGetUniformLocation(water_, "eye");
        waterReach_ = glGetUniformLocation(water_, "reach");
        waterTime_ = glGetUniformLocation(water_, "time");
    }
    glGenVertexArrays(1, &vao_);  // the core profile draws nothing without one, even with no attributes
}

Backdrop::~Backdrop() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (water_) glDeleteProgram(water_);
    if (sky_) glDeleteProgram(sky_);
}

void Backdrop::DrawWater(const Rgba& colour, const float height, const CameraView& view, const float reach,
                         const float time) const {
    if (!water_ || view.eye.y <= height) return;  // seen from under its surface there is no water to draw
    glUseProgram(water_);
    glUniform4f(waterColour_, colour.r, colour.g, colour.b, colour.a);
    glUniform1f(waterHeight_, height);
    glUniformMatrix4fv(waterViewProjection_, 1, GL_FALSE, view.viewProjection.m.data());
    glUniform3f(waterEye_, view.eye.x, view.eye.y, view.eye.z);
    glUniform1f(waterReach_, reach);
    glUniform1f(waterTime_, time);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

void Backdrop::DrawSky(const Rgba& background) const {
    if (!sky_) return;
    glUseProgram(sky_);
    glUniform4f(skyColour_, background.r, background.g, background.b, background.a);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);  // where nothing was drawn the depth is still the far plane's
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

}  // namespace platform
