#pragma once

#include <array>
#include <string>

#include "characters/Character.h"
#include "platform/math/Vec2.h"

// The computer rival: steered by a fixed cycle of synthetic drags at random intervals (back, left,
// forward, back, right, forward, ...), restarted whenever it touches an "edge" trigger. Its death wins
// the level for the player, so it dies only when a capture of the player's took its ground. Left to
// itself it would die of its own doing: the walkable test lets it onto outline segments with no block
// in reach of its ground ring (strips between two cuts, whose blocks went with them) and onto a lone
// block under its feet, which the ring does not see; and its own capture can take the last blocks
// around the point where it closes it. So it steps only where it keeps ground (while it has any), and a
// check that finds its ground gone by its own capture or its own steps leaves it standing on the
// outline until it walks back onto ground.
class EnemyControll : public Character {
public:
    float minDelay = 0.5f;  // scene-set: shortest interval between two decisions, seconds
    float maxDelay = 1.5f;  // scene-set: longest

    void Active(bool _active) override;  // the base switch, then the first decision one second later
    void Lose() override;                // the base death, then the level won for the player

    // Read by tests and tools.
    int NextDirectionIndex() const { return currentDirection; }
    float Delay() const { return delay; }

    bool GroundTakenByPlayer() const;  // a capture of the player's since the last check with ground took it

    void Start() override;  // its movement keeps to ground
    void Update() override;
    void OnTriggerEnter(const platform::Contact& _other) override;
    bool HearsContactWith(const std::string& otherTag) const override { return otherTag == "edge"; }

protected:
    void GroundChecked(bool _standing) override;  // without ground it dies only when the player took it

private:
    float counter = 0.0f;  // time since the last decision, apart from the ground check's
    float delay = 0.0f;
    int currentDirection = 0;
    int groundSince = 0;  // the grid's captures noted at the last check that found ground
    std::array<platform::Vec2, 3> mouseDirections{{{0.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}};
};
