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

}  // namespace

// The distances of all samples first (a loop the compiler vectorises), then the first strict minimum:
// the same point as walking t and keeping every strict improvement, without the serial dependency.
Vec3 MathUtility::GetClosestPointInLine(const Vec3& _lineStart, const Vec3& _lineEnd, const Vec3& _point) {
    const std::array<float, kSamples>& ts = SampleTs();
    const Vec3 along = _lineEnd - _lineStart;
    std::array<float, kSamples> distances;
    for (std::size_t i = 0; i < kSamples; ++i) {
        const float dx = _lineStart.x + along.x * ts[i] - _point.x;
        const float dy = _lineStart.y + along.y * ts[i] - _point.y;
        const float dz = _lineStart.z + along.z * ts[i] - _point.z;
        distances[i] = std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    float bestDistance = 1000.0f;
    std::size_t best = kSamples;
    for (std::size_t i = 0; i < kSamples; ++i)
        if (distances[i] < bestDistance) {
            bestDistance = distances[i];
            best = i;
        }
    return best == kSamples ? _lineStart : _lineStart + along * ts[best];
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
