#include "characters/BoardFraming.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "characters/CharacterBox.h"
#include "platform/render/CameraView.h"

// The view in the camera's ground axes: a point a along and b across from the look-at point, at height y
// above the board, seen from a distance D along the view (pitch θ, half-height tangent t, aspect A):
//   depth = a cosθ − y sinθ + D,   row = (a sinθ + y cosθ) / (depth t),   column = b / (depth t A)
// with rows and columns from −1 (bottom, left) to 1. Both are linear in a, b and D for a fixed row, which
// is what lets every placement below be solved directly.

namespace {

constexpr float kRadians = 0.0174532924f;
constexpr float kLeastSlope = 0.05f;  // a row this close to the horizon is too flat to place a board on

platform::Vec3 Flat(const platform::Vec3& v) { return platform::Vec3{v.x, 0.0f, v.z}.Normalized(); }

}  // namespace

BoardFraming::BoardFraming(const platform::Quat& rotation, const float verticalFieldOfView, const float aspect,
                           const FramingSettings& settings)
    : aspect_(aspect), settings_(settings) {
    forward_ = rotation * platform::Vec3::Forward();
    up_ = rotation * platform::Vec3::Up();
    right_ = rotation * platform::Vec3::Right();
    along_ = Flat(forward_ + up_);
    side_ = Flat(right_);
    sin_ = -forward_.y;
    cos_ = std::sqrt(std::max(0.0f, 1.0f - sin_ * sin_));
    tanV_ = std::tan(verticalFieldOfView * 0.5f * kRadians);
    const float highestRow = std::max(1.0f - 2.0f * settings.skyBand, 1.0f - 2.0f * settings.edgeMargin);
    usable_ = aspect > 0.0f && tanV_ > 0.0f && std::isfinite(tanV_) && std::abs(right_.y) < 1e-3f &&
              sin_ > kLeastSlope && sin_ - highestRow * tanV_ * cos_ > kLeastSlope;
    skyRow_ = RowOffset(1.0f - 2.0f * settings.skyBand, 0.0f, 1.0f);
    marginRow_ = RowOffset(-1.0f + 2.0f * settings.edgeMargin, 0.0f, 1.0f);
    bottomRow_ = RowOffset(-1.0f, 0.0f, 1.0f);
    columns_ = 2.0f * (1.0f - 2.0f * settings.edgeMargin) * tanV_ * aspect;
}

float BoardFraming::RowOffset(const float row, const float height, const float distance) const {
    const float k = row * tanV_;
    return (k * (distance - height * sin_) - height * cos_) / (sin_ - k * cos_);
}

float BoardFraming::Depth(const float a, const float height, const float distance) const {
    return a * cos_ - height * sin_ + distance;
}

void BoardFraming::SetBoard(const std::span<const platform::Vec2> cells, const std::span<const platform::Vec2> outline,
                            const float planeY) {
    planeY_ = planeY;
    empty_ = cells.empty();
    cells_.clear();
    parts_.clear();
    cover_.Set(cells);
    const float minDistance = std::max(settings_.minHeight / sin_, HeadRoomDistance());
    const float maxDistance = std::max(settings_.maxHeight / sin_, minDistance);
    whole_ = false;
    distance_ = minDistance;
    if (empty_) return;
    // A cell reaches half a unit past its grid point along x and z, so this much along a turned axis.
    const float alongHalf = 0.5f * (std::abs(along_.x) + std::abs(along_.z));
    const float sideHalf = 0.5f * (std::abs(side_.x) + std::abs(side_.z));
    for (const platform::Vec2 cell : cells) {
        const Spot at = GroundSpot({cell.x, 0.0f, cell.y});
        cells_.push_back(at);
        parts_.push_back({at.a - alongHalf, at.a + alongHalf, at.b - sideHalf, at.b + sideHalf});
    }
    // The outline runs through the outer blocks' middles, or half a block outside a side that a capture
    // cut (its blocks are gone): the characters stand on it, so it is framed too.
    for (const platform::Vec2 point : outline) {
        const Spot at = GroundSpot({point.x, 0.0f, point.y});
        parts_.push_back({at.a, at.a, at.b, at.b});
    }
    SetBands();
    board_ = {INFINITY, -INFINITY, INFINITY, -INFINITY};
    for (const Extent& part : parts_)
        board_ = {std::min(board_.a0, part.a0), std::max(board_.a1, part.a1), std::min(board_.b0, part.b0),
                  std::max(board_.b1, part.b1)};
    const float whole = std::max(WholeDistance(), minDistance);
    if (whole <= maxDistance && ShareAt(EyeAt(WholeSpot(whole), whole)) >= settings_.boardShare) {
        whole_ = true;
        distance_ = whole;
        return;
    }
    distance_ = FollowDistance(minDistance, std::min(whole, maxDistance));
}

