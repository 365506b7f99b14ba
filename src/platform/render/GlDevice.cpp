/*
 * Asks the GL context for its renderer name and turns that into a sample count for the scene.
 * SceneSamples passes RendererName to IsSoftware and queries the multisampling limit only when no
 * software rasteriser is recognised. No result is cached, so each call asks the current context
 * again.
 */
#include "platform/render/GlDevice.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5_webgl.h>
#endif

namespace platform {

namespace {

std::string Lowercase(const std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](const unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

#ifdef __EMSCRIPTEN__
// A browser names its renderer "WebKit WebGL" unless asked through the debug extension.
std::string BrowserRendererName() {
    constexpr GLenum kUnmaskedRenderer = 0x9246;  // WEBGL_debug_renderer_info's UNMASKED_RENDERER_WEBGL
    const bool unmasked =
        emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(), "WEBGL_debug_renderer_info");
    char* name = emscripten_webgl_get_parameter_utf8(unmasked ? kUnmaskedRenderer : GL_RENDERER);
    std::string out = name ? name : "";
    // The returned string is heap memory that the caller must free; free accepts null too.
    std::free(name);
    return out;
}
#endif

}  // namespace

std::string GlDevice::RendererName() {
#ifdef __EMSCRIPTEN__
    return BrowserRendererName();
#else
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
#endif
}

bool GlDevice::IsSoftware(const std::string_view rendererName) {
    static constexpr std::array<std::string_view, 6> kSoftware{"llvmpipe", "softpipe", "swiftshader", "swrast",
                                                               "software", "lavapipe"};
    const std::string name = Lowercase(rendererName);
    // A substring match, since drivers put more text around the name; an empty name matches
    // nothing and counts as a GPU.
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](const std::string_view s) { return name.find(s) != std::string::npos; });
}

int GlDevice::SceneSamples() {
    if (IsSoftware(RendererName())) return 0;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // A limit of 8 gives 4, a limit of 2 gives 2, and a limit of 1 gives 0.
    return most > 1 ? std::min(kSceneSamples, static_cast<int>(most)) : 0;
}

}  // namespace platform
