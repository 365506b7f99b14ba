#include "capture/FreeVertexIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <utility>


#include "capture/Geometry.h"
#include "platform/math/Vec3.h"

using platform::Vec3;

namespace {

// Wider than the edge band, so that rounding never hides a point that IsPointInPolygon would find
// near an edge: such points are decided by IsPointInPolygon itself.
constexpr double kSlack = 2.0 * Geometry::kEdgeBand;

bool Indexable(const Vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.z);
}

}  // namespace

void FreeVertexIndex::Emplace(const Vec3& position, Block* const block, const std::uint32_t tag) {
    if (store_.empty() || store_.back().size() == kChunk) {
        store_.emplace_back();
        store_.back().reserve(kChunk);
    }
    const Vec3 p = store_.back().emplace_back(position, block).position;
    const std::uint32_t slot = slotCount_++;
    AppendTag(slot, tag);
    if (slot % kBits == 0) free_.push_back(0);
    free_.back() |= std::uint64_t{1} << (slot % kBits);
    ++live_;
    if (!Indexable(p)) {
        loose_.push_back(slot);
        return;
    }
    auto [it, added] = rowOf_.try_emplace(p.z, static_cast<std::uint32_t>(rows_.size()));
    if (added) {
        if (!rows_.empty() && rows_.back().Z() > p.z) rowsSorted_ = false;
        rows_.emplace_back(p.z);
    }
    rows_[it->second].Append(p.x, slot);
}

template <class Visit>  // Visit(slot) -> stop here
void FreeVertexIndex::ForEachFree(Visit visit) const {
    for (std::uint32_t word = 0; word < free_.size(); ++word)
        for (std::uint64_t left = free_[word]; left != 0; left &= left - 1)
            if (visit(word * kBits + static_cast<std::uint32_t>(std::countr_zero(left)))) return;
}

GridVertices FreeVertexIndex::Vertices() const {
    GridVertices out;
    out.reserve(static_cast<std::size_t>(live_));
    ForEachFree([&](const std::uint32_t slot) {
        out.push_back(&At(slot));
        return false;
    });
    return out;
}

const Vertex* FreeVertexIndex::FindApprox(const Vec3& position) const {
    const Vertex* found = nullptr;
    ForEachFree([&](const std::uint32_t slot) {
        if (platform::ApproxEqual(At(slot).position, position)) found = &At(slot);
        return found != nullptr;
    });
    return found;
}

bool FreeVertexIndex::Remove(const Vertex& vertex) {
    for (std::uint32_t chunk = 0; chunk < store_.size(); ++chunk) {
        const std::vector<Vertex>& held = store_[chunk];
        const std::less<const Vertex*> before;  // a total order, also between unrelated arrays
        if (held.empty() || before(&vertex, held.data()) || !before(&vertex, held.data() + held.size())) continue;
        const auto slot = static_cast<std::uint32_t>(chunk * kChunk + static_cast<std::size_t>(&vertex - held.data()));
        std::uint64_t& word = free_[slot / kBits];
        const std::uint64_t bit = std::uint64_t{1} << (slot % kBits);
        if (!(word & bit)) return false;
        DropFromRows(vertex, slot);
        word &= ~bit;
        --live_;
        CompactIfSparse();
        return true;
    }
    return false;
}

void FreeVertexIndex::DropFromRows(const Vertex& vertex, const std::uint32_t slot) {
    std::erase(loose_, slot);
    const auto found = rowOf_.find(vertex.position.z);
    if (found == rowOf_.end()) return;
    rows_[found->second].Drop(slot);
}

void FreeVertexIndex::BeginTaking() {
    takenTags_.clear();
    takenUntagged_ = 0;
    if (live_ == 0) return;
    SortRows();
    marks_.assign(free_.size(), 0);
}