// The nearest the camera may come: from there a target standing on the board's far side, that side on the
// sky band, keeps its head inside the top margin.
float BoardFraming::HeadRoomDistance() const {
    constexpr float r = CharacterBox::kHalfWidth;
    constexpr float h = CharacterBox::kHeight;
    const float top = RowOffset(1.0f - 2.0f * settings_.edgeMargin, h, 0.0f);  // the head's part, any distance
    const float perDistance = RowOffset(1.0f - 2.0f * settings_.edgeMargin, 0.0f, 1.0f) - skyRow_;
    return perDistance > 0.0f ? (r - top) / perDistance : 0.0f;
}

// Distances from the farthest (no farther than the whole board's) in to the nearest, and the one where the
// board fills the screen (FillDistance). From each, the camera follows the target over a spread of the
// board's cells; the share of the screen the board covers there, taken at its low end (a fifth of the
// spots do worse), rates the distance. The first that reaches followShare wins, so that the camera closes
// in no further than it has to; else the best rated, the farthest of equals. A distance's spots are
// rated only as far as it takes to tell whether its low end is under a bound.
float BoardFraming::FollowDistance(const float nearest, const float farthest) const {
    std::vector<float> distances;
    for (int i = 0; i < kFollowDistances; ++i)
        distances.push_back(farthest * std::pow(nearest / farthest, static_cast<float>(i) / (kFollowDistances - 1)));
    distances.push_back(std::clamp(FillDistance(), nearest, farthest));
    std::sort(distances.begin(), distances.end(), std::greater<>());
    // The fill distance often comes out at the nearest one: rated once, it cannot rate better twice.
    distances.erase(std::unique(distances.begin(), distances.end()), distances.end());
    std::vector<Rating> ratings(distances.size());
    for (std::size_t i = 0; i < distances.size(); ++i) ratings[i].distance = distances[i];
    for (Rating& rating : ratings)
        if (!LowBelow(rating, settings_.followShare)) return rating.distance;
    // None reaches it. A nearer distance mostly rates better: from the nearest out, a farther one takes
    // over where it rates no worse.
    std::size_t best = ratings.size() - 1;
    float bestLow = Low(ratings[best]);
    for (std::size_t i = best; i-- > 0;)
        if (!LowBelow(ratings[i], bestLow)) {
            best = i;
            bestLow = Low(ratings[i]);
        }
    return ratings[best].distance;
}

std::size_t BoardFraming::Targets() const {
    const std::size_t stride = TargetStride();
    return (cells_.size() + stride - 1) / stride;
}

std::size_t BoardFraming::TargetStride() const { return std::max<std::size_t>(1, cells_.size() / kTargetSamples); }

void BoardFraming::RateNext(Rating& rating) const {
    const float distance = rating.distance;
    const Spot spot = FramedSpot(cells_[rating.shares.size() * TargetStride()], distance);
    const auto same = std::find_if(rating.rated.begin(), rating.rated.end(),
                                   [&](const auto& r) { return r.first.a == spot.a && r.first.b == spot.b; });
    rating.shares.push_back(same != rating.rated.end()
                                ? same->second
                                : rating.rated.emplace_back(spot, ShareAt(EyeAt(spot, distance))).second);
}

// The low end is the share a fifth of the spots come under: it is under the bound once more than that
// many are, and not once the rest are not.
bool BoardFraming::LowBelow(Rating& rating, const float bound) const {
    const std::size_t targets = Targets();
    const std::size_t low = targets / 5;
    std::size_t below = static_cast<std::size_t>(
        std::count_if(rating.shares.begin(), rating.shares.end(), [&](const float share) { return share < bound; }));
    while (below <= low && rating.shares.size() - below < targets - low) {
        RateNext(rating);
        below += rating.shares.back() < bound;
    }
    return below > low;
}

