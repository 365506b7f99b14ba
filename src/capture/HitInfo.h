#pragma once

#include "platform/math/Vec3.h"

// The two ends of one excursion off the outline (a value: copied when passed).
struct HitInfo {
    platform::Vec3 exitPoint;   // where the character left the outline
    platform::Vec3 enterPoint;  // where it found the outline again

    void Reset() { exitPoint = enterPoint = platform::Vec3::Zero(); }
};
