#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The game window with an OpenGL 3.3 core context (SDL2 underneath). Under Xvfb or with
// SDL_VIDEODRIVER=offscreen it runs on Mesa's software rasteriser.
class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Open(const std::string& title, int width, int height, bool fullscreen, std::string* error);  // false: why in error
    bool IsOpen() const;
    void Swap();
    int Width() const;   // drawable pixels
    int Height() const;
    bool ReadPixels(std::vector<std::uint8_t>& rgba) const;  // the back buffer, top row first
    static bool DisplayAvailable();                           // a video driver can start

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
