#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "capture/Vertex.h"

#include "platform/math/Vec3.h"

class Block;

// The free-block grid's storage: vertices in registration order (taken ones leave a hole, compacted
// now and then) plus rows of equal z sorted by x, so that a capture visits only the rows and columns
// that the polygon covers instead of testing every free vertex and erasing them one by one.
// A capture selects exactly what Geometry::IsPointInPolygon selects, in registration order.
class FreeVertexIndex {
  public:
    FreeVertexIndex();

    void Add(std::shared_ptr<Vertex> vertex);  // appended last
    // Appends a new vertex kept in the index's own contiguous store; the handles handed out share one
    // owner, which lives until the last of them is gone.
    // A tag (the block's collider switch) travels with the vertex and is handed out with it.
    static constexpr std::uint32_t kNoTag = 0xFFFFFFFFu;
    void Emplace(const platform::Vec3& position, Block* block, std::uint32_t tag = kNoTag);
    int Count() const { return live_; }
    VertexList Vertices() const;  // the free vertices, registration order
    std::shared_ptr<Vertex> FindApprox(const platform::Vec3& position) const;  // first approximately equal
    bool Remove(const Vertex& vertex);  // by identity; false when absent
    // Takes every free vertex inside the polygon out of the index, in registration order.
    VertexList TakeInside(const std::vector<platform::Vec3>& polygon);
    // Takes every free vertex within the bounding box of `within` that lies outside the ring `outline`
    // (neither inside it nor within Geometry::kEdgeBand of one of its edges), in registration order.
    VertexList TakeOutside(const std::vector<platform::Vec3>& outline, const std::vector<platform::Vec3>& within);
    // The tags of the vertices the last TakeInside handed out, same order, those without one skipped.
    const std::vector<std::uint32_t>& TakenTags() const { return takenTags_; }
    // How many of them have a block but no tag: those blocks have to be switched off one by one.
    std::size_t TakenUntaggedBlocks() const { return takenUntagged_; }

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
    void BeginTaking();  // rows sorted, nothing taken or marked yet
    template <class Decide>  // Decide(x, z) -> take it
    void MarkRowsWithin(const Bounds& bounds, Decide decide);
    void SortRows();
    void RebuildRowLookup();
    static std::size_t FirstAtOrRightOf(const std::vector<Entry>& entries, double from);
    void CollectCrossings(const std::vector<platform::Vec3>& polygon, float z);
    void CollectNearEdgeSpans(const std::vector<platform::Vec3>& polygon, float z);
    void MergeNearEdgeSpans();
    void MarkInsideRow(const std::vector<platform::Vec3>& polygon, const Bounds& bounds, Row& row);
    void MarkLoose(const std::vector<platform::Vec3>& polygon);
    void Mark(std::uint32_t slot) { marks_[slot / kBits] |= std::uint64_t{1} << (slot % kBits); }
    VertexList HandOut();
    struct Taking {  // where the hand-out writes next
        std::shared_ptr<Vertex>* vertex;
        std::uint32_t* tag;
    };
    void TakeSlot(std::uint32_t slot, Taking& out);
    void DropFromRows(const Vertex& vertex, std::uint32_t slot);
    void CompactIfSparse();

    // Vertices made by Emplace, in chunks that never move, so that a capture walks them in order.
    struct Store {
        std::vector<std::vector<Vertex>> chunks;
    };

    void Append(std::shared_ptr<Vertex> vertex, std::uint32_t tag);

    static constexpr std::uint32_t kBits = 64;

    std::shared_ptr<Store> store_;
    std::vector<std::shared_ptr<Vertex>> slots_;  // registration order; null once taken
    std::vector<std::uint32_t> tags_;             // each slot's tag, read without touching the vertex
    std::vector<std::uint32_t> takenTags_;
    std::size_t takenUntagged_ = 0;
    int live_ = 0;
    std::vector<Row> rows_;                           // by ascending z once sorted
    std::unordered_map<float, std::uint32_t> rowOf_;  // z -> index into rows_
    bool rowsSorted_ = true;
    std::vector<std::uint32_t> loose_;              // slots whose position cannot be indexed (not finite)
    std::vector<std::uint64_t> marks_;  // one bit per slot: selected by the running capture
    std::vector<double> crossings_;     // scratch: where the polygon crosses the current row
    std::vector<Interval> nearSpans_;   // scratch: x spans of the row near some polygon edge, disjoint
};
