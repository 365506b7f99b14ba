#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <vector>

#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"

namespace platform {

Renderer::Renderer(Engine& engine, Window& window) : engine_(engine), window_(window) {}

Renderer::~Renderer() = default;

void Renderer::Render() {
    glViewport(0, 0, window_.Width(), window_.Height());
    glClearColor(clear_.r, clear_.g, clear_.b, clear_.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (screenshotPath_) WriteScreenshot();
    window_.Swap();
}

void Renderer::WriteScreenshot() {
    std::vector<std::uint8_t> pixels;
    std::string error = "cannot read the frame back";
    if (!window_.ReadPixels(pixels) || !WritePng(*screenshotPath_, window_.Width(), window_.Height(), pixels, &error))
        screenshotError_ = error;
    screenshotPath_.reset();
}

}  // namespace platform
