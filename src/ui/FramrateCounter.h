#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

// A frame-rate readout for the debug overlay: the last frame's rate, rewritten five times a second. While
// it lives the whole game runs at 10 frames per second (it sets the target frame rate on start); when it
// is destroyed the target it found comes back, so switching the overlay off gives the game its pace back.
// It reads the frame's real (unscaled) length: a paused game (time scale 0) still shows its frame rate.
class FramrateCounter : public platform::Component {
public:
    static constexpr int kTargetFrameRate = 10;
    static constexpr float refreshRate = 0.2f;  // seconds between rewrites of the label

    platform::Ref<platform::Text> text;
    float frameRate = 0.0f;
    float timeCounter = 0.0f;

    // "n2": two decimals, comma group separators ("1,234.50"); "Infinity"/"NaN" for the odd values.
    static std::string FormatN2(double value);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int previousTarget_ = -1;
    bool holdsTarget_ = false;
};
