#pragma once

namespace platform {

// Implemented by a component that wants to know when the pointer leaves its object: the pointer was over
// the object (the element under it, or one of its children) and is not any more. Every one in the process
// is on a list (First(), Next()), so that the UI need not keep track of what the pointer is over while
// none of them can hear of it.
class PointerExitHandler {
public:
    PointerExitHandler() { Link(); }
    PointerExitHandler(const PointerExitHandler&) { Link(); }
    PointerExitHandler& operator=(const PointerExitHandler&) { return *this; }
    virtual ~PointerExitHandler() {
        (previous_ ? previous_->next_ : first_) = next_;
        if (next_) next_->previous_ = previous_;
        ++changes_;
    }
    virtual void OnPointerExit() = 0;

    static const PointerExitHandler* First() { return first_; }
    const PointerExitHandler* Next() const { return next_; }
    static unsigned Changes() { return changes_; }  // counts every handler made and gone

private:
    void Link() {
        next_ = first_;
        if (first_) first_->previous_ = this;
        first_ = this;
        ++changes_;
    }

    static inline PointerExitHandler* first_ = nullptr;
    static inline unsigned changes_ = 0;
    PointerExitHandler* previous_ = nullptr;
    PointerExitHandler* next_ = nullptr;
};

}  // namespace platform
