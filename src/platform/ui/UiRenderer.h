#pragma once

#include <memory>
#include <string>

namespace platform {

class Engine;
class Window;

// Draws every canvas in screen space over the 3D frame (called at the end of Renderer::Render), in the
// UI system's draw order: images as distance-field shapes and icons with colour, alpha and fill, labels
// from glyph atlases at the pixel size in use (a few sizes kept, the least used dropped), each label laid
// out again only when it changes. Also tells the UI system the window's drawable size, so layout and hit
// testing use real pixels. The fonts load at construction: without them Ready() is false and Error() says
// why in one line.
class UiRenderer {
public:
    UiRenderer(Engine& engine, Window& window);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Ready() const { return error_.empty(); }
    const std::string& Error() const { return error_; }  // "no font: ...", or a shader that failed
    void Render();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

}  // namespace platform
