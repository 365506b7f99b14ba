#include "platform/input/Input.h"

#include <algorithm>

namespace platform {

namespace {
bool Contains(const std::vector<Key>& keys, const Key key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace

void Input::BeginFrame() { frame_ = source_ ? source_->Poll() : InputFrame{}; }

Vec2 Input::ArrowDrag() const {
    Vec2 d;
    if (GetKey(Key::Right)) d.x += kArrowAxis;
    if (GetKey(Key::Left)) d.x -= kArrowAxis;
    if (GetKey(Key::Up)) d.y += kArrowAxis;
    if (GetKey(Key::Down)) d.y -= kArrowAxis;
    return d;
}

bool Input::GetMouseButton() const { return frame_.pointerHeld || ArrowDrag() != Vec2{}; }

float Input::GetAxis(const std::string_view name) const {
    const Vec2 arrows = ArrowDrag();
    if (name == "Mouse X") return arrows.x != 0.0f ? arrows.x : frame_.pointerDelta.x * kAxisPerPixel;
    if (name == "Mouse Y") return arrows.y != 0.0f ? arrows.y : frame_.pointerDelta.y * kAxisPerPixel;
    return 0.0f;
}

bool Input::GetKeyDown(const Key key) const { return Contains(frame_.keysDown, key); }
bool Input::GetKey(const Key key) const { return Contains(frame_.keysHeld, key); }

}  // namespace platform
