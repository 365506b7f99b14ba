#pragma once

#include "platform/input/InputFrame.h"

namespace platform {

// The window's event pump: mouse and touch both feed the pointer (a finger also places it, so a tap
// lands on the UI where it touched); arrow keys, A, S and Escape.
class SdlInputSource : public InputSource {
public:
    SdlInputSource(int windowWidth, int windowHeight) : windowWidth_(windowWidth), windowHeight_(windowHeight) {}
    InputFrame Poll() override;

private:
    void PlaceFinger(float x, float y);  // normalised, top-left origin

    int windowWidth_;
    int windowHeight_;
    bool held_ = false;
    Vec2 position_;
};

}  // namespace platform
