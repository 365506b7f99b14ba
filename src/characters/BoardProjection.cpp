/*
 * Turns a board's unit squares into screen polygons and measures how much of the screen they fill,
 * how high they reach and whether all of them fit. Measure projects each square's four corners,
 * clips the polygon against the four screen edges in turn where it sticks out, and adds up the
 * areas that remain. Outline points change only the highest point and the fit, not the area. The
 * other functions sample a ring into such points and test single points against the edges.
 */
#include "characters/BoardProjection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/render/CameraView.h"

namespace {

using platform::Vec2;

// A convex polygon of up to 4 + 4 corners: a block's quad clipped by the screen's four edges.
struct Polygon {
    std::array<Vec2, 8> at;
    int count = 0;
};

// Which side of one screen edge a point is on (axis 0: x, 1: y; inside at >= or <= bound).
template <int kAxis>
float Along(const Vec2 p) {
    return kAxis ? p.y : p.x;
}
template <int kAxis, bool kKeepAbove>
bool Inside(const Vec2 p, const float bound) {
    return kKeepAbove ? Along<kAxis>(p) >= bound : Along<kAxis>(p) <= bound;
}

// The part of the polygon on the inner side of one screen edge. Where every corner is inside, that is
// the polygon as it was: it is left alone.
template <int kAxis, bool kKeepAbove>
void ClipBy(Polygon& p, const float bound) {
    // An already emptied polygon also returns here, since all_of is true for an empty range.
    if (std::all_of(p.at.begin(), p.at.begin() + p.count, [&](const Vec2 q) { return Inside<kAxis, kKeepAbove>(q, bound); }))
        return;
    Polygon out;
    for (int i = 0; i < p.count; ++i) {
        const Vec2 a = p.at[i];
        const Vec2 b = p.at[i + 1 < p.count ? i + 1 : 0];
        const bool aIn = Inside<kAxis, kKeepAbove>(a, bound);
        if (aIn) out.at[out.count++] = a;
        // Past this check one end is inside and the other is not, so the two coordinates differ
        // and the division below cannot be by zero.
        if (aIn == Inside<kAxis, kKeepAbove>(b, bound)) continue;
        // With a.x = -0.5, b.x = 1.5 and bound 0 the factor is 0.5 / 2 = 0.25, which puts the cut
        // at x = 0.
        const Vec2 cut = a + (b - a) * ((bound - Along<kAxis>(a)) / (Along<kAxis>(b) - Along<kAxis>(a)));
        if (out.count < static_cast<int>(out.at.size())) out.at[out.count++] = cut;
    }
    p = out;
}

Polygon ClipToScreen(Polygon p) {
    ClipBy<0, true>(p, 0.0f);
    ClipBy<0, false>(p, 1.0f);
    ClipBy<1, true>(p, 0.0f);
    ClipBy<1, false>(p, 1.0f);
    return p;
}

// Shoelace sum over the corners in ring order; the absolute value makes the winding irrelevant,
// and an empty polygon gives 0.
float Area(const Polygon& p) {
    float twice = 0.0f;
    for (int i = 0; i < p.count; ++i) {
        const Vec2 a = p.at[i];
        const Vec2 b = p.at[(i + 1) % p.count];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

}  // namespace

BoardOnScreen BoardProjection::Measure(const platform::CameraView& view, const std::span<const Vec2> cells,
                                       const std::span<const Vec2> outline, const float planeY) {
    BoardOnScreen out;
    double share = 0.0;
    for (const Vec2 cell : cells) {
        Polygon quad;
        bool inFront = true;
        // The corners go round the square; clipping and the area sum both need neighbours in the
        // array to share an edge.
        constexpr std::array<Vec2, 4> kCorners{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
        for (const Vec2 corner : kCorners) {
            const std::optional<Vec2> p = view.ToViewport({cell.x + corner.x, planeY, cell.y + corner.y});
            if (!p) {
                inFront = false;
                break;
            }
            quad.at[quad.count++] = *p;
        }
        // A block at or behind the eye's plane is off the screen of a camera that looks down at the board.
        if (!inFront) {
            out.whole = false;
            continue;
        }
        const bool inside = std::all_of(quad.at.begin(), quad.at.begin() + quad.count, [](const Vec2 p) {
            return p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f;
        });
        if (!inside) out.whole = false;
        const Polygon seen = inside ? quad : ClipToScreen(quad);
        if (seen.count == 0) continue;
        share += Area(seen);
        // Taken from the clipped corners, so a block reaching past the upper edge counts as 1 at
        // most.
        for (int i = 0; i < seen.count; ++i) out.top = std::max(out.top, seen.at[i].y);
    }
    for (const Vec2 point : outline) {
        const std::optional<Vec2> p = view.ToViewport({point.x, planeY, point.y});
        const bool inside = p && p->x >= 0.0f && p->x <= 1.0f && p->y >= 0.0f && p->y <= 1.0f;
        if (!inside) out.whole = false;
        // A point above the screen counts as the top edge (y = 1.3 gives 1), while one off to a
        // side or below the screen leaves the top as it is.
        if (p && p->x >= 0.0f && p->x <= 1.0f && p->y >= 0.0f) out.top = std::max(out.top, std::min(p->y, 1.0f));
    }
    // Rounding, or a cell listed twice, can push the sum past 1.
    out.share = static_cast<float>(std::min(share, 1.0));
    return out;
}

std::vector<Vec2> BoardProjection::OutlineSamples(const std::vector<platform::Vec3>& ring) {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const platform::Vec3 from = ring[i];
        const platform::Vec3 to = ring[(i + 1) % ring.size()];
        const float length = platform::Distance(from, to);
        // A length of 2.5 gives 3 steps, at 0, 1/3 and 2/3 of the way; the end corner is left to
        // the next segment, which starts on it. A zero length still yields its corner, and a
        // non-finite one is caught before the cast to int, which would be undefined for it.
        const int steps = std::isfinite(length) ? static_cast<int>(std::clamp(std::ceil(length), 1.0f, kMaxOutlineSteps)) : 1;
        for (int k = 0; k < steps; ++k) {
            const platform::Vec3 at = from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps));
            out.push_back({at.x, at.z});
        }
    }
    return out;
}

float BoardProjection::EdgeDistance(const platform::CameraView& view, const std::span<const platform::Vec3> points) {
    // No point can be farther than half the screen from its nearest edge, so 0.5 is a true upper
    // limit and also the answer for no points.
    float least = 0.5f;
    for (const platform::Vec3& point : points) {
        const std::optional<Vec2> p = view.ToViewport(point);
        if (!p) return -1.0f;
        least = std::min({least, p->x, 1.0f - p->x, p->y, 1.0f - p->y});
    }
    return least;
}

bool BoardProjection::OnScreen(const platform::CameraView& view, const platform::Vec3& point) {
    const std::optional<Vec2> p = view.ToViewport(point);
    return p && p->x >= 0.0f && p->x <= 1.0f && p->y >= 0.0f && p->y <= 1.0f;
}
