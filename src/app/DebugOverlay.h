#pragma once

#include <string>

#include "platform/scene/Ref.h"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace app {

// The developer's overlay: the "DebugOverlay" template (a canvas over everything with the frame-rate
// counter), kept across scene loads while shown. The counter holds the game to 10 frames per second
// while it lives; hiding the overlay destroys it, which gives the game its own pace back, so the
// campaign never carries it. F3 toggles it between frames.
class DebugOverlay {
public:
    static constexpr const char* kTemplate = "DebugOverlay";

    explicit DebugOverlay(platform::Engine& engine) : engine_(engine) {}

    bool Show();   // false, with the reason in Error(), when the template cannot be read
    void Hide();
    bool Shown() const { return static_cast<bool>(overlay_); }
    void AfterFrame();  // F3 went down this frame: show or hide
    const std::string& Error() const { return error_; }

private:
    platform::Engine& engine_;
    platform::Ref<platform::SceneObject> overlay_;
    std::string error_;
};

}  // namespace app
