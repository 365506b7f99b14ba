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
    if (std::all_of(p.at.begin(), p.at.begin() + p.count, [&](const Vec2 q) { return Inside<kAxis, kKeepAbove>(q, bound); }))
        return;
    Polygon out;
    for (int i = 0; i < p.count; ++i) {
        const Vec2 a = p.at[i];
        const Vec2 b = p.at[i + 1 < p.count ? i + 1 : 0];
        const bool aIn = Inside<kAxis, kKeepAbove>(a, bound);
        if (aIn) out.at[out.count++] = a;
        if (aIn == Inside<kAxis, kKeepAbove>(b, bound)) continue;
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
        for (int i = 0; i < seen.count; ++i) out.top = std::max(out.top, seen.at[i].y);
    }
    for (const Vec2 point : outline) {
        const std::optional<Vec2> p = view.ToViewport({point.x, planeY, point.y});
        const bool inside = p && p->x >= 0.0f && p->x <= 1.0f && p->y >= 0.0f && p->y <= 1.0f;
        if (!inside) out.whole = false;
        if (p && p->x >= 0.0f && p->x <= 1.0f && p->y >= 0.0f) out.top = std::max(out.top, std::min(p->y, 1.0f));
    }
    out.share = static_cast<float>(std::min(share, 1.0));
    return out;
}

namespace {

// CameraView::ToViewport's arithmetic, in its order, on a block's corner (a block at x, z); depth is that
// of the point along the view, which is in front of the eye where it exceeds 1e-4.
struct Projector {
    explicit Projector(const platform::CameraView& view, const float planeY)
        : eye(view.eye), f(view.forward), r(view.right), u(view.up), dy(planeY - view.eye.y),
          tanHalfFov(view.tanHalfFov), aspect(view.aspect) {}
    struct Point {
        float x, y, depth;
    };
    Point Corner(const Vec2 cell, const Vec2 corner) const {
        const float dx = (cell.x + corner.x) - eye.x;
        const float dz = (cell.y + corner.y) - eye.z;
        const float depth = dx * f.x + dy * f.y + dz * f.z;
        const float scale = 0.5f / (depth * tanHalfFov);
        return {0.5f + (dx * r.x + dy * r.y + dz * r.z) * scale / aspect, 0.5f + (dx * u.x + dy * u.y + dz * u.z) * scale,
                depth};
    }
    platform::Vec3 eye, f, r, u;
    float dy, tanHalfFov, aspect;
};

constexpr std::array<Vec2, 4> kCorners{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};

}  // namespace

// Measure's sum, block by block in the same order with the same operations (ToViewport's and Area's, in
// their order), so the same to the bit. A batch of blocks at a time is projected, sorted and measured in
// a loop without a branch that the compiler runs several blocks at once; only a block across an edge of
// the screen is projected again and clipped, one by one. A block whose corners all lie past one edge by a
// margin far beyond the rounding of the clipping's cut points (a few units in the last place of the
// largest coordinate) adds nothing, and is not clipped.
float BoardProjection::Share(const platform::CameraView& view, const std::span<const Vec2> cells, const float planeY) {
    constexpr std::size_t kBatch = 64;
    enum : int { kNothing = 0, kWhole = 1, kClipped = 2 };
    const Projector projector(view, planeY);
    std::array<int, kBatch> kind;
    std::array<float, kBatch> area;  // of the whole quad
    double share = 0.0;
    for (std::size_t first = 0; first < cells.size(); first += kBatch) {
        const std::size_t count = std::min(kBatch, cells.size() - first);
        const Vec2* const batch = cells.data() + first;
        for (std::size_t i = 0; i < count; ++i) {
            const Projector::Point p[4] = {projector.Corner(batch[i], kCorners[0]), projector.Corner(batch[i], kCorners[1]),
                                           projector.Corner(batch[i], kCorners[2]), projector.Corner(batch[i], kCorners[3])};
            // Bitwise, not short-circuit, and unrolled: no branch in the loop.
            const auto in = [](const Projector::Point& q) {
                return static_cast<int>(q.x >= 0.0f) & static_cast<int>(q.x <= 1.0f) & static_cast<int>(q.y >= 0.0f) &
                       static_cast<int>(q.y <= 1.0f);
            };
            const auto front = [](const Projector::Point& q) { return static_cast<int>(q.depth > 1e-4f); };
            const auto big = [](const Projector::Point& q) { return std::max(std::abs(q.x), std::abs(q.y)); };
            const auto cross = [](const Projector::Point& a, const Projector::Point& b) { return a.x * b.y - b.x * a.y; };
            const int behind = 1 ^ (front(p[0]) & front(p[1]) & front(p[2]) & front(p[3]));
            const int inside = in(p[0]) & in(p[1]) & in(p[2]) & in(p[3]);
            const float loX = std::min(std::min(p[0].x, p[1].x), std::min(p[2].x, p[3].x));
            const float hiX = std::max(std::max(p[0].x, p[1].x), std::max(p[2].x, p[3].x));
            const float loY = std::min(std::min(p[0].y, p[1].y), std::min(p[2].y, p[3].y));
            const float hiY = std::max(std::max(p[0].y, p[1].y), std::max(p[2].y, p[3].y));
            const float largest = std::max(std::max(1.0f, std::max(big(p[0]), big(p[1]))), std::max(big(p[2]), big(p[3])));
            float twice = 0.0f;
            twice += cross(p[0], p[1]);
            twice += cross(p[1], p[2]);
            twice += cross(p[2], p[3]);
            twice += cross(p[3], p[0]);
            const float margin = 1e-3f * largest;
            const int off = static_cast<int>(hiX < -margin) | static_cast<int>(loX > 1.0f + margin) |
                            static_cast<int>(hiY < -margin) | static_cast<int>(loY > 1.0f + margin);
            kind[i] = (1 ^ (behind | off)) * (kClipped - inside);  // kNothing, else kWhole or kClipped
            area[i] = std::abs(twice) * 0.5f;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (kind[i] == kWhole) share += area[i];
            if (kind[i] != kClipped) continue;
            Polygon quad;
            for (const Vec2 corner : kCorners) {
                const Projector::Point p = projector.Corner(batch[i], corner);
                quad.at[quad.count++] = {p.x, p.y};
            }
            const Polygon seen = ClipToScreen(quad);
            if (seen.count > 0) share += Area(seen);
        }
    }
    return static_cast<float>(std::min(share, 1.0));
}

std::vector<Vec2> BoardProjection::OutlineSamples(const std::vector<platform::Vec3>& ring) {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const platform::Vec3 from = ring[i];
        const platform::Vec3 to = ring[(i + 1) % ring.size()];
        const float length = platform::Distance(from, to);
        const int steps = std::isfinite(length) ? static_cast<int>(std::clamp(std::ceil(length), 1.0f, kMaxOutlineSteps)) : 1;
        for (int k = 0; k < steps; ++k) {
            const platform::Vec3 at = from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps));
            out.push_back({at.x, at.z});
        }
    }
    return out;
}

float BoardProjection::EdgeDistance(const platform::CameraView& view, const std::span<const platform::Vec3> points) {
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