// Far from the outline's edges a point is taken where the even-odd rule puts it outside, so that rule's
// crossings settle whole stretches, as for the inside.
void FreeVertexIndex::TakeOutside(const std::vector<Vec3>& outline, const std::vector<Vec3>& within,
                                  GridVertices& taken) {
    BeginTaking();
    if (outline.empty() || within.empty() || live_ == 0) return;
    const Bounds bounds = BoundsOf(within);
    const auto outside = [&outline](const Vec3& p) {
        return !Geometry::IsNearPolygonEdge(outline, p) && !Geometry::IsPointInPolygonEvenOdd(outline, p);
    };
    for (auto row = FirstRowAtOrAbove(bounds.minZ - kSlack); row != rows_.end() && row->Z() <= bounds.maxZ + kSlack;
         ++row)
        MarkRow(outline, bounds, *row, outside, false);
    HandOut(taken);
    CompactIfSparse();
}

void FreeVertexIndex::TakeInside(const std::vector<Vec3>& polygon, GridVertices& taken) {
    BeginTaking();
    if (polygon.empty() || live_ == 0) return;

    const Bounds bounds = BoundsOf(polygon);
    for (auto row = FirstRowAtOrAbove(bounds.minZ - kSlack); row != rows_.end() && row->Z() <= bounds.maxZ + kSlack;
         ++row)
        MarkRow(polygon, bounds, *row, [&polygon](const Vec3& p) { return Geometry::IsPointInPolygon(polygon, p); }, true);
    MarkLoose(polygon);
    HandOut(taken);
    CompactIfSparse();
}

FreeVertexIndex::Bounds FreeVertexIndex::BoundsOf(const std::vector<Vec3>& polygon) {
    Bounds b{polygon[0].x, polygon[0].x, polygon[0].z, polygon[0].z};
    for (const Vec3& p : polygon) {
        b.minX = std::min(b.minX, p.x);
        b.maxX = std::max(b.maxX, p.x);
        b.minZ = std::min(b.minZ, p.z);
        b.maxZ = std::max(b.maxZ, p.z);
    }
    return b;
}

std::vector<FreeVertexRow>::iterator FreeVertexIndex::FirstRowAtOrAbove(const double z) {
    return std::lower_bound(rows_.begin(), rows_.end(), z, [](const FreeVertexRow& r, const double at) { return r.Z() < at; });
}

void FreeVertexIndex::SortRows() {
    for (FreeVertexRow& row : rows_) row.Sort();
    if (rowsSorted_) return;
    std::sort(rows_.begin(), rows_.end(), [](const FreeVertexRow& a, const FreeVertexRow& b) { return a.Z() < b.Z(); });
    rowsSorted_ = true;
    RebuildRowLookup();
}

void FreeVertexIndex::RebuildRowLookup() {
    rowOf_.clear();
    for (std::uint32_t i = 0; i < rows_.size(); ++i) rowOf_.emplace(rows_[i].Z(), i);
}

// The same crossings, computed the same way, as Geometry::IsPointInPolygonEvenOdd.
void FreeVertexIndex::CollectCrossings(const std::vector<Vec3>& polygon, const float z) {
    crossings_.clear();
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3& a = polygon[i];
        const Vec3& b = polygon[(i + 1) % n];
        if (Geometry::SpansRow(a, b, z)) crossings_.push_back(Geometry::RowCrossingX(a, b, z));
    }
    std::sort(crossings_.begin(), crossings_.end());
}

// Spans of the row that hold every point within the edge band of some edge (and a little more).
void FreeVertexIndex::CollectNearEdgeSpans(const std::vector<Vec3>& polygon, const float z) {
    nearSpans_.clear();
    const std::size_t n = polygon.size();
    const double lo = static_cast<double>(z) - kSlack, hi = static_cast<double>(z) + kSlack;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3& a = polygon[i];
        const Vec3& b = polygon[(i + 1) % n];
        const double az = a.z, bz = b.z, ax = a.x, bx = b.x;
        if (std::max(az, bz) < lo || std::min(az, bz) > hi) continue;
        double x1 = ax, x2 = bx;
        if (az != bz) {
            const double t1 = std::clamp((lo - az) / (bz - az), 0.0, 1.0);
            const double t2 = std::clamp((hi - az) / (bz - az), 0.0, 1.0);
            x1 = ax + (bx - ax) * t1;
            x2 = ax + (bx - ax) * t2;
        }
        nearSpans_.push_back({std::min(x1, x2) - kSlack, std::max(x1, x2) + kSlack});
    }
}

