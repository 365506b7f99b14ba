#pragma once

#include "platform/math/Vec3.h"

// A point and a normal; a kit record nothing in the game uses.
class Plane {
public:
    platform::Vec3 pos;
    platform::Vec3 normal;

    Plane(const platform::Vec3& _pos, const platform::Vec3& _normal) : pos(_pos), normal(_normal) {}
};
