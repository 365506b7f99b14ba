#include "capture/MathUtility.h"

#include <algorithm>
#include <array>
#include <cmath>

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

// One sample's distance: the one expression every path evaluates, so a narrowed scan and the full one
// agree bit for bit.
float SampleDistance(const Vec3& start, const Vec3& along, const Vec3& point, const float t) {
    const float dx = start.x + along.x * t - point.x;
    const float dy = start.y + along.y * t - point.y;
    const float dz = start.z + along.z * t - point.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The first strict minimum below 1000 over the samples [from, to), kSamples when there is none: the
// distances first (a loop the compiler vectorises), then the minimum, without the walk's serial dependency.
std::size_t FirstNearest(const Vec3& start, const Vec3& along, const Vec3& point, const std::size_t from,
                         const std::size_t to) {
    const std::array<float, kSamples>& ts = SampleTs();
    std::array<float, kSamples> distances;
    for (std::size_t i = from; i < to; ++i) distances[i] = SampleDistance(start, along, point, ts[i]);
    float bestDistance = 1000.0f;
    std::size_t best = kSamples;
    for (std::size_t i = from; i < to; ++i)
        if (distances[i] < bestDistance) {
            bestDistance = distances[i];
            best = i;
        }
    return best;
}

struct SampleRange {
    std::size_t from = 0;
    std::size_t to = kSamples;
};

// The samples that can hold the nearest one. The exact distance D(t) from the point to start + along * t
// is convex in t, and a sample's float32 distance lies within 8u(M + D) of it (u = 2^-24, M the sum of
// the inputs' coordinate sizes; the rounding of the three steps per axis, the squares' sum and the root
// give about 3u M + 2.5u D). So a sample whose exact distance clears one computed sample's distance by
// more than that error can never be nearer nor tie, and neither can any sample beyond it on the far side
// of the minimum: only the run around the minimum is scanned. Where the bound cannot be trusted (a
// zero-length or non-finite segment, coordinates near float32's range, nothing nearer than 1000) the
// range stays whole.
SampleRange CandidateSamples(const Vec3& start, const Vec3& along, const Vec3& point) {
    constexpr double kUnit = 1.0 / 16777216.0;  // 2^-24
    const double wx = double{start.x} - point.x, wy = double{start.y} - point.y, wz = double{start.z} - point.z;
    const double ax = along.x, ay = along.y, az = along.z;
    const double size = std::abs(double{start.x}) + std::abs(double{start.y}) + std::abs(double{start.z}) +
                        std::abs(ax) + std::abs(ay) + std::abs(az) + std::abs(double{point.x}) +
                        std::abs(double{point.y}) + std::abs(double{point.z});
    const double lengthSquared = ax * ax + ay * ay + az * az;
    if (!(size < 1e15) || !(lengthSquared > 1e-30)) return {};
    const double tMin = -(wx * ax + wy * ay + wz * az) / lengthSquared;
    const std::array<float, kSamples>& ts = SampleTs();
    const auto nearTMin = std::lower_bound(ts.begin(), ts.end(), std::clamp(tMin, 0.0, 1.0));
    const std::size_t guess = static_cast<std::size_t>(std::min<std::ptrdiff_t>(nearTMin - ts.begin(), kSamples - 1));
    const float guessDistance = SampleDistance(start, along, point, ts[guess]);
    if (!(guessDistance < 999.0f)) return {};
    // Past this exact distance a sample is farther than the guess in float32 too; the last term covers
    // the double evaluation of the exact distance.
    const double clear = (guessDistance + 16.0 * kUnit * size) / (1.0 - 16.0 * kUnit) + 1e-12 * size + 1e-30;
    const auto exactFarther = [&](const std::size_t i) {
        const double t = ts[i];
        const double ex = wx + ax * t, ey = wy + ay * t, ez = wz + az * t;
        return ex * ex + ey * ey + ez * ez > clear * clear;
    };
    SampleRange range;
    for (std::size_t i = guess + 1; i < kSamples; ++i)
        if (ts[i] >= tMin && exactFarther(i)) {
            range.to = i;
            break;
        }
    for (std::size_t i = guess; i-- > 0;)
        if (ts[i] <= tMin && exactFarther(i)) {
            range.from = i + 1;
            break;
        }
    return range;
}

}  // namespace

// The nearest sample, scanned only where it can lie (see CandidateSamples): the same point as walking t
// and keeping every strict improvement.
Vec3 MathUtility::GetClosestPointInLine(const Vec3& _lineStart, const Vec3& _lineEnd, const Vec3& _point) {
    const Vec3 along = _lineEnd - _lineStart;
    const SampleRange range = CandidateSamples(_lineStart, along, _point);
    const std::size_t best = FirstNearest(_lineStart, along, _point, range.from, range.to);
    return best == kSamples ? _lineStart : _lineStart + along * SampleTs()[best];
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
