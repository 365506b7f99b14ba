#pragma once

#include <array>
#include <optional>
#include <string>

#include "characters/Character.h"
#include "platform/math/Vec2.h"

class GridManager;

// The computer rival: steered by a fixed cycle of synthetic drags at random intervals (back, left,
// forward, back, right, forward, ...), restarted whenever it touches an "edge" trigger. Its death wins
// the level for the player, so it dies only when a capture of the player's took its ground. Left to
// itself it would die of its own doing: the walkable test lets it onto outline segments with no block
// in reach of its ground ring (strips between two cuts, whose blocks went with them) and onto a lone
// block under its feet, which the ring does not see; and its own capture can take the last blocks
// around the point where it closes it. So it steps only where it keeps ground (while it has any), and a
// check that finds its ground gone by its own capture or its own steps leaves it standing on the
// outline until it walks back onto ground.
// The cycle can leave it walking a strip one block wide for good, its turns refused and its cuts
// capturing nothing: after stuckDelay seconds without a capture of its own, while on the outline, it
// steers toward the nearest inner block instead (BulkSearch), a turn at each grid point, until it is off
// the outline or captures again; then the cycle goes on where it stopped. Where its ground leads to no
// inner block (a patch of stray blocks by the outline, all ways off it bare) it lets go of its footing
// for the way (its own steps off ground never kill it: it still dies only where the player took it).
class EnemyControll : public Character {
public:
    float minDelay = 0.5f;     // scene-set: shortest interval between two decisions, seconds
    float maxDelay = 1.5f;     // scene-set: longest
    float stuckDelay = 10.0f;  // scene-set: seconds without a capture of its own before it heads for the bulk
    static constexpr float kMaxStuckDelay = 600.0f;

    void Active(bool _active) override;  // the base switch, then the first decision one second later
    void Lose() override;                // the base death, then the level won for the player

    // Read by tests and tools.
    int NextDirectionIndex() const { return currentDirection; }
    float Delay() const { return delay; }
    bool HeadsForBulk() const;  // stuck, on the outline or off any excursion: it steers toward the bulk

    bool GroundTakenByPlayer() const;  // a capture of the player's since the last check with ground took it

    void Start() override;  // its movement keeps to ground
    void Update() override;
    void OnTriggerEnter(const platform::Contact& _other) override;
    bool HearsContactWith(const std::string& otherTag) const override { return otherTag == "edge"; }

protected:
    void GroundChecked(bool _standing) override;  // without ground it dies only when the player took it

private:
    void NoteCaptures(float _deltaTime);  // the time since its own last capture
    void Drag(platform::Vec2 _drag) const;
    void DragAlongCycle();
    bool SteerTowardBulk();  // false when no inner block is within reach: the cycle goes on
    // The step toward the nearest inner block, keeping its footing if that leads there.
    std::optional<platform::Vec3> WayToBulk(const PlayerMovment& _movement, const GridManager& _grid);
    void StopHeadingForBulk();
    void KeepFooting(bool _keep);  // its movement steps only where it keeps ground, or anywhere walkable

    float counter = 0.0f;  // time since the last decision, apart from the ground check's
    float delay = 0.0f;
    int currentDirection = 0;
    int groundSince = 0;  // the grid's captures noted at the last check that found ground
    float sinceCapture = 0.0f;  // seconds since its blocks count last grew, or since it was set going
    int blocksCaptured = 0;     // its blocks count then
    struct SteeredAt {
        platform::Vec3 target;  // the grid point it walked to
        int captures = 0;       // the grid's captures noted then
        bool found = false;     // a way to the bulk
    };
    std::optional<SteeredAt> steeredAt;  // its last steer toward the bulk, while it heads there
    std::array<platform::Vec2, 3> mouseDirections{{{0.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}};
};
