#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "capture/Vertex.h"
#include "platform/math/Vec3.h"

// The free-block grid's storage: vertices in registration order (taken ones leave a hole, compacted
// now and then) plus rows of equal z sorted by x, so that a capture visits only the rows and columns
// that the polygon covers instead of testing every free vertex and erasing them one by one.
// A capture selects exactly what Geometry::IsPointInPolygon selects, in registration order.
class FreeVertexIndex {
public:
    using Visit = std::function<void(std::shared_ptr<Vertex>&&)>;

    void Add(std::shared_ptr<Vertex> vertex);  // appended last
    int Count() const { return live_; }
    VertexList Vertices() const;               // the free vertices, registration order
    std::shared_ptr<Vertex> FindApprox(const platform::Vec3& position) const;  // first approximately equal
    bool Remove(const Vertex& vertex);         // by identity; false when absent
    // Takes every free vertex inside the polygon out of the index and hands each to visit, in
    // registration order.
    void TakeInside(const std::vector<platform::Vec3>& polygon, const Visit& visit);

private:
    struct Entry {
        float x;
        std::uint32_t slot;
    };
    struct Row {
        float z;
        std::vector<Entry> entries;  // by ascending x once sorted
        bool sorted = true;
    };
    struct Bounds {
        float minX, maxX, minZ, maxZ;
    };

    struct Interval {
        double from, to;
    };

    static Bounds BoundsOf(const std::vector<platform::Vec3>& polygon);
    void SortRows();
    void RebuildRowLookup();
    void CollectCrossings(const std::vector<platform::Vec3>& polygon, float z);
    void CollectNearEdgeSpans(const std::vector<platform::Vec3>& polygon, float z);
    bool InNearEdgeSpan(float x) const;
    void MarkInsideRow(const std::vector<platform::Vec3>& polygon, const Bounds& bounds, Row& row);
    void MarkLoose(const std::vector<platform::Vec3>& polygon);
    void Mark(std::uint32_t slot);
    void HandOut(const Visit& visit);
    void DropFromRows(const Vertex& vertex, std::uint32_t slot);
    void CompactIfSparse();

    std::vector<std::shared_ptr<Vertex>> slots_;  // registration order; null once taken
    int live_ = 0;
    std::vector<Row> rows_;                       // by ascending z once sorted
    std::unordered_map<float, std::uint32_t> rowOf_;  // z -> index into rows_
    bool rowsSorted_ = true;
    std::vector<std::uint32_t> loose_;            // slots whose position cannot be indexed (not finite)
    std::vector<std::uint64_t> marks_;            // one bit per slot: selected by the running capture
    std::uint32_t markedLow_ = 0, markedHigh_ = 0;  // word range of marks_ in use (high exclusive)
    std::vector<double> crossings_;               // scratch: where the polygon crosses the current row
    std::vector<Interval> nearSpans_;             // scratch: x spans of the row near some polygon edge
};
