#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Tags, layers, the fixed step and the collision matrix of the project, read once at start-up from
// assets/project.json; the defaults hold the built-in layers only.
struct ProjectSettings {
    static constexpr int kLayerCount = 32;
    static constexpr int kDefaultLayer = 0;
    static constexpr int kIgnoreRaycastLayer = 2;

    std::vector<std::string> tags = {"Untagged"};
    std::array<std::string, kLayerCount> layers = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    float fixedStep = 0.02f;  // physics step length, seconds: kMinFixedStep..kMaxFixedStep in a file
    // Shorter steps would spend a frame in physics (a step at or under the engine's step tolerance never
    // drains the accumulator); longer ones would let a character pass through a block in one step.
    static constexpr double kMinFixedStep = 0.001;
    static constexpr double kMaxFixedStep = 0.1;
    // Also the range of a fixed frame delta (`--fixed-dt`, a replay's): shorter frames make game time
    // stand still, so that nothing timed in it ever comes. A float is compared as a float (0.1f is in);
    // NaN is outside.
    static constexpr bool StepInRange(const double seconds) { return seconds >= kMinFixedStep && seconds <= kMaxFixedStep; }
    static constexpr bool StepInRange(const float seconds) {
        return seconds >= static_cast<float>(kMinFixedStep) && seconds <= static_cast<float>(kMaxFixedStep);
    }
    std::array<std::uint32_t, kLayerCount> collisionMatrix = AllCollide();  // bit j of row i: i meets j

    int NameToLayer(const std::string& name) const;              // -1 when no layer has that name
    std::uint32_t GetMask(const std::vector<std::string>& names) const;  // unknown names add nothing
    bool LayersCollide(int a, int b) const;
    static constexpr std::uint32_t kDefaultQueryMask = ~(1u << kIgnoreRaycastLayer);  // what queries see

private:
    static constexpr std::array<std::uint32_t, kLayerCount> AllCollide() {
        std::array<std::uint32_t, kLayerCount> m{};
        for (auto& row : m) row = ~0u;
        return m;
    }
};

}  // namespace platform
