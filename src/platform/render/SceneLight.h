#pragma once

namespace platform {

// The scene's one light, as GLSL for ShaderProgram's shared part: a sky-to-ground ambient plus the sun
// from the upper left, for a unit normal. The shapes light their vertices with it, the meshes their
// pixels, so that a mesh and a shape of one material read as the same colour.
struct SceneLight {
    static constexpr const char* kGlsl = R"(
float SceneLight(vec3 n) {
    float sky = mix(0.5, 0.7, n.y * 0.5 + 0.5);
    return sky + 0.32 * max(dot(n, vec3(-0.34, 0.86, -0.38)), 0.0);
}
)";
};

}  // namespace platform
