#pragma once

#include <cstddef>
#include <vector>

#include "platform/input/InputFrame.h"

namespace platform {

// Plays recorded input frames back in order, one per poll; past the end the input reads as nothing.
class ReplayInput : public InputSource {
  public:
    explicit ReplayInput(std::vector<InputFrame> frames) : frames_(std::move(frames)) {}
    bool Done() const { return next_ >= frames_.size(); }
    std::size_t Remaining() const { return frames_.size() - next_; }

    InputFrame Poll() override { return Done() ? InputFrame{} : frames_[next_++]; }

  private:
    std::vector<InputFrame> frames_;
    std::size_t next_ = 0;
};

}  // namespace platform
