#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Service.h"
#include "platform/input/InputFrame.h"

namespace platform {

// The input service: at the start of each frame it polls its source. The drag axes "Mouse X" and
// "Mouse Y" are the pointer delta in pixels times 0.1 for this frame; while an arrow key is held it
// reads as a full drag (pointer held, axis 1) in that direction.
// A press the UI takes (ClaimPointer) belongs to the UI until the pointer is released: meanwhile the
// pointer reads as not held, not pressed, not released and without drag; arrow keys still steer.
class Input : public Service {
public:
    static constexpr float kAxisPerPixel = 0.1f;
    static constexpr float kArrowAxis = 1.0f;

    void SetSource(std::unique_ptr<InputSource> source) { source_ = std::move(source); }
    InputSource* Source() const { return source_.get(); }
    std::unique_ptr<InputSource> TakeSource() { return std::move(source_); }  // to wrap it (a recording)

    bool GetMouseButton() const;               // primary pointer held (or an arrow key)
    bool GetMouseButtonDown() const { return frame_.pointerPressed && !claimed_; }
    bool GetMouseButtonUp() const { return frame_.pointerReleased && !claimed_; }
    float GetAxis(std::string_view name) const;  // "Mouse X", "Mouse Y"; 0 for other names
    bool GetKeyDown(Key key) const;            // went down this frame
    bool GetKey(Key key) const;                // held
    Vec2 PointerPosition() const { return frame_.pointerPosition; }
    InputDevice Device() const { return frame_.device; }  // what the player steers with (see InputFrame)
    bool QuitRequested() const { return frame_.quit; }
    const InputFrame& Frame() const { return frame_; }  // as polled, claims aside (the UI reads this)
    void ClaimPointer() { claimed_ = true; }    // this press is the UI's, up to and with its release
    bool PointerClaimed() const { return claimed_; }

    void BeginFrame() override;

private:
    Vec2 ArrowDrag() const;

    std::unique_ptr<InputSource> source_;
    InputFrame frame_;
    bool claimed_ = false;
};

}  // namespace platform
