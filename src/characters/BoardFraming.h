#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "characters/BoardCover.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

// What a framing camera keeps to; every share is of the screen's height or width (see BoardOnScreen).
struct FramingSettings {
    float skyBand = 0.18f;     // at most this much of the height above the board, kept for the top bar
    float edgeMargin = 0.1f;   // the least distance of the target (and of a board shown whole) to an edge
    float boardShare = 0.35f;  // the least share of the screen a board shown whole covers
    float followShare = 0.65f; // the share a followed board is to cover wherever the target stands
    float minHeight = 10.0f;   // the camera's height above the board, closest
    float maxHeight = 40.0f;   // and farthest
};

// Where a camera of fixed rotation and field of view stands to frame a board of unit blocks and the
// target on it (the player's character). The board is shown whole, its far side at the sky band and the
// rest within the margins, when that view keeps within the heights and the board covers boardShare of
// the screen. Otherwise the camera closes in and follows the target over the board: the target in the
// middle, moved off it only as far as keeps the screen on the board, and always inside the margins; it
// closes in until the board covers followShare of the screen wherever the target stands (or as near to
// that as the closest height allows). The camera must look down at the board (no roll) steeply enough to
// see its far side at the sky band; Usable() says whether it does.
class BoardFraming {
public:
    static constexpr int kFollowDistances = 6;  // tried between the closest height and the whole board's
    static constexpr std::size_t kTargetSamples = 24;  // target spots tried on the board for each
    static constexpr float kFarSlope = 2.0f;  // how fast a part leaving the view stops holding the far side, at least

    // verticalFieldOfView: the one drawn at this aspect (Camera::FieldOfViewAt), degrees.
    BoardFraming(const platform::Quat& rotation, float verticalFieldOfView, float aspect, const FramingSettings& settings);

    bool Usable() const { return usable_; }
    // The board's blocks by grid point (x, z), their tops at planeY, and points along its outline (which
    // may run half a block outside them). Decides between the whole board and following, and the
    // distance; an empty board is followed at the closest height.
    void SetBoard(std::span<const platform::Vec2> cells, std::span<const platform::Vec2> outline, float planeY);
    bool Whole() const { return whole_; }         // the board is shown whole
    float Distance() const { return distance_; }  // from the board along the view, as decided
    float Height() const;                         // the camera's height above the board, as decided
    platform::Vec3 Goal(const platform::Vec3& target) const;  // the camera's position for a target's feet


private:
    struct Extent {  // the board along the camera's ground axes: a away from it, b to its right
        float a0 = 0, a1 = 0, b0 = 0, b1 = 0;
    };
    struct Spot {  // a look-at point on the board's plane in ground coordinates
        float a = 0, b = 0;
    };

    float RowOffset(float row, float height, float distance) const;  // a of a point of that height on that row
    float Depth(float a, float height, float distance) const;        // along the view, of a point off the look-at point
    float HeadRoomDistance() const;
    float WholeDistance() const;
    float FillDistance() const;
    float FollowDistance(float nearest, float farthest) const;
    struct Rating {  // the shares a distance's spots have been rated so far, in the order of the targets
        float distance = 0;
        std::vector<float> shares;
        std::vector<std::pair<Spot, float>> rated;  // a spot that several targets share is rated once
    };
    std::size_t Targets() const;       // the cells the target is tried on: every TargetStride()-th
    std::size_t TargetStride() const;
    void RateNext(Rating& rating) const;
    bool LowBelow(Rating& rating, float bound) const;  // the share at the low end, under the bound
    float Low(Rating& rating) const;                   // that share, all spots rated
    Spot WholeSpot(float distance) const;
    Spot GroundSpot(const platform::Vec3& point) const;
    Spot LocalMiddle(const Spot& target, float distance) const;
    Spot FollowSpot(const Spot& target, float distance, float& farSide) const;  // and FarSideInSight at its b
    void SetBands();
    float FarSideInSight(float b, float distance) const;
    Spot KeepTarget(Spot spot, const Spot& target, float distance) const;
    Spot FramedSpot(const Spot& target, float distance) const;  // where the view looks from a distance  // moved as little as keeps it inside the margins
    platform::Vec3 EyeAt(const Spot& spot, float distance) const;
    float ShareAt(const platform::Vec3& eye) const;

    float aspect_;
    FramingSettings settings_;
    platform::Vec3 forward_, up_, right_;  // the camera's axes
    platform::Vec3 along_;  // the ground axis the camera looks along
    platform::Vec3 side_;   // the ground axis to its right
    float sin_ = 1, cos_ = 0, tanV_ = 0.5f;
    // Ground offsets per unit of distance of the sky band's row, the bottom margin's and the bottom row's;
    // and the width the columns between the side margins take per unit of depth.
    float skyRow_ = 0, marginRow_ = 0, bottomRow_ = 0, columns_ = 1;
    bool usable_ = false;
    Extent board_;
    std::vector<Spot> cells_;     // the board's blocks in ground coordinates
    BoardCover cover_;            // and as rectangles of the grid, to weigh views and middles by
    std::vector<Extent> parts_;   // what the board takes: each block's square, each outline point
    struct Span {  // across the view: b0 to b1
        float b0 = 0, b1 = 0;
    };
    struct Band {  // the parts with one far end: their spans, spans_[first, last)
        float a1 = 0;
        std::uint32_t first = 0, last = 0;
    };
    std::vector<Band> bands_;  // by descending far end
    std::vector<Span> spans_;  // each band's apart, by ascending b
    bool empty_ = true;
    float planeY_ = 0;
    bool whole_ = false;
    float distance_ = 10;
};
