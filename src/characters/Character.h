#pragma once

// characters/: grid movement, the player and the rival, the trail and its parts, the follow camera and
// its framing of the board.
// Includes platform/, shared/, tiles/ and capture/ (each character's tracker); match/ for a death's result.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"

class EreaManager;
class PlayerMovment;

// Ties a character's movement and area tracker together: switches them on and off, checks every
// checkLoseDelay seconds of physics time that there is still ground under the character (a ring of ten
// downward rays onto the layer "Block"), and makes it die or dance. The check runs whether or not the
// character is in play.
class Character : public platform::Component {
public:
    // Scene-set.
    platform::Ref<PlayerMovment> movement;
    platform::Ref<EreaManager> ereaManager;
    std::shared_ptr<const platform::Prefab> deadEffect;  // spawned where the character dies
    float checkLoseDelay = 0.5f;                         // seconds between two ground checks

    virtual void Active(bool _active);  // in play or not: movement and tracker follow
    virtual void Dance();               // the movement's "Dance"
    virtual void Lose();                // death effect, then the character's object switched off
    int BlocksCount() const;            // blocks captured by this character in the level
    bool IsActive() const { return active; }

    static constexpr int kGroundRays = 10;
    static constexpr float kGroundRayLength = 10.0f;
    static constexpr int kDeathVibrationMs = 200;  // a phone's buzz when either character dies
    using GroundRing = std::array<platform::Vec3, kGroundRays>;

    // The origins of the ground check's rays around a point: radius 1, 2 units up, from +X toward +Z.
    static GroundRing RingAround(const platform::Vec3& _position);
    bool HasGroundAt(const platform::Vec3& _position) const;  // some ray of the ring there finds a block
    // A step from _from to _point keeps ground under the character, or it has none at _from to keep.
    bool HasFootingAt(const platform::Vec3& _from, const platform::Vec3& _point) const;

    void FixedUpdate() override;

protected:
    bool CheckLose() const;  // true when some ray of the ring finds a block: the character stands
    // What a ground check's result does: a character without ground dies. The rival refines it.
    virtual void GroundChecked(bool _standing);
    void VibrateForDeath() const;

    bool active = false;
    float counter = 0.0f;

private:
    std::uint32_t GroundMask() const;
    mutable std::optional<std::uint32_t> groundMask;  // looked up at the first ground ray, then kept
};
