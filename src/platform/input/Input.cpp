/*
 * Keeps one polled frame of input and answers the queries from it, hiding the pointer while a
 * claim stands and letting held arrow keys pass for a drag.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace platform {

namespace {
bool Contains(const std::vector<Key>& keys, const Key key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace

void Input::BeginFrame() {
    // A claim lasts through the frame of its release; a new press starts unclaimed.
    const bool pressEnded = !frame_.pointerHeld || frame_.pointerReleased;
    // pressEnded reads the old frame, so it has to be taken before this line; without a source the
    // frame is empty.
    frame_ = source_ ? source_->Poll() : InputFrame{};
    if (pressEnded || frame_.pointerPressed) claimed_ = false;
}

// Opposite keys cancel, so Left with Right leaves "Mouse X" to the pointer in GetAxis.
Vec2 Input::ArrowDrag() const {
    Vec2 d;
    if (GetKey(Key::Right)) d.x += kArrowAxis;
    if (GetKey(Key::Left)) d.x -= kArrowAxis;
    if (GetKey(Key::Up)) d.y += kArrowAxis;
    if (GetKey(Key::Down)) d.y -= kArrowAxis;
    return d;
}

bool Input::GetMouseButton() const { return (frame_.pointerHeld && !claimed_) || ArrowDrag() != Vec2{}; }

float Input::GetAxis(const std::string_view name) const {
    const Vec2 arrows = ArrowDrag();
    const Vec2 drag = claimed_ ? Vec2{} : frame_.pointerDelta;
    if (name == "Mouse X") return arrows.x != 0.0f ? arrows.x : drag.x * kAxisPerPixel;
    if (name == "Mouse Y") return arrows.y != 0.0f ? arrows.y : drag.y * kAxisPerPixel;
    return 0.0f;
}

bool Input::GetKeyDown(const Key key) const { return Contains(frame_.keysDown, key); }
bool Input::GetKey(const Key key) const { return Contains(frame_.keysHeld, key); }

}  // namespace platform
