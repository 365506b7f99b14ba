#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Service.h"
#include "platform/math/Rgba.h"

namespace platform {

class Engine;
class Window;

// Draws the frame into the window at the render moment and, when asked, writes that frame as a PNG
// before it is presented.
class Renderer : public Service {
public:
    Renderer(Engine& engine, Window& window);
    ~Renderer() override;

    void SetClearColour(const Rgba& c) { clear_ = c; }
    void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    bool ScreenshotFailed() const { return !screenshotError_.empty(); }
    const std::string& ScreenshotError() const { return screenshotError_; }

    void Render() override;

private:
    void WriteScreenshot();

    Engine& engine_;
    Window& window_;
    Rgba clear_{0.53f, 0.75f, 0.93f, 1.0f};  // sky behind the board
    std::optional<std::string> screenshotPath_;
    std::string screenshotError_;
};

}  // namespace platform
