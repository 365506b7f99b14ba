/*
 * Walks a character from grid point to grid point and takes queued turns only on arrival. Input
 * adds unit vectors to directions; Update moves toward direction, which holds a world position and
 * not a vector, and on arrival UpdateDirection picks the next target. A blocked character stays
 * active and tries again every frame, so it sets off as soon as a walkable turn is queued or the
 * way opens.
 */
#include "characters/PlayerMovment.h"
#include "platform/data/Registration.h"

#include <cmath>

#include "characters/Character.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

using platform::Vec3;

void PlayerMovment::Active(const bool _active) {
    active = _active;
    move = _active;
}

void PlayerMovment::MovementInputControll(const float _mouseX, const float _mouseY) {
    if (std::fabs(_mouseX) < kDeadZone && std::fabs(_mouseY) < kDeadZone) return;
    // A drag of (0.3, 0.3) was dropped above; (0.5, 0.5) is a tie and goes to the vertical axis,
    // giving Forward.
    if (std::fabs(_mouseX) > std::fabs(_mouseY))
        AddDirection(_mouseX >= 0.0f ? Vec3::Right() : Vec3::Left());
    else
        AddDirection(_mouseY >= 0.0f ? Vec3::Forward() : Vec3::Back());
}

void PlayerMovment::Dance() { SetTrigger("Dance"); }

void PlayerMovment::Start() {
    directions.clear();
    currentDirection = startDirection;
    direction = transform().Position() + startDirection;
    SetCharacterDirection();
}

void PlayerMovment::Update() {
    if (!active) return;
    if (move)
        transform().SetPosition(platform::MoveTowards(transform().Position(), direction, speed * time().DeltaTime()));
    if (platform::Distance(transform().Position(), direction) > kArriveDistance) return;
    UpdateDirection(move);
    if (move) {
        SetTrigger("Run");
    } else {
        // Standing on its own target keeps the distance at zero, so the next Update reaches
        // UpdateDirection again.
        direction = transform().Position();
        SetTrigger("Idle");
    }
}

void PlayerMovment::AddDirection(const Vec3& _direction) {
    // Compared with the newest request, or the current heading if none waits: walking Forward, two
    // drags Right queue one Right.
    const Vec3& last = directions.empty() ? currentDirection : directions.back();
    if (_direction != last) directions.push_back(_direction);
}

void PlayerMovment::UpdateDirection(bool& _canMove) {
    // Snapping removes the leftover of up to 0.005 units, which would otherwise add up and carry
    // the character off the grid.
    transform().SetPosition(direction);
    if (directions.empty()) directions.push_back(currentDirection);
    do {
        const Vec3 queued = directions.front();
        const bool reversal = queued == -currentDirection;
        // Heading +Z with -Z queued, it keeps +Z while the point ahead is walkable and the request
        // is used up; only when that point is blocked does it turn back.
        const Vec3 chosen =
            reversal && IsValidDirection(transform().Position() + currentDirection) ? currentDirection : queued;
        SetDirection(chosen);
        directions.erase(directions.begin());
        _canMove = IsValidDirection(direction);
    } while (!_canMove && !directions.empty());
}

bool PlayerMovment::IsValidDirection(const Vec3& _position) const { return CanStep(transform().Position(), _position); }

bool PlayerMovment::CanStep(const Vec3& _from, const Vec3& _to) const {
    // A collider at the point is what makes it walkable, so an empty spot refuses the step.
    if (!engine().Get<platform::PhysicsWorld>().CheckSphere(_to, kWalkableRadius)) return false;
    const Character* keeper = footing.Get();
    return !keeper || keeper->HasFootingAt(_from, _to);
}

void PlayerMovment::SetDirection(const Vec3& _direction) {
    currentDirection = _direction;
    direction = transform().Position() + _direction;
    SetCharacterDirection();
}

void PlayerMovment::SetCharacterDirection() {
    if (character) character->SetRotation(platform::Quat::Facing(direction - transform().Position()));
}

void PlayerMovment::SetTrigger(const char* name) {
    if (platform::Animator* a = animator.Get()) a->SetTrigger(name);
}

BOARDCUT_REGISTER_COMPONENT(PlayerMovment, "PlayerMovment") {
    type.Field("animator", &PlayerMovment::animator)
        .Field("character", &PlayerMovment::character)
        .Field("speed", &PlayerMovment::speed)
        .Field("startDirection", &PlayerMovment::startDirection)
        .Method("Active", &PlayerMovment::Active)
        .Method("Dance", &PlayerMovment::Dance);
}
