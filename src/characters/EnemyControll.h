#pragma once

#include <array>
#include <string>

#include "characters/Character.h"
#include "platform/math/Vec2.h"

// The computer rival: steered by a fixed cycle of synthetic drags at random intervals (back, left,
// forward, back, right, forward, ...), restarted whenever it touches an "edge" trigger. Its death wins
// the level for the player.
class EnemyControll : public Character {
public:
    float minDelay = 0.5f;  // scene-set: shortest interval between two decisions, seconds
    float maxDelay = 1.5f;  // scene-set: longest

    void Active(bool _active) override;  // the base switch, then the first decision one second later
    void Lose() override;                // the base death, then the level won for the player

    // Read by tests and tools.
    int NextDirectionIndex() const { return currentDirection; }
    float Delay() const { return delay; }

    void Update() override;
    void OnTriggerEnter(const platform::Contact& _other) override;
    bool HearsContactWith(const std::string& otherTag) const override { return otherTag == "edge"; }

private:
    float counter = 0.0f;  // time since the last decision, apart from the ground check's
    float delay = 0.0f;
    int currentDirection = 0;
    std::array<platform::Vec2, 3> mouseDirections{{{0.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}};
};
