#pragma once

namespace platform {

// Implemented by a component that wants to know when the pointer leaves its object: the pointer was over
// the object (the element under it, or one of its children) and is not any more.
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit() = 0;
};

}  // namespace platform
