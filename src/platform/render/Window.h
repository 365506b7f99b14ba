#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The game window with an OpenGL 3.3 core context (SDL2 underneath), resizable; the renderer and the UI
// read its drawable size every frame, so the layout follows a resize. Under Xvfb or with
// SDL_VIDEODRIVER=offscreen it runs on Mesa's software rasteriser.
class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Open(const std::string& title, int width, int height, bool fullscreen, std::string* error);  // false: why in error
    static void FitToDisplay(int& width, int& height);  // shrinks a size, aspect kept, to fit the usable desktop
    bool IsOpen() const;
    void Swap();
    int Width() const;   // drawable pixels
    int Height() const;
    std::uint32_t Id() const;   // the window's id in SDL's events; 0 when closed
    bool Vsync() const;         // the driver accepted a swap interval (a swap may still not wait)
    int RefreshRate() const;    // the display's rate in Hz; 0 when unknown
    bool ReadPixels(std::vector<std::uint8_t>& rgba) const;  // the back buffer, top row first
    static bool DisplayAvailable();                           // a video driver can start

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
