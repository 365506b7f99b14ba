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

// The part of the polygon on the inner side of one screen edge (axis 0: x, 1: y; keep >= or <= bound).
Polygon ClipBy(const Polygon& in, const int axis, const float bound, const bool keepAbove) {
    const auto inside = [&](const Vec2 p) { return keepAbove ? (axis ? p.y : p.x) >= bound : (axis ? p.y : p.x) <= bound; };
    Polygon out;
    for (int i = 0; i < in.count; ++i) {
        const Vec2 a = in.at[i];
        const Vec2 b = in.at[(i + 1) % in.count];
        const bool aIn = inside(a);
        if (aIn) out.at[out.count++] = a;
        if (aIn == inside(b)) continue;
        const float from = axis ? a.y : a.x;
        const float to = axis ? b.y : b.x;
        const Vec2 cut = a + (b - a) * ((bound - from) / (to - from));
        if (out.count < static_cast<int>(out.at.size())) out.at[out.count++] = cut;
    }
    return out;
}

Polygon ClipToScreen(Polygon p) {
    for (int edge = 0; edge < 4 && p.count > 0; ++edge) p = ClipBy(p, edge / 2, edge % 2 ? 1.0f : 0.0f, edge % 2 == 0);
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

// Measure's sum, block by block in the same order with the same operations (CameraView::ToViewport's and
// Area's, in their order), so the same to the bit. A batch of blocks at a time is projected, tested and
// measured in plain loops over arrays, without a branch, that the compiler runs several blocks at once;
// only a block across an edge of the screen is clipped, one by one. A block whose corners all lie past one
// edge by a margin far beyond the rounding of the clipping's cut points (a few units in the last place of
// the largest coordinate) adds nothing, and is not clipped.
float BoardProjection::Share(const platform::CameraView& view, const std::span<const Vec2> cells, const float planeY) {
    constexpr std::size_t kBatch = 64;
    constexpr std::array<Vec2, 4> kCorners{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
    const platform::Vec3 eye = view.eye;
    const platform::Vec3 f = view.forward;
    const platform::Vec3 r = view.right;
    const platform::Vec3 u = view.up;
    const float dy = planeY - eye.y;
    std::array<std::array<float, kBatch>, 4> xs, ys;
    std::array<int, kBatch> behind;  // a corner at or behind the eye's plane
    std::array<int, kBatch> inside;  // every corner on the screen
    std::array<int, kBatch> off;     // every corner clearly past one edge
    std::array<float, kBatch> area;  // of the whole quad
    std::array<float, kBatch> loX, hiX, loY, hiY, largest;
    double share = 0.0;
    for (std::size_t first = 0; first < cells.size(); first += kBatch) {
        const std::size_t count = std::min(kBatch, cells.size() - first);
        const Vec2* const batch = cells.data() + first;
        behind.fill(0);
        inside.fill(1);
        loX.fill(INFINITY);
        hiX.fill(-INFINITY);
        loY.fill(INFINITY);
        hiY.fill(-INFINITY);
        largest.fill(1.0f);
        for (int c = 0; c < 4; ++c) {
            for (std::size_t i = 0; i < count; ++i) {
                const float dx = (batch[i].x + kCorners[c].x) - eye.x;
                const float dz = (batch[i].y + kCorners[c].y) - eye.z;
                const float depth = dx * f.x + dy * f.y + dz * f.z;
                const float scale = 0.5f / (depth * view.tanHalfFov);
                const float x = 0.5f + (dx * r.x + dy * r.y + dz * r.z) * scale / view.aspect;
                const float y = 0.5f + (dx * u.x + dy * u.y + dz * u.z) * scale;
                behind[i] |= static_cast<int>(!(depth > 1e-4f));
                inside[i] &= static_cast<int>(x >= 0.0f) & static_cast<int>(x <= 1.0f) & static_cast<int>(y >= 0.0f) &
                             static_cast<int>(y <= 1.0f);
                loX[i] = std::min(loX[i], x);
                hiX[i] = std::max(hiX[i], x);
                loY[i] = std::min(loY[i], y);
                hiY[i] = std::max(hiY[i], y);
                largest[i] = std::max({largest[i], std::abs(x), std::abs(y)});
                xs[c][i] = x;
                ys[c][i] = y;
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            const float margin = 1e-3f * largest[i];
            off[i] = static_cast<int>(hiX[i] < -margin) | static_cast<int>(loX[i] > 1.0f + margin) |
                     static_cast<int>(hiY[i] < -margin) | static_cast<int>(loY[i] > 1.0f + margin);
            area[i] = 0.0f;
        }
        for (int c = 0; c < 4; ++c) {
            const int n = (c + 1) % 4;
            for (std::size_t i = 0; i < count; ++i) area[i] += xs[c][i] * ys[n][i] - xs[n][i] * ys[c][i];
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (behind[i] || off[i]) continue;
            if (inside[i]) {
                share += std::abs(area[i]) * 0.5f;
                continue;
            }
            Polygon quad;
            for (int c = 0; c < 4; ++c) quad.at[quad.count++] = {xs[c][i], ys[c][i]};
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
