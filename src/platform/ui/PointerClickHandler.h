#pragma once

namespace platform {

// Implemented by a component that reacts to a click: a press and a release over the same element.
// The click goes to the components of the nearest object, from the element under the pointer up,
// that has a handler.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick() = 0;
};

}  // namespace platform