// Sorted and overlapping spans joined, so that a walk from left to right meets each once.
void FreeVertexIndex::MergeNearEdgeSpans() {
    std::sort(nearSpans_.begin(), nearSpans_.end(),
              [](const Interval& a, const Interval& b) { return a.from < b.from; });
    std::size_t merged = 0;
    for (const Interval& s : nearSpans_) {
        if (merged > 0 && s.from <= nearSpans_[merged - 1].to)
            nearSpans_[merged - 1].to = std::max(nearSpans_[merged - 1].to, s.to);
        else
            nearSpans_[merged++] = s;
    }
    nearSpans_.resize(merged);
}

// Decides every entry of the row within the bounds' columns, against the polygon: near one of its edges
// by `exact` (take it or not), else by the parity of its crossings to the right (odd: inside), taking the
// inside or the outside. Between two crossings and away from the edges that parity holds for a whole
// stretch of entries, which is taken or kept at once. Taken entries leave the row.
template <class Exact>
void FreeVertexIndex::MarkRow(const std::vector<Vec3>& polygon, const Bounds& bounds, FreeVertexRow& row,
                              Exact exact, const bool takeInside) {
    FreeVertexRow::Walk walk(row, bounds.minX - kSlack, bounds.maxX + kSlack);
    if (walk.Done()) return;
    const float z = row.Z();
    CollectCrossings(polygon, z);
    CollectNearEdgeSpans(polygon, z);
    MergeNearEdgeSpans();

    const auto mark = [this](const std::uint32_t from, const std::uint32_t to) { MarkRange(from, to); };
    std::size_t passed = 0;  // crossings at or left of the current x
    std::size_t span = 0;    // first near-edge span not wholly left of the current x
    while (!walk.Done()) {
        const float x = walk.X();
        while (span < nearSpans_.size() && nearSpans_[span].to < x) ++span;
        if (span < nearSpans_.size() && x >= nearSpans_[span].from) {
            // The tests read only x and z, both kept here: the vertex itself stays untouched.
            if (exact(Vec3{x, 0.0f, z}))
                walk.TakeOne(mark);
            else
                walk.KeepOne();
            continue;
        }
        while (passed < crossings_.size() && crossings_[passed] <= x) ++passed;
        const bool inside = (crossings_.size() - passed) % 2 == 1;
        // The stretch ends before the next crossing or the next near-edge span, whichever comes first.
        double limit = passed < crossings_.size() ? crossings_[passed] : HUGE_VAL;
        if (span < nearSpans_.size()) limit = std::min(limit, nearSpans_[span].from);
        if (inside == takeInside)
            walk.TakeWhileLeftOf(limit, mark);
        else
            walk.KeepWhileLeftOf(limit);
    }
    walk.Finish();
}

void FreeVertexIndex::MarkRange(const std::uint32_t from, const std::uint32_t to) {
    const std::uint32_t firstWord = from / kBits, lastWord = to / kBits;
    const std::uint64_t all = ~std::uint64_t{0};
    const std::uint64_t head = all << (from % kBits), tail = all >> (kBits - 1 - to % kBits);
    if (firstWord == lastWord) {
        marks_[firstWord] |= head & tail;
        return;
    }
    marks_[firstWord] |= head;
    for (std::uint32_t w = firstWord + 1; w < lastWord; ++w) marks_[w] = all;
    marks_[lastWord] |= tail;
}

