#pragma once

#include "platform/anim/Animator.h"
#include "platform/math/Mat4.h"

namespace platform {

// How a character stands in one frame, read from the state its animator plays: a bob and a stride
// while running, a sway while idle, a hop and a spin while dancing, a tip onto its face as it falls.
// Angles in degrees; the pose turns about the character's feet, in its own facing frame (+Z ahead).
struct CharacterPose {
    float lift = 0.0f;    // body raised off the ground, world units
    float lean = 0.0f;    // forward tilt of the whole body
    float roll = 0.0f;    // sideways sway
    float spin = 0.0f;    // turn about the vertical
    float squash = 1.0f;  // vertical scale of the body (1 rest)
    float stride = 0.0f;  // -1..1: how far the left foot is ahead (the right one mirrors it)
    float arms = 0.0f;    // 0 at the sides .. 1 raised

    static CharacterPose Of(const AnimatorStateInfo& state);  // unknown or empty states stand at rest
    Mat4 Matrix() const;  // feet-origin transform of the posed body
};

}  // namespace platform
