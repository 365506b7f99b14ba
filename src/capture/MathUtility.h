#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "capture/Vertex.h"
#include "platform/math/Vec3.h"

// Small list and line helpers of the geometry kit. float32 throughout.
class MathUtility {
public:
    static int ClampListIndex(int index, int listSize);  // cyclic onto 0..listSize-1; listSize > 0
    // Nearest of 1001 samples t = 0, 0.001, ... (float32 sums) along the segment; the end itself is never
    // a sample; equal samples keep the smallest t; 1000 or more away from all gives _lineStart.
    static platform::Vec3 GetClosestPointInLine(const platform::Vec3& _lineStart, const platform::Vec3& _lineEnd,
                                                const platform::Vec3& _point);
    static std::shared_ptr<Vertex> ClosestPointTo(const platform::Vec3& _point,
                                                  const VertexList& _list);  // non-empty; ties keep earlier
    static platform::Vec3 ClosestPointTo(const platform::Vec3& _point,
                                         const std::vector<platform::Vec3>& _list);  // non-empty; ties keep earlier
    static platform::Vec3 GetOtherPointOfTraingle(const platform::Vec3& _pointA,
                                                  const platform::Vec3& _pointB);  // quarter turn in the plane
    static void SortCovnvex(std::vector<platform::Vec3>& _list);  // nearest-neighbour chain, in place

    template <class T>
    static void Flip(T& a, T& b) {  // swaps the two
        std::swap(a, b);
    }

    // The shorter stretch of _data between two indices: a..b (a <= b after ordering) when it holds fewer
    // elements than the rest, otherwise the other way round: the elements after b to the end, then 0..a.
    template <class T>
    static std::vector<T> GetValuesBtween(int _indexA, int _indexB, const std::vector<T>& _data) {
        const int a = std::min(_indexA, _indexB);
        const int b = std::max(_indexA, _indexB);
        const int size = static_cast<int>(_data.size());
        std::vector<T> result;
        if (a < 0 || b >= size) return result;
        const int inner = b - a + 1;
        if (inner < size - inner) {
            result.assign(_data.begin() + a, _data.begin() + b + 1);
            return result;
        }
        result.assign(_data.begin() + b + 1, _data.end());
        result.insert(result.end(), _data.begin(), _data.begin() + a + 1);
        return result;
    }
};
