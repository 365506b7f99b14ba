#include "capture/MathUtility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

using platform::Vec3;

int MathUtility::ClampListIndex(const int index, const int listSize) {
    return ((index % listSize) + listSize) % listSize;
}

namespace {

constexpr int kSamples = 1001;  // t = 0, 0.001, ... summed in float32 while below 1

// The sample parameters, each clamped to 0..1 as the walk would; made once.
const std::array<float, kSamples>& SampleTs() {
    static const std::array<float, kSamples> ts = [] {
        std::array<float, kSamples> out{};
        int i = 0;
        for (float t = 0.0f; t < 1.0f && i < kSamples; t = t + 0.001f)
            out[static_cast<std::size_t>(i++)] = std::clamp(t, 0.0f, 1.0f);
        return out;
    }();
    return ts;
}

// The samples that can hold the nearest one, [first, last): those whose exact distance, less a margin
// far above the rounding of a sampled point and of its distance, is not above the sampled distance of
// the sample nearest the point's projection. The rest are farther for certain, so the first strict
// minimum lies among these. All of them when the segment has no length or a value is not finite.
template <class DistanceAt>
std::pair<std::size_t, std::size_t> CandidateSamples(const Vec3& start, const Vec3& along, const Vec3& point,
                                                     const DistanceAt& distanceAt) {
    const std::array<float, kSamples>& ts = SampleTs();
    const double ax = along.x, ay = along.y, az = along.z;
    const double px = double(point.x) - start.x, py = double(point.y) - start.y, pz = double(point.z) - start.z;
    const double length2 = ax * ax + ay * ay + az * az;
    const double scale = std::max({std::fabs(double(start.x)), std::fabs(double(start.y)), std::fabs(double(start.z)),
                                   std::fabs(ax), std::fabs(ay), std::fabs(az), std::fabs(double(point.x)),
                                   std::fabs(double(point.y)), std::fabs(double(point.z))});
    const std::size_t all = ts.size();
    if (!(length2 > 1e-12) || !std::isfinite(scale + length2 + px + py + pz)) return {0, all};
    const double t = (px * ax + py * ay + pz * az) / length2;  // the projection, on the whole line
    const double ex = px - t * ax, ey = py - t * ay, ez = pz - t * az;
    const double off2 = ex * ex + ey * ey + ez * ez;  // the point's distance to the line, squared
    const auto nearestSample = std::lower_bound(ts.begin(), ts.end(), static_cast<float>(t));
    std::size_t at = static_cast<std::size_t>(nearestSample - ts.begin());
    if (at == all || (at > 0 && t - ts[at - 1] < ts[at] - t)) --at;
    const double reach = double(distanceAt(at)) + 1e-4 * (1.0 + scale);
    // Samples whose exact distance sqrt(off2 + length2 (ts[i] - t)^2) exceeds reach, widened a little more.
    const double half = std::sqrt(std::max(0.0, reach * reach - off2) / length2) * (1.0 + 1e-6) + 1e-6;
    if (!std::isfinite(half)) return {0, all};
    const auto first = std::lower_bound(ts.begin(), ts.end(), static_cast<float>(t - half));
    const auto last = std::upper_bound(ts.begin(), ts.end(), static_cast<float>(t + half));
    return {static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, first - ts.begin() - 1)),
            std::min(all, static_cast<std::size_t>(last - ts.begin()) + 1)};
}

}  // namespace

// The first strict minimum of the samples' distances: the same point as walking t and keeping every
// strict improvement. Only the samples near the point's projection are measured.
Vec3 MathUtility::GetClosestPointInLine(const Vec3& _lineStart, const Vec3& _lineEnd, const Vec3& _point) {
    const std::array<float, kSamples>& ts = SampleTs();
    const Vec3 along = _lineEnd - _lineStart;
    const auto distanceAt = [&](const std::size_t i) {
        const float dx = _lineStart.x + along.x * ts[i] - _point.x;
        const float dy = _lineStart.y + along.y * ts[i] - _point.y;
        const float dz = _lineStart.z + along.z * ts[i] - _point.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    const auto [first, last] = CandidateSamples(_lineStart, along, _point, distanceAt);
    float bestDistance = 1000.0f;
    std::size_t best = ts.size();
    for (std::size_t i = first; i < last; ++i)
        if (const float distance = distanceAt(i); distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    return best == ts.size() ? _lineStart : _lineStart + along * ts[best];
}

std::shared_ptr<Vertex> MathUtility::ClosestPointTo(const Vec3& _point, const VertexList& _list) {
    std::shared_ptr<Vertex> result = _list.at(0);
    float best = 200.0f;
    for (const auto& v : _list) {
        const float d = platform::Distance(v->position, _point);
        if (d < best) {
            result = v;
            best = d;
        }
    }
    return result;
}

Vec3 MathUtility::ClosestPointTo(const Vec3& _point, const std::vector<Vec3>& _list) {
    Vec3 result = _list.at(0);
    float best = 200.0f;
    for (const Vec3& v : _list) {
        const float d = platform::Distance(v, _point);
        if (d < best) {
            result = v;
            best = d;
        }
    }
    return result;
}

Vec3 MathUtility::GetOtherPointOfTraingle(const Vec3& _pointA, const Vec3& _pointB) {
    const Vec3 d = (_pointB - _pointA).Normalized();
    const float theta = std::atan2(d.z, d.x) + 1.5707964f;
    return {std::cos(theta), 0.0f, std::sin(theta)};
}

void MathUtility::SortCovnvex(std::vector<Vec3>& _list) {
    if (_list.empty()) return;
    std::vector<Vec3> sorted{_list.front()};
    Vec3 candidate = _list.front();
    while (sorted.size() < _list.size()) {
        float limit = 100.0f;
        const Vec3 last = sorted.back();
        for (const Vec3& e : _list) {
            const float d = platform::Distance(last, e);
            if (d <= limit && platform::ApproxUnequal(e, last) &&
                std::find(sorted.begin(), sorted.end(), e) == sorted.end()) {
                candidate = e;
                limit = d;
            }
        }
        sorted.push_back(candidate);
    }
    _list = std::move(sorted);
}
