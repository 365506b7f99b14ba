#pragma once

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

// Small conversions between the board's 3D points and plane coordinates.
class ExtensionMethods {
public:
    static platform::Vec2 ToXZ(const platform::Vec3& v3) { return {v3.x, v3.z}; }  // (x, z)
};
