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

    static GridCell Of(const platform::Vec3& p) { return {Nearest(p.x), Nearest(p.z)}; }  // the nearest grid point
    platform::Vec3 Position() const { return {static_cast<float>(x), 0.0f, static_cast<float>(z)}; }
    int Manhattan(const GridCell& o) const { return std::abs(x - o.x) + std::abs(z - o.z); }
    GridCell Turned() const { return {-z, x}; }  // a quarter turn

    // std::lround's integer (halves away from zero) without the library call: the part past the
    // truncated value is exact in a float.
    static int Nearest(const float v) {
        const int whole = static_cast<int>(v);
        const float rest = v - static_cast<float>(whole);
        return whole + static_cast<int>(rest >= 0.5f) - static_cast<int>(rest <= -0.5f);
    }
};

struct GridCellHash {
    std::size_t operator()(const GridCell& c) const {
        return std::hash<long long>()((static_cast<long long>(c.x) << 32) ^ static_cast<unsigned>(c.z));
    }
};
