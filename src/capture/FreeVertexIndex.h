#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "capture/FreeVertexRow.h"
#include "capture/Vertex.h"

#include "platform/math/Vec3.h"

class Block;

// The free-block grid's storage: vertices in registration order (a taken one keeps its place, marked
// taken) plus rows of equal z sorted by x (FreeVertexRow), so that a capture visits only the rows and
// columns that the polygon covers, a stretch of a row at a time, instead of testing every free vertex
// and erasing them one by one.
// A capture selects exactly what Geometry::IsPointInPolygon selects, in registration order.
class FreeVertexIndex {
  public:
    FreeVertexIndex() = default;
    FreeVertexIndex(const FreeVertexIndex&) = delete;  // handed-out vertices point into this one's store
    FreeVertexIndex& operator=(const FreeVertexIndex&) = delete;

    // Appends a new vertex, kept in the index's own store until the index goes. A tag (the block's collider
    // switch) travels with the vertex and is handed out with it.
    static constexpr std::uint32_t kNoTag = 0xFFFFFFFFu;
    void Emplace(const platform::Vec3& position, Block* block, std::uint32_t tag = kNoTag);
    int Count() const { return live_; }
    GridVertices Vertices() const;  // the free vertices, registration order
    const Vertex* FindApprox(const platform::Vec3& position) const;  // first approximately equal, or null
    bool Remove(const Vertex& vertex);  // by identity; false when absent
    // Takes every free vertex inside the polygon out of the index, in registration order, onto `taken`.
    void TakeInside(const std::vector<platform::Vec3>& polygon, GridVertices& taken);
    // Takes every free vertex within the bounding box of `within` that lies outside the ring `outline`
    // (neither inside it nor within Geometry::kEdgeBand of one of its edges), in registration order.
    void TakeOutside(const std::vector<platform::Vec3>& outline, const std::vector<platform::Vec3>& within,
                     GridVertices& taken);
    // The tags of the vertices the last Take handed out, those without one skipped, as runs of
    // consecutive tags: a board's blocks, registered in the order their colliders were made, come in
    // long runs.
    struct TagRun {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    const std::vector<TagRun>& TakenTags() const { return takenTags_; }
    // How many of them have a block but no tag: those blocks have to be switched off one by one.
    std::size_t TakenUntaggedBlocks() const { return takenUntagged_; }

  private:
    struct Bounds {
        float minX, maxX, minZ, maxZ;
    };

    struct Interval {
        double from, to;
    };

    static Bounds BoundsOf(const std::vector<platform::Vec3>& polygon);
    void BeginTaking();  // rows sorted, nothing taken or marked yet
    void SortRows();
    std::vector<FreeVertexRow>::iterator FirstRowAtOrAbove(double z);
    void RebuildRowLookup();
    void CollectCrossings(const std::vector<platform::Vec3>& polygon, float z);
    void CollectNearEdgeSpans(const std::vector<platform::Vec3>& polygon, float z);
    void MergeNearEdgeSpans();
    template <class Exact>  // Exact(point) -> take it
    void MarkRow(const std::vector<platform::Vec3>& polygon, const Bounds& bounds, FreeVertexRow& row, Exact exact,
                 bool takeInside);
    void MarkLoose(const std::vector<platform::Vec3>& polygon);
    void Mark(std::uint32_t slot) { marks_[slot / kBits] |= std::uint64_t{1} << (slot % kBits); }
    void HandOut(GridVertices& taken);
    // Tags by slot, stored as runs: from `slot` on, tags count up from `tag` (kNoTag: none), up to the next
    // run's slot.
    struct SlotTags {
        std::uint32_t slot;
        std::uint32_t tag;
    };
    void AppendTag(std::uint32_t slot, std::uint32_t tag);
    struct TagCursor {  // walks the runs with ascending slots
        std::size_t run = 0;
    };
    const SlotTags& RunOf(std::uint32_t slot, TagCursor& cursor) const;
    std::uint32_t RunEnd(std::size_t run) const;  // the first slot past it
    void TakeTags(std::uint32_t slot, std::uint32_t count, TagCursor& cursor);
    void NoteTaken(std::uint32_t first, std::uint32_t count);
    void MarkRange(std::uint32_t from, std::uint32_t to);  // both included
    void DropFromRows(const Vertex& vertex, std::uint32_t slot);
    void CompactIfSparse();

    static constexpr std::uint32_t kBits = 64;

    static constexpr std::size_t kChunk = 4096;
    const Vertex& At(const std::uint32_t slot) const { return store_[slot / kChunk][slot % kChunk]; }
    template <class Visit>
    void ForEachFree(Visit visit) const;  // registration order

    std::vector<std::vector<Vertex>> store_;  // every vertex made, by slot (registration order), in chunks
                                              // of kChunk that never move
    std::vector<std::uint64_t> free_;         // one bit per slot: not taken yet
    std::uint32_t slotCount_ = 0;
    std::vector<SlotTags> tagRuns_;  // each slot's tag, read without touching the vertex
    std::vector<TagRun> takenTags_;
    std::size_t takenUntagged_ = 0;
    int live_ = 0;
    std::vector<FreeVertexRow> rows_;                 // by ascending z once sorted
    std::unordered_map<float, std::uint32_t> rowOf_;  // z -> index into rows_
    bool rowsSorted_ = true;
    std::vector<std::uint32_t> loose_;              // slots whose position cannot be indexed (not finite)
    std::vector<std::uint64_t> marks_;  // one bit per slot: selected by the running capture
    std::vector<double> crossings_;     // scratch: where the polygon crosses the current row
    std::vector<Interval> nearSpans_;   // scratch: x spans of the row near some polygon edge, disjoint
};
