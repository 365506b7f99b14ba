#pragma once

#include <span>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace platform {
struct CameraView;
}

// How a board of unit blocks shows on a camera's screen. A block counts as the unit square around its
// grid point on the plane of the blocks' tops (its top face; the sides show only along the outline).
// Screen positions are fractions of the width and height from the lower left: 0..1 is on the screen.
struct BoardOnScreen {
    float share = 0.0f;  // of the screen's area that the blocks cover
    float top = 0.0f;    // the highest point of a block on the screen, from the bottom; 0 when none shows
    bool whole = true;   // every block lies inside the screen
};

class BoardProjection {
public:
    static constexpr float kMaxOutlineSteps = 4096.0f;  // points on one outline segment, at most

    // cells: the blocks' grid points as (x, z); outline: points along the board's outline (its top and
    // its fitting count, not its area); planeY: the height of the blocks' tops.
    static BoardOnScreen Measure(const platform::CameraView& view, std::span<const platform::Vec2> cells,
                                 std::span<const platform::Vec2> outline, float planeY);
    // Points along a closed ring, (x, z), at most a unit apart: its corners and the steps between them.
    static std::vector<platform::Vec2> OutlineSamples(const std::vector<platform::Vec3>& ring);
    // The least distance of the points to an edge of the screen: fractions of the width for the sides, of
    // the height for the top and bottom; negative once a point is off the screen, -1 behind the eye.
    static float EdgeDistance(const platform::CameraView& view, std::span<const platform::Vec3> points);
    static bool OnScreen(const platform::CameraView& view, const platform::Vec3& point);  // edges included
};
