#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScreenInsets.h"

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

    // False with the reason in error. fitToDisplay: a size larger than the usable desktop shrinks to fit,
    // its aspect kept (the default portrait window on a small laptop screen).
    bool Open(const std::string& title, int width, int height, bool fullscreen, bool fitToDisplay, std::string* error);
    bool IsOpen() const;
    void Swap();
    int Width() const;   // drawable pixels
    int Height() const;
    std::uint32_t Id() const;   // the window's id in SDL's events; 0 when closed
    int RefreshRate() const;    // the display's rate in Hz; 0 when unknown
    // Where a phone's notch, rounded corners and home bar reach into the drawable, in its pixels: in a
    // browser the page's env(safe-area-inset-*); none on a desktop.
    ScreenInsets SafeAreaInsets() const;
    bool ReadPixels(std::vector<std::uint8_t>& rgba) const;  // the back buffer, top row first
    static bool DisplayAvailable();                           // a video driver can start

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