float BoardFraming::Low(Rating& rating) const {
    while (rating.shares.size() < Targets()) RateNext(rating);
    std::vector<float> shares = rating.shares;
    const auto low = shares.begin() + static_cast<std::ptrdiff_t>(shares.size() / 5);
    std::nth_element(shares.begin(), low, shares.end());
    return *low;
}

float BoardFraming::Height() const { return distance_ * sin_; }

// The least distance at which the board lies between the sky band and the bottom margin, its far side on
// the band, and its near side (the widest on the screen) within the side margins.
float BoardFraming::WholeDistance() const {
    const float depth = board_.a1 - board_.a0;
    const float width = board_.b1 - board_.b0;
    const float fitWidth = (width / columns_ + depth * cos_) / (1.0f + skyRow_ * cos_);
    return std::max(depth / (skyRow_ - marginRow_), fitWidth);
}

// Closing in: the distance at which the board's width fills the screen's bottom row within the side
// margins, or its depth the rows from the sky band to the bottom margin, whichever is closer.
float BoardFraming::FillDistance() const {
    const float depth = board_.a1 - board_.a0;
    const float width = board_.b1 - board_.b0;
    const float fitWidth = width / (columns_ * (1.0f + bottomRow_ * cos_));
    return std::min(depth / (skyRow_ - marginRow_), fitWidth);
}

BoardFraming::Spot BoardFraming::WholeSpot(const float distance) const {
    return {board_.a1 - skyRow_ * distance, (board_.b0 + board_.b1) * 0.5f};
}

// The middle of the board around the target: its blocks weighed by their nearness to the target on the
// scale of the view (half its width). On open ground that is the target itself; near a side or a notch it
// leans toward where the board is, and it moves smoothly as the target does.
BoardFraming::Spot BoardFraming::LocalMiddle(const Spot& target, const float distance) const {
    // The ground axes are the grid's turned about the vertical: a distance is the same in either.
    const platform::Vec3 at = along_ * target.a + side_ * target.b;
    const std::optional<platform::Vec2> middle = cover_.MiddleNear({at.x, at.z}, distance * tanV_ * aspect_);
    return middle ? GroundSpot({middle->x, 0.0f, middle->y}) : target;
}

// The board's middle around the target in the middle of the screen, unless that shows ground beyond the
// board's near side at the bottom, beyond a side at the middle row (where the board reaches that far), or
// sky above the band over the part of the board in sight.
BoardFraming::Spot BoardFraming::FollowSpot(const Spot& target, const float distance, float& farSide) const {
    const Spot middle = LocalMiddle(target, distance);
    Spot spot;
    const float half = distance * tanV_ * aspect_;
    const float left = board_.b0 + half;
    const float right = board_.b1 - half;
    spot.b = left > right ? (board_.b0 + board_.b1) * 0.5f : std::clamp(middle.b, left, right);
    const float nearest = board_.a0 - bottomRow_ * distance;
    farSide = FarSideInSight(spot.b, distance);
    const float farthest = farSide - skyRow_ * distance;
    spot.a = nearest > farthest ? farthest : std::clamp(middle.a, nearest, farthest);
    return spot;
}

// The parts by their far end, farthest first; the parts that share one, by their spans across, those that
// touch or overlap merged. A part that is not finite holds no far side.
void BoardFraming::SetBands() {
    std::vector<Extent> sorted;
    sorted.reserve(parts_.size());
    for (const Extent& part : parts_)
        if (std::isfinite(part.a1) && std::isfinite(part.b0) && std::isfinite(part.b1)) sorted.push_back(part);
    std::sort(sorted.begin(), sorted.end(),
              [](const Extent& x, const Extent& y) { return x.a1 != y.a1 ? x.a1 > y.a1 : x.b0 < y.b0; });
    bands_.clear();
    spans_.clear();
    for (const Extent& part : sorted) {
        if (bands_.empty() || bands_.back().a1 != part.a1) {
            bands_.push_back({part.a1, static_cast<std::uint32_t>(spans_.size()), 0});
        } else if (part.b0 <= spans_.back().b1) {
            spans_.back().b1 = std::max(spans_.back().b1, part.b1);
            continue;
        }
        spans_.push_back({part.b0, part.b1});
        bands_.back().last = static_cast<std::uint32_t>(spans_.size());
    }
}

