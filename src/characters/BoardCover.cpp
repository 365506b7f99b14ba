#include "characters/BoardCover.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/render/CameraView.h"

namespace {

constexpr int kFarthest = 1 << 20;  // grid steps from the first block that a block may lie, at most
constexpr float kReach = 10.0f;       // scales past which a weight (below e^-50) is left out

// A convex polygon on the board's plane, relative to the eye: the rectangle cut by the screen's edges.
struct Polygon {
    std::array<platform::Vec2, 8> at;
    int count = 0;
};

// The part of the polygon where a·p + c >= 0.
void Cut(Polygon& p, const platform::Vec2 a, const float c) {
    const auto side = [&](const platform::Vec2 q) { return a.x * q.x + a.y * q.y + c; };
    Polygon out;
    for (int i = 0; i < p.count; ++i) {
        const platform::Vec2 from = p.at[i];
        const platform::Vec2 to = p.at[i + 1 < p.count ? i + 1 : 0];
        const float sFrom = side(from);
        const float sTo = side(to);
        if (sFrom >= 0.0f && out.count < static_cast<int>(out.at.size())) out.at[out.count++] = from;
        if ((sFrom >= 0.0f) != (sTo >= 0.0f) && out.count < static_cast<int>(out.at.size()))
            out.at[out.count++] = from + (to - from) * (sFrom / (sFrom - sTo));
    }
    p = out;
}

}  // namespace

void BoardCover::Set(const std::span<const platform::Vec2> cells) {
    rects_.clear();
    std::vector<std::pair<int, int>> at;  // (z, x) grid steps from the origin
    at.reserve(cells.size());
    for (const platform::Vec2 cell : cells) {
        if (!std::isfinite(cell.x) || !std::isfinite(cell.y)) continue;
        if (at.empty()) origin_ = cell;
        const float x = std::round(cell.x - origin_.x);
        const float z = std::round(cell.y - origin_.y);
        if (std::abs(x) <= kFarthest && std::abs(z) <= kFarthest) at.emplace_back(static_cast<int>(z), static_cast<int>(x));
    }
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    // Row by row, runs of neighbouring blocks; a run the row below ended with the same run grows upward.
    std::vector<std::size_t> open, next;  // the rectangles the last row ended, by x
    for (std::size_t i = 0; i < at.size();) {
        const int z = at[i].first;
        const bool above = !open.empty() && rects_[open.front()].z1 == z - 1;
        std::size_t o = 0;
        next.clear();
        while (i < at.size() && at[i].first == z) {
            const int x0 = at[i].second;
            int x1 = x0;
            for (++i; i < at.size() && at[i].first == z && at[i].second == x1 + 1; ++i) ++x1;
            while (above && o < open.size() && rects_[open[o]].x0 < x0) ++o;
            if (above && o < open.size() && rects_[open[o]].x0 == x0 && rects_[open[o]].x1 == x1) {
                rects_[open[o]].z1 = z;
                next.push_back(open[o]);
            } else {
                rects_.push_back({x0, x1, z, z});
                next.push_back(rects_.size() - 1);
            }
        }
        std::swap(open, next);
    }
    if (rects_.empty()) return;
    minX_ = minZ_ = kFarthest;
    maxX_ = maxZ_ = -kFarthest;
    for (const Rect& r : rects_) {
        minX_ = std::min(minX_, r.x0);
        maxX_ = std::max(maxX_, r.x1);
        minZ_ = std::min(minZ_, r.z0);
        maxZ_ = std::max(maxZ_, r.z1);
    }
}

// Each rectangle cut to the part of the plane the screen shows (the four planes through the eye and the
// screen's edges meet the board's plane in four lines), then projected: its area on the screen is that
// of the blocks in it, as each was seen on its own.
float BoardCover::Share(const platform::CameraView& view, const float planeY) const {
    const platform::Vec3& f = view.forward;
    const float dy = planeY - view.eye.y;
    const float wide = view.tanHalfFov * view.aspect;
    const platform::Vec3 inward[4] = {view.right + f * wide, f * wide - view.right, view.up + f * view.tanHalfFov,
                                      f * view.tanHalfFov - view.up};
    const auto project = [&](const platform::Vec2 d) {  // CameraView::ToViewport, less its offset
        const float depth = d.x * f.x + dy * f.y + d.y * f.z;
        const float scale = 0.5f / (depth * view.tanHalfFov);
        return platform::Vec2{(d.x * view.right.x + dy * view.right.y + d.y * view.right.z) * scale / view.aspect,
                              (d.x * view.up.x + dy * view.up.y + d.y * view.up.z) * scale};
    };
    double share = 0.0;
    for (const Rect& r : rects_) {
        const float x0 = origin_.x + static_cast<float>(r.x0) - 0.5f - view.eye.x;
        const float x1 = origin_.x + static_cast<float>(r.x1) + 0.5f - view.eye.x;
        const float z0 = origin_.y + static_cast<float>(r.z0) - 0.5f - view.eye.z;
        const float z1 = origin_.y + static_cast<float>(r.z1) + 0.5f - view.eye.z;
        // Each edge's side is linear over the rectangle: its corners bound it. Most rectangles lie inside
        // an edge (no cut) or wholly past one (nothing seen).
        bool cut[4];
        bool past = false;
        for (int e = 0; e < 4; ++e) {
            const platform::Vec3& n = inward[e];
            const float lo = n.y * dy + std::min(n.x * x0, n.x * x1) + std::min(n.z * z0, n.z * z1);
            const float hi = n.y * dy + std::max(n.x * x0, n.x * x1) + std::max(n.z * z0, n.z * z1);
            past = past || hi < 0.0f;
            cut[e] = lo < 0.0f;
        }
        if (past) continue;
        Polygon p;
        p.at[0] = {x0, z0};
        p.at[1] = {x1, z0};
        p.at[2] = {x1, z1};
        p.at[3] = {x0, z1};
        p.count = 4;
        for (int e = 0; e < 4 && p.count >= 3; ++e)
            if (cut[e]) Cut(p, {inward[e].x, inward[e].z}, inward[e].y * dy);
        if (p.count < 3) continue;
        float twice = 0.0f;
        platform::Vec2 a = project(p.at[p.count - 1]);
        for (int i = 0; i < p.count; ++i) {
            const platform::Vec2 b = project(p.at[i]);
            twice += a.x * b.y - b.x * a.y;
            a = b;
        }
        share += std::abs(twice) * 0.5f;
    }
    return static_cast<float>(std::min(share, 1.0));
}

