#pragma once

#include <cmath>
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/scene/SceneObject.h"

namespace tween_testing {

inline constexpr float kFrame = 0.125f;  // exact in binary: timer sums stay exact

// A headless engine (it has the default services) and a fixed frame of kFrame seconds.
class TweenTestEngine {
public:
    TweenTestEngine() : engine(Config()) {}

    void RunFrames(const int frames) { engine.RunFrames(static_cast<std::uint64_t>(frames)); }
    void RunSeconds(const float seconds) { RunFrames(static_cast<int>(std::lround(seconds / kFrame))); }

    platform::Engine engine;

private:
    static platform::EngineConfig Config() {
        platform::EngineConfig c;
        c.fixedDelta = kFrame;
        return c;
    }
};

}  // namespace tween_testing