// The far side of the board in the columns the sky band's row shows around b. A part counts less the
// farther it is past the start of a ramp before the edge of those columns (by the ramp's slope), so that
// the far side comes down smoothly as the view moves off a tall part of the board and has come down the
// board's whole depth by the time that part leaves the screen: the camera keeps up, and no band of sky
// opens in between.
float BoardFraming::FarSideInSight(const float b, const float distance) const {
    const float reach = distance * (1.0f + skyRow_ * cos_) * tanV_ * aspect_;
    const float depth = board_.a1 - board_.a0;
    const float slope = std::max(kFarSlope, depth / reach);
    const float ramp = depth / slope;
    const auto counts = [&](const float a1, const float away) {
        return a1 - slope * std::max(0.0f, away - (reach - ramp));
    };
    // A part counts at most its own far end, and of the parts that share one, the nearest across counts
    // most: taken band by band, farthest first, the bands past the first that falls short of the best so
    // far cannot change it. Only a best of zero (which a part could equal as -0 or +0) needs every part,
    // taken in order, for the same bits.
    float far = -INFINITY;
    for (const Band& band : bands_) {
        if (band.a1 < far) break;
        const auto first = spans_.begin() + band.first;
        const auto last = spans_.begin() + band.last;
        const auto at = std::lower_bound(first, last, b, [](const Span& span, const float x) { return span.b1 < x; });
        float away = INFINITY;
        if (at != last) away = at->b0 <= b ? 0.0f : at->b0 - b;
        if (at != first) away = std::min(away, b - (at - 1)->b1);
        far = std::max(far, counts(band.a1, away));
    }
    if (far != 0.0f) return far;
    far = -INFINITY;
    for (const Extent& part : parts_) far = std::max(far, counts(part.a1, std::max({0.0f, part.b0 - b, b - part.b1})));
    return far;
}

// The target's box from the bottom margin to the top one and between the side margins.
BoardFraming::Spot BoardFraming::KeepTarget(Spot spot, const Spot& target, const float distance) const {
    constexpr float r = CharacterBox::kHalfWidth;
    constexpr float h = CharacterBox::kHeight;
    const float margin = settings_.edgeMargin;
    const float highest = target.a - r - marginRow_ * distance;
    const float lowest = target.a + r - RowOffset(1.0f - 2.0f * margin, h, distance);
    spot.a = lowest <= highest ? std::clamp(spot.a, lowest, highest) : (lowest + highest) * 0.5f;
    const float reach = (1.0f - 2.0f * margin) * tanV_ * aspect_ * Depth(target.a - r - spot.a, h, distance);
    const float left = target.b + r - reach;
    const float right = target.b - r + reach;
    spot.b = left <= right ? std::clamp(spot.b, left, right) : target.b;
    return spot;
}

BoardFraming::Spot BoardFraming::GroundSpot(const platform::Vec3& point) const {
    return {Dot(point, along_), Dot(point, side_)};
}

platform::Vec3 BoardFraming::EyeAt(const Spot& spot, const float distance) const {
    return along_ * spot.a + side_ * spot.b + platform::Vec3{0.0f, planeY_, 0.0f} - forward_ * distance;
}

platform::Vec3 BoardFraming::Goal(const platform::Vec3& target) const {
    const Spot at = GroundSpot(target);
    return EyeAt(FramedSpot(at, distance_), distance_);
}

// The target kept inside the margins has the last word; where that moved the view sideways, the far side
// in sight is looked for again, since what the sky band holds may have left the view.
BoardFraming::Spot BoardFraming::FramedSpot(const Spot& target, const float distance) const {
    if (empty_) return KeepTarget(target, target, distance);
    if (whole_) return KeepTarget(WholeSpot(distance), target, distance);
    float farSide = 0.0f;
    const Spot followed = FollowSpot(target, distance, farSide);
    Spot spot = KeepTarget(followed, target, distance);
    // Keeping the target in mostly leaves the view where it was across: the far side found there holds.
    if (spot.b != followed.b || std::signbit(spot.b) != std::signbit(followed.b))
        farSide = FarSideInSight(spot.b, distance);
    spot.a = std::min(spot.a, farSide - skyRow_ * distance);
    return KeepTarget(spot, target, distance);
}

float BoardFraming::ShareAt(const platform::Vec3& eye) const {
    // The share needs the view's axes alone, not its matrix.
    platform::CameraView view;
    view.eye = eye;
    view.right = right_;
    view.up = up_;
    view.forward = forward_;
    view.tanHalfFov = tanV_;
    view.aspect = aspect_;
    return cover_.Share(view, planeY_);
}