std::optional<platform::Vec2> BoardCover::MiddleNear(const platform::Vec2 near, const float scale) const {
    if (rects_.empty() || !(scale > 0.0f) || !std::isfinite(near.x) || !std::isfinite(near.y)) return std::nullopt;
    const float reach = kReach * scale;
    const auto lines = [&](const float from, const int lo, const int hi) {
        return std::pair{static_cast<int>(std::max(static_cast<float>(lo), std::floor(from - reach))),
                         static_cast<int>(std::min(static_cast<float>(hi), std::ceil(from + reach)))};
    };
    const auto [x0, x1] = lines(near.x - origin_.x, minX_, maxX_);
    const auto [z0, z1] = lines(near.y - origin_.y, minZ_, maxZ_);
    if (x0 > x1 || z0 > z1) return std::nullopt;
    Weigh(columns_, origin_.x, near.x, scale, x0, x1);
    Weigh(rows_, origin_.y, near.y, scale, z0, z1);
    // Over a rectangle the weights are a column's times a row's: its sums are the products of theirs.
    const auto sum = [](const Axis& axis, const int lo, const int hi) {
        return std::pair{axis.weight[hi + 1 - axis.first] - axis.weight[lo - axis.first],
                         axis.moment[hi + 1 - axis.first] - axis.moment[lo - axis.first]};
    };
    double weight = 0.0, x = 0.0, z = 0.0;
    for (const Rect& r : rects_) {
        const int a0 = std::max(r.x0, x0), a1 = std::min(r.x1, x1);
        const int b0 = std::max(r.z0, z0), b1 = std::min(r.z1, z1);
        if (a0 > a1 || b0 > b1) continue;
        const auto [columnWeight, columnMoment] = sum(columns_, a0, a1);
        const auto [rowWeight, rowMoment] = sum(rows_, b0, b1);
        weight += columnWeight * rowWeight;
        x += columnMoment * rowWeight;
        z += columnWeight * rowMoment;
    }
    if (!(weight > 1e-9)) return std::nullopt;
    return platform::Vec2{static_cast<float>(x / weight), static_cast<float>(z / weight)};
}

// The weights exp(-d² / (2 scale²)) of the lines lo..hi, one after the other by their ratios (each the
// last one's times a factor that itself grows by a constant, kept while the scale is), so two or three
// exponentials an axis. On a scale under a unit, with a few lines in reach, each is taken on its own.
void BoardCover::Weigh(Axis& axis, const float origin, const float near, const float scale, const int lo,
                       const int hi) const {
    if (axis.origin == origin && axis.near == near && axis.scale == scale && axis.first == lo && axis.last == hi)
        return;
    const bool sameScale = axis.scale == scale;
    axis.origin = origin;
    axis.near = near;
    axis.scale = scale;
    axis.last = hi;
    const std::size_t count = static_cast<std::size_t>(hi - lo + 1);
    axis.first = lo;
    axis.weight.resize(count + 1);
    axis.moment.resize(count + 1);
    const double k = -0.5 / (static_cast<double>(scale) * scale);
    const double first = static_cast<double>(origin) + lo;
    const double d = first - near;
    double g = std::exp(k * d * d);
    double ratio = std::exp(k * (2.0 * d + 1.0));
    if (!sameScale) axis.growth = std::exp(2.0 * k);
    const double growth = axis.growth;
    const bool apart = scale < 1.0f;
    double weight = 0.0, moment = 0.0;
    axis.weight[0] = axis.moment[0] = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double line = first + static_cast<double>(i);
        if (apart) g = std::exp(k * (line - near) * (line - near));
        weight += g;
        moment += g * line;
        axis.weight[i + 1] = weight;
        axis.moment[i + 1] = moment;
        g *= ratio;
        ratio *= growth;
    }
}
