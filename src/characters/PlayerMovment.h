#pragma once

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Character;

// Moves a character over the unit grid of the XZ plane, one grid point at a time, in the four directions.
// Requested directions wait in a short queue and are taken at the next grid point; the character walks on
// only toward a walkable point (a collider within 0.2 units) and otherwise stands, and a reversal is
// refused while the way ahead is open.
class PlayerMovment : public platform::Component {
public:
    platform::Ref<platform::Animator> animator;  // gets "Run", "Idle", "Dance" (and "Fall" from the character)
    platform::Transform* character = nullptr;    // the model, turned to face the way of travel
    float speed = 5.0f;                          // world units per second
    platform::Vec3 startDirection = platform::Vec3::Forward();
    // Set in code by a character that keeps to ground (the rival): a point is walkable only where that
    // character would have footing too (Character::HasFootingAt).
    platform::Ref<Character> footing;

    void Active(bool _active);                              // runs or freezes at once, mid-step too
    void MovementInputControll(float _mouseX, float _mouseY);  // a drag to a queued direction; small ones ignored
    void Dance();                                           // animator trigger "Dance"
    const platform::Vec3& CurrentDirection() const { return currentDirection; }
    // The walkable test of a step between two grid points: IsValidDirection for a step from where it stands.
    bool CanStep(const platform::Vec3& _from, const platform::Vec3& _to) const;

    // Read by tests and tools.
    const std::vector<platform::Vec3>& QueuedDirections() const { return directions; }
    const platform::Vec3& Target() const { return direction; }  // the grid point being walked to
    bool IsMoving() const { return move; }
    bool IsActive() const { return active; }

    void Start() override;
    void Update() override;

    static constexpr float kDeadZone = 0.4f;        // drags smaller than this on both axes are ignored
    static constexpr float kArriveDistance = 0.005f;  // this close to the target counts as arrived
    static constexpr float kWalkableRadius = 0.2f;

private:
    void AddDirection(const platform::Vec3& _direction);  // queued unless equal to the last one
    void UpdateDirection(bool& _canMove);                 // at a grid point: take the next direction
    bool IsValidDirection(const platform::Vec3& _position) const;  // walkable: a collider is there
    void SetDirection(const platform::Vec3& _direction);  // current direction, next target, facing
    void SetCharacterDirection();                         // face the target
    void SetTrigger(const char* name);

    std::vector<platform::Vec3> directions;
    platform::Vec3 currentDirection;
    platform::Vec3 direction;
    bool move = false;
    bool active = false;
};
