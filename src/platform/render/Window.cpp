#include "platform/render/Window.h"

#include <SDL.h>
#include "platform/render/Gl.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/MainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's safe-area insets as they reach into the canvas, in its drawable pixels (left, right, top,
// bottom). A hidden probe whose padding is env(safe-area-inset-*) gives them in CSS pixels; they are read
// again only after a resize or a turn of the phone, and a canvas that stops short of an edge (the column
// on a wide screen) takes only what passes its own edge.
EM_JS(void, boardcut_safe_area, (float* out), {
    var state = Module['boardcutSafeArea'];
    if (!state) {
        var probe = document.createElement('div');
        probe.id = 'boardcut-safe-area';
        probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;' +
            'pointer-events:none;padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
            'env(safe-area-inset-bottom) env(safe-area-inset-left)';
        document.body.appendChild(probe);
        state = Module['boardcutSafeArea'] = {probe : probe, dirty : true, css : [ 0, 0, 0, 0 ]};
        var mark = function() { state.dirty = true; };
        window.addEventListener('resize', mark);
        window.addEventListener('orientationchange', mark);
    }
    var canvas = Module['canvas'];
    if (!canvas || !canvas.clientWidth) return;
    if (state.dirty) {
        state.dirty = false;
        var style = getComputedStyle(state.probe);
        var box = canvas.getBoundingClientRect();
        var px = function(v) { return Math.max(0, parseFloat(v) || 0); };
        state.css = [
            Math.max(0, px(style.paddingLeft) - box.left),
            Math.max(0, px(style.paddingRight) - (innerWidth - box.right)),
            Math.max(0, px(style.paddingTop) - box.top),
            Math.max(0, px(style.paddingBottom) - (innerHeight - box.bottom))
        ];
    }
    var scale = canvas.width / canvas.clientWidth;
    for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = state.css[i] * scale;
});
#endif

namespace platform {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdlStarted = false;
};

namespace {

// Shrinks a size, aspect kept, to fit the usable bounds of the first display, with a margin for the title
// bar and the panels that the usable bounds do not always leave out.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0 || width <= 0 || height <= 0) return;
    const double scale = std::min({1.0, 0.92 * usable.w / width, 0.92 * usable.h / height});
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
}

// Adaptive vsync first (a late frame tears instead of waiting a whole refresh), then plain vsync. In a
// browser the page's animation frames pace the loop instead.
void StartVsync() {
#ifndef __EMSCRIPTEN__
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
#endif
}

// OpenGL 3.3 core on the desktop; WebGL 2 (OpenGL ES 3.0) in a browser.
void AskForContext() {
#ifdef __EMSCRIPTEN__
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() {
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::DisplayAvailable() {
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) return true;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

bool Window::Open(const std::string& title, int width, int height, const bool fullscreen, const bool fitToDisplay,
                  std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start the video driver");
    impl_->sdlStarted = true;
    if (fitToDisplay && !MainLoop::kInBrowser) FitToDisplay(width, height);  // a page sizes its canvas itself
    AskForContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!impl_->window) return fail("cannot open a window");
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context)
        return fail(MainLoop::kInBrowser ? "cannot create a WebGL 2 context" : "cannot create an OpenGL 3.3 context");
    StartVsync();  // where the swap does not wait after all, the app's frame pacer sleeps instead
    return true;
}

std::uint32_t Window::Id() const { return impl_->window ? SDL_GetWindowID(impl_->window) : 0; }

int Window::RefreshRate() const {
    if (!impl_->window) return 0;
    const int display = SDL_GetWindowDisplayIndex(impl_->window);
    SDL_DisplayMode mode{};
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

ScreenInsets Window::SafeAreaInsets() const {
    ScreenInsets insets;
#ifdef __EMSCRIPTEN__
    float sides[4] = {0, 0, 0, 0};
    if (impl_->window) boardcut_safe_area(sides);
    insets = {sides[0], sides[1], sides[2], sides[3]};
#endif
    return insets;
}

bool Window::IsOpen() const { return impl_->window != nullptr; }

void Window::Swap() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

int Window::Width() const {
    int w = 0;
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, nullptr);
    return w;
}

int Window::Height() const {
    int h = 0;
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, nullptr, &h);
    return h;
}

bool Window::ReadPixels(std::vector<std::uint8_t>& rgba) const {
    const int w = Width();
    const int h = Height();
    if (w <= 0 || h <= 0) return false;
    std::vector<std::uint8_t> flipped(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    rgba.resize(flipped.size());
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)  // GL's first row is the bottom one
        std::copy_n(flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(h - 1 - y)), row,
                    rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    return true;
}

}  // namespace platform
