#include "capture/MathUtility.h"

#include <algorithm>
#include <cmath>

using platform::Vec3;

int MathUtility::ClampListIndex(const int index, const int listSize) {
    return ((index % listSize) + listSize) % listSize;
}

Vec3 MathUtility::GetClosestPointInLine(const Vec3& _lineStart, const Vec3& _lineEnd, const Vec3& _point) {
    Vec3 best = _lineStart;
    float bestDistance = 1000.0f;
    const Vec3 along = _lineEnd - _lineStart;
    for (float t = 0.0f; t < 1.0f; t = t + 0.001f) {
        const Vec3 q = _lineStart + along * std::clamp(t, 0.0f, 1.0f);
        const float d = platform::Distance(q, _point);
        if (d < bestDistance) {
            best = q;
            bestDistance = d;
        }
    }
    return best;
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
