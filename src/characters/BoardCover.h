#pragma once

#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "platform/math/Vec2.h"

namespace platform {
struct CameraView;
}

// A board of unit blocks as a few rectangles of whole blocks: what a framing weighs its views by. A
// rectangle shows on a screen as one quad, so a view costs as many quads as the board has rectangles
// (a row of runs where it is cut, one where it is whole), not one per block; and its blocks' weights by
// their distance to a point come as products of a weight per row and one per column. The blocks are
// rounded to the unit grid of the first one.
class BoardCover {
public:
    // cells: the blocks' grid points as (x, z); duplicates and points that are not finite count once or not.
    void Set(std::span<const platform::Vec2> cells);
    bool Empty() const { return rects_.empty(); }
    std::size_t Rectangles() const { return rects_.size(); }

    // The share of the screen the blocks' tops at planeY cover (as BoardProjection::Measure counts it).
    float Share(const platform::CameraView& view, float planeY) const;
    // The blocks' mean grid point, each weighed by exp(-d² / (2 scale²)) of its distance d to `near`;
    // nothing when their weights are nil (the board is far from it on that scale).
    std::optional<platform::Vec2> MiddleNear(platform::Vec2 near, float scale) const;

private:
    struct Rect {  // grid steps from the origin, both ends included
        int x0, x1, z0, z1;
    };
    struct Axis {  // weights of one axis's grid lines, summed up to each line
        int first = 0;
        std::vector<double> weight, moment;  // prefix sums: [i] holds lines first .. first + i - 1
        // What they were weighed for: a target moving along one axis keeps the other's weights.
        float origin = NAN, near = NAN, scale = NAN;
        int last = 0;
        double growth = 0;  // the weights' ratios' factor on that scale
    };
    void Weigh(Axis& axis, float origin, float near, float scale, int lo, int hi) const;

    platform::Vec2 origin_;
    std::vector<Rect> rects_;
    int minX_ = 0, maxX_ = 0, minZ_ = 0, maxZ_ = 0;
    mutable Axis columns_, rows_;  // scratch of MiddleNear
};
