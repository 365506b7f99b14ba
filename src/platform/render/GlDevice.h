#pragma once

#include <string>
#include <string_view>

namespace platform {

// What the GL context draws on: its renderer's name (in a browser the unmasked one where the browser
// tells it) and whether that is a software rasteriser (Mesa's llvmpipe or softpipe, SwiftShader, ...),
// which pays for every sample it draws. Needs a current context.
class GlDevice {
public:
    static constexpr int kSceneSamples = 4;  // multisampling of the scene on a GPU

    static std::string RendererName();
    static bool IsSoftware(std::string_view rendererName);  // by the name alone
    // Samples per pixel for the scene here: kSceneSamples (or the most this GL allows) on a GPU, 0 (no
    // multisampling) on a software rasteriser, where smooth edges would cost frames.
    static int SceneSamples();
};

}  // namespace platform
