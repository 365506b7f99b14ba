/*
 * Drains the SDL event queue once per Poll and folds what it finds into a single input frame.
 * Presses, releases, key downs, focus changes and summed movement belong to that frame alone,
 * while the held state, position and device are members that carry over to frames without events.
 * Mouse and finger events write the same pointer fields, each through its own conversion to pixels
 * with a bottom-left origin. Those conversions use the sizes ReadWindowSize stores, so it runs
 * before the events are read.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Gives 0 where matchMedia doesn't exist, so the caller then falls back to the mouse.
EM_JS(int, boardcut_pointer_is_coarse, (), {
    return typeof matchMedia === 'function' && matchMedia('(pointer: coarse)').matches ? 1 : 0;
});
#endif

namespace platform {

namespace {

InputDevice PresumedDevice() {
#ifdef __EMSCRIPTEN__
    if (boardcut_pointer_is_coarse()) return InputDevice::Touch;
#endif
    return InputDevice::Mouse;
}

// This table feeds keysDown and the one in HeldKeys feeds keysHeld, so a new key needs an entry in
// both.
std::optional<Key> MapKey(const SDL_Keycode code) {
    switch (code) {
        case SDLK_a: return Key::A;
        case SDLK_s: return Key::S;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
        case SDLK_F3: return Key::F3;
        default: return std::nullopt;
    }
}

// Reads SDL's keyboard snapshot, which is indexed by scancode, not by the keycodes MapKey takes.
// SDL owns the array, so it isn't freed here.
void HeldKeys(std::vector<Key>& held) {
    const Uint8* state = SDL_GetKeyboardState(nullptr);
    const std::pair<SDL_Scancode, Key> keys[] = {
        {SDL_SCANCODE_A, Key::A},        {SDL_SCANCODE_S, Key::S},         {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_RIGHT, Key::Right}, {SDL_SCANCODE_UP, Key::Up},      {SDL_SCANCODE_DOWN, Key::Down},
        {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_RETURN, Key::Return},
        {SDL_SCANCODE_F3, Key::F3}};
    for (const auto& [scan, key] : keys)
        if (state[scan]) held.push_back(key);
}

}  // namespace

SdlInputSource::SdlInputSource(const std::uint32_t windowId)
    : windowId_(windowId), device_(PresumedDevice()) {}

void SdlInputSource::ReadWindowSize() {
    SDL_Window* window = SDL_GetWindowFromID(windowId_);
    if (!window) return;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    // The sizes are also divisors in FromWindow and DeltaFromWindow, so a zero must not get
    // stored.
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return;  // minimised: keep the last size
    windowSize_ = {static_cast<float>(w), static_cast<float>(h)};
    drawableSize_ = {static_cast<float>(pw), static_cast<float>(ph)};
}

void SdlInputSource::OnWindowEvent(const std::uint8_t event, InputFrame& f) const {
    // Kept as a list in order of arrival, so a loss and a gain within one frame both show.
    if (event == SDL_WINDOWEVENT_FOCUS_GAINED) f.focusChanges.push_back(true);
    if (event == SDL_WINDOWEVENT_FOCUS_LOST) f.focusChanges.push_back(false);
}

// Scales to pixels and flips y. With a window of 800x600 and a drawable of 1600x1200, (100, 150)
// becomes (200, 1200 - 300) = (200, 900).
Vec2 SdlInputSource::FromWindow(const float x, const float y) const {
    return {x * drawableSize_.x / windowSize_.x, drawableSize_.y - y * drawableSize_.y / windowSize_.y};
}

// A movement has no origin, so y just changes sign: at the same sizes (5, 10) becomes (10, -20).
Vec2 SdlInputSource::DeltaFromWindow(const float dx, const float dy) const {
    return {dx * drawableSize_.x / windowSize_.x, -dy * drawableSize_.y / windowSize_.y};
}

// Finger coordinates run from 0 to 1 across the window, so the drawable size alone scales them: y
// 0.25 at height 1200 gives 900.
Vec2 SdlInputSource::FromFinger(const float x, const float y) const {
    return {x * drawableSize_.x, (1.0f - y) * drawableSize_.y};
}

InputFrame SdlInputSource::Poll() {
    ReadWindowSize();
    InputFrame f;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: f.quit = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.windowID == windowId_) OnWindowEvent(e.window.event, f);
                break;
            case SDL_KEYDOWN:
                // Auto-repeat events are dropped, so holding a key gives one entry in keysDown.
                if (!e.key.repeat)
                    if (const auto key = MapKey(e.key.keysym.sym)) {
                        f.keysDown.push_back(*key);
                        if (IsArrow(*key)) device_ = InputDevice::Keys;
                    }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report a touch as a mouse event under this id. The finger cases
                // handle the touch itself, so taking both would count it twice and set the device
                // to the mouse.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    held_ = true;
                    f.pointerPressed = true;
                    device_ = InputDevice::Mouse;
                    position_ = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    held_ = false;
                    f.pointerReleased = true;
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                device_ = InputDevice::Mouse;
                // Several motions can arrive in one frame: the deltas add up, while the position
                // is replaced by the latest.
                f.pointerDelta = f.pointerDelta + DeltaFromWindow(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
                position_ = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                break;
            case SDL_FINGERDOWN:
                held_ = true;
                f.pointerPressed = true;
                device_ = InputDevice::Touch;
                position_ = FromFinger(e.tfinger.x, e.tfinger.y);
                break;
            case SDL_FINGERUP:
                held_ = false;
                f.pointerReleased = true;
                break;
            case SDL_FINGERMOTION:  // normalised: both axes scale by the height, so a distance reads the same either way
                f.pointerDelta = f.pointerDelta + Vec2{e.tfinger.dx * drawableSize_.y, -e.tfinger.dy * drawableSize_.y};
                position_ = FromFinger(e.tfinger.x, e.tfinger.y);
                device_ = InputDevice::Touch;
                break;
            default: break;
        }
    }
    // A press and release drained in the same Poll leave held_ false; pointerPressed still makes
    // the frame read as held, so a quick tap has one held frame.
    f.pointerHeld = held_ || f.pointerPressed;
    f.pointerPosition = position_;
    f.device = device_;
    // Comes after the loop because SDL updates the keyboard snapshot as it pumps events.
    HeldKeys(f.keysHeld);
    return f;
}

}  // namespace platform