void FreeVertexIndex::MarkLoose(const std::vector<Vec3>& polygon) {
    std::erase_if(loose_, [&](const std::uint32_t slot) {
        if (!Geometry::IsPointInPolygon(polygon, At(slot).position)) return false;
        Mark(slot);
        return true;
    });
}

void FreeVertexIndex::AppendTag(const std::uint32_t slot, const std::uint32_t tag) {
    if (!tagRuns_.empty()) {
        const SlotTags& last = tagRuns_.back();
        const std::uint64_t next = std::uint64_t{last.tag} + (slot - last.slot);
        if (last.tag == kNoTag ? tag == kNoTag : tag != kNoTag && std::uint64_t{tag} == next) return;
    }
    tagRuns_.push_back({slot, tag});
}

std::uint32_t FreeVertexIndex::RunEnd(const std::size_t run) const {
    return run + 1 < tagRuns_.size() ? tagRuns_[run + 1].slot : slotCount_;
}

const FreeVertexIndex::SlotTags& FreeVertexIndex::RunOf(const std::uint32_t slot, TagCursor& cursor) const {
    while (RunEnd(cursor.run) <= slot) ++cursor.run;
    return tagRuns_[cursor.run];
}

void FreeVertexIndex::NoteTaken(const std::uint32_t first, const std::uint32_t count) {
    if (!takenTags_.empty() && takenTags_.back().first + takenTags_.back().count == first)
        takenTags_.back().count += count;
    else
        takenTags_.push_back({first, count});
}

// The tags of `count` consecutive slots from `slot` on, run by run.
void FreeVertexIndex::TakeTags(std::uint32_t slot, std::uint32_t count, TagCursor& cursor) {
    while (count > 0) {
        const SlotTags& run = RunOf(slot, cursor);
        const std::uint32_t here = std::min(count, RunEnd(cursor.run) - slot);
        if (run.tag != kNoTag) {
            NoteTaken(run.tag + (slot - run.slot), here);
        } else {
            for (std::uint32_t s = slot; s < slot + here; ++s)
                if (At(s).block) ++takenUntagged_;
        }
        slot += here;
        count -= here;
    }
}

// Walks the marks in registration order, a stretch of consecutive taken slots at a time (the inside of a
// piece on a board registered row by row): its vertices lie side by side in one chunk, its tags mostly
// in one run. The list grows once, written only by the hand-out.
void FreeVertexIndex::HandOut(GridVertices& taken) {
    std::size_t marked = 0;
    for (const std::uint64_t bits : marks_) marked += static_cast<std::size_t>(std::popcount(bits));
    taken.reserve(taken.size() + marked);
    TagCursor cursor;
    for (std::uint32_t word = 0; word < marks_.size(); ++word) {
        std::uint64_t left = marks_[word];
        free_[word] &= ~left;
        while (left != 0) {
            const auto skip = static_cast<std::uint32_t>(std::countr_zero(left));
            const auto length = static_cast<std::uint32_t>(std::countr_one(left >> skip));
            const std::uint32_t from = word * kBits + skip;
            const Vertex* const first = &At(from);  // a word never spans two chunks
            for (std::uint32_t i = 0; i < length; ++i) taken.push_back(first + i);
            TakeTags(from, length, cursor);
            left = length + skip == kBits ? 0 : left & (~std::uint64_t{0} << (skip + length));
        }
    }
    live_ -= static_cast<int>(marked);
}

// Rows emptied by captures are dropped once there are more of them than rows still holding vertices.
void FreeVertexIndex::CompactIfSparse() {
    const auto empty = static_cast<std::size_t>(
        std::count_if(rows_.begin(), rows_.end(), [](const FreeVertexRow& r) { return r.Empty(); }));
    if (empty <= rows_.size() - empty) return;
    std::erase_if(rows_, [](const FreeVertexRow& r) { return r.Empty(); });
    RebuildRowLookup();
}
