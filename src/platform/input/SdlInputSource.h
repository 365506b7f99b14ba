#pragma once

#include "platform/input/InputFrame.h"

namespace platform {

// The window's event pump: mouse and touch both feed the pointer; arrow keys, A, S and Escape.
class SdlInputSource : public InputSource {
public:
    explicit SdlInputSource(int windowHeight) : windowHeight_(windowHeight) {}
    InputFrame Poll() override;

private:
    int windowHeight_;
    bool held_ = false;
    Vec2 position_;
};

}  // namespace platform
