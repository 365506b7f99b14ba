#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace platform {

namespace {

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

void SdlInputSource::PlaceFinger(const float x, const float y) {
    position_ = {x * static_cast<float>(windowWidth_), (1.0f - y) * static_cast<float>(windowHeight_)};
}

InputFrame SdlInputSource::Poll() {
    InputFrame f;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: f.quit = true; break;
            case SDL_KEYDOWN:
                if (!e.key.repeat)
                    if (const auto key = MapKey(e.key.keysym.sym)) f.keysDown.push_back(*key);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    held_ = true;
                    f.pointerPressed = true;
                    position_ = {static_cast<float>(e.button.x), static_cast<float>(windowHeight_ - e.button.y)};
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
                f.pointerDelta = f.pointerDelta + Vec2{static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel)};
                position_ = {static_cast<float>(e.motion.x), static_cast<float>(windowHeight_ - e.motion.y)};
                break;
            case SDL_FINGERDOWN:
                held_ = true;
                f.pointerPressed = true;
                PlaceFinger(e.tfinger.x, e.tfinger.y);
                break;
            case SDL_FINGERUP:
                held_ = false;
                f.pointerReleased = true;
                break;
            case SDL_FINGERMOTION:  // normalised: scale to the window's height in pixels
                f.pointerDelta = f.pointerDelta + Vec2{e.tfinger.dx * static_cast<float>(windowHeight_),
                                                       -e.tfinger.dy * static_cast<float>(windowHeight_)};
                PlaceFinger(e.tfinger.x, e.tfinger.y);
                break;
            default: break;
        }
    }
    f.pointerHeld = held_ || f.pointerPressed;
    f.pointerPosition = position_;
    HeldKeys(f.keysHeld);
    return f;
}

}  // namespace platform
