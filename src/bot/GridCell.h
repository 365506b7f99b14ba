#pragma once

#include <cmath>
#include <cstddef>
#include <functional>

#include "platform/math/Vec3.h"

// A point of the board's unit grid in the XZ plane: what the bot plans over.
struct GridCell {
    int x = 0;
    int z = 0;

    friend bool operator==(const GridCell&, const GridCell&) = default;
    GridCell operator+(const GridCell& o) const { return {x + o.x, z + o.z}; }
    GridCell operator-(const GridCell& o) const { return {x - o.x, z - o.z}; }
    GridCell operator*(const int k) const { return {x * k, z * k}; }
    GridCell operator-() const { return {-x, -z}; }

    static GridCell Of(const platform::Vec3& p) {  // the nearest grid point
        return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))};
    }
    platform::Vec3 Position() const { return {static_cast<float>(x), 0.0f, static_cast<float>(z)}; }
    int Manhattan(const GridCell& o) const { return std::abs(x - o.x) + std::abs(z - o.z); }
    GridCell Turned() const { return {-z, x}; }  // a quarter turn
};

struct GridCellHash {
    std::size_t operator()(const GridCell& c) const {
        return std::hash<long long>()((static_cast<long long>(c.x) << 32) ^ static_cast<unsigned>(c.z));
    }
};
