#include "capture/FreeVertexIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>


#include "capture/Geometry.h"
#include "platform/math/Vec3.h"

using platform::Vec3;

namespace {

// Wider than the edge band, so that rounding never hides a point that IsPointInPolygon would find
// near an edge: such points are decided by IsPointInPolygon itself.
constexpr double kSlack = 2.0 * Geometry::kEdgeBand;
constexpr std::size_t kChunk = 4096;

bool Indexable(const Vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.z);
}

}  // namespace

FreeVertexIndex::FreeVertexIndex() : store_(std::make_shared<Store>()) {}

void FreeVertexIndex::Add(std::shared_ptr<Vertex> vertex) {
    Append(std::move(vertex), kNoTag);
}

void FreeVertexIndex::Emplace(const Vec3& position, Block* const block, const std::uint32_t tag) {
    auto& chunks = store_->chunks;
    if (chunks.empty() || chunks.back().size() == kChunk) {
        chunks.emplace_back();
        chunks.back().reserve(kChunk);
    }
    Vertex& vertex = chunks.back().emplace_back(position, block);
    Append(std::shared_ptr<Vertex>(store_, &vertex), tag);
}

void FreeVertexIndex::Append(std::shared_ptr<Vertex> vertex, const std::uint32_t tag) {
    const auto slot = static_cast<std::uint32_t>(slots_.size());
    const Vec3 p = vertex->position;
    tags_.push_back(tag);
    slots_.push_back(std::move(vertex));
    ++live_;
    if (!Indexable(p)) {
        loose_.push_back(slot);
        return;
    }
    auto [it, added] = rowOf_.try_emplace(p.z, static_cast<std::uint32_t>(rows_.size()));
    if (added) {
        if (!rows_.empty() && rows_.back().z > p.z) rowsSorted_ = false;
        rows_.push_back(Row{p.z, {}, true});
    }
    Row& row = rows_[it->second];
    if (!row.entries.empty() && row.entries.back().x > p.x) row.sorted = false;
    row.entries.push_back({p.x, slot});
}

VertexList FreeVertexIndex::Vertices() const {
    VertexList out;
    out.reserve(static_cast<std::size_t>(live_));
    for (const auto& v : slots_)
        if (v) out.push_back(v);
    return out;
}

std::shared_ptr<Vertex> FreeVertexIndex::FindApprox(const Vec3& position) const {
    for (const auto& v : slots_)
        if (v && platform::ApproxEqual(v->position, position)) return v;
    return nullptr;
}

bool FreeVertexIndex::Remove(const Vertex& vertex) {
    for (std::uint32_t slot = 0; slot < slots_.size(); ++slot) {
        if (slots_[slot].get() != &vertex) continue;
        DropFromRows(vertex, slot);
        slots_[slot].reset();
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
    std::erase_if(rows_[found->second].entries, [slot](const Entry& e) { return e.slot == slot; });
}

void FreeVertexIndex::BeginTaking() {
    takenTags_.clear();
    takenUntagged_ = 0;
    SortRows();
    marks_.assign((slots_.size() + kBits - 1) / kBits, 0);
}

VertexList FreeVertexIndex::TakeOutside(const std::vector<Vec3>& outline, const std::vector<Vec3>& within) {
    if (outline.empty() || within.empty() || live_ == 0) return {};
    BeginTaking();
    MarkRowsWithin(BoundsOf(within), [&outline](const float x, const float z) {
        const Vec3 p{x, 0.0f, z};
        return !Geometry::IsNearPolygonEdge(outline, p) && !Geometry::IsPointInPolygonEvenOdd(outline, p);
    });
    VertexList taken = HandOut();
    CompactIfSparse();
    return taken;
}

template <class Decide>
void FreeVertexIndex::MarkRowsWithin(const Bounds& bounds, Decide decide) {
    const auto first = std::lower_bound(rows_.begin(), rows_.end(), bounds.minZ - kSlack,
                                        [](const Row& r, const double z) { return r.z < z; });
    for (auto row = first; row != rows_.end() && row->z <= bounds.maxZ + kSlack; ++row) {
        auto& entries = row->entries;
        const auto begin = entries.begin() + FirstAtOrRightOf(entries, bounds.minX - kSlack);
        auto kept = begin;
        auto e = begin;
        for (; e != entries.end() && e->x <= bounds.maxX + kSlack; ++e) {
            if (decide(e->x, row->z))
                Mark(e->slot);
            else
                *kept++ = *e;
        }
        entries.erase(kept, e);
    }
}

VertexList FreeVertexIndex::TakeInside(const std::vector<Vec3>& polygon) {
    if (polygon.empty() || live_ == 0) {
        takenTags_.clear();
        takenUntagged_ = 0;
        return {};
    }
    BeginTaking();

    const Bounds bounds = BoundsOf(polygon);
    const auto first = std::lower_bound(rows_.begin(), rows_.end(), bounds.minZ - kSlack,
                                        [](const Row& r, const double z) { return r.z < z; });
    for (auto row = first; row != rows_.end() && row->z <= bounds.maxZ + kSlack; ++row)
        MarkInsideRow(polygon, bounds, *row);
    MarkLoose(polygon);
    VertexList taken = HandOut();
    CompactIfSparse();
    return taken;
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

void FreeVertexIndex::SortRows() {
    for (Row& row : rows_) {
        if (row.sorted) continue;
        std::stable_sort(row.entries.begin(), row.entries.end(),
                         [](const Entry& a, const Entry& b) { return a.x < b.x; });
        row.sorted = true;
    }
    if (rowsSorted_) return;
    std::sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) { return a.z < b.z; });
    rowsSorted_ = true;
    RebuildRowLookup();
}

void FreeVertexIndex::RebuildRowLookup() {
    rowOf_.clear();
    for (std::uint32_t i = 0; i < rows_.size(); ++i) rowOf_.emplace(rows_[i].z, i);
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

// Index of the first entry with x >= from. Rows are mostly evenly spaced, so the first probe is placed by
// interpolation and a short walk finishes; a plain binary search over a cold row would wait on memory
// at every step. Falls back to the binary search when the row is far from even.
std::size_t FreeVertexIndex::FirstAtOrRightOf(const std::vector<Entry>& entries, const double from) {
    const std::size_t n = entries.size();
    if (n == 0 || entries.front().x >= from) return 0;
    if (entries.back().x < from) return n;
    const double span = static_cast<double>(entries.back().x) - entries.front().x;
    const double guess = (from - entries.front().x) / span * static_cast<double>(n - 1);
    std::size_t i = std::isfinite(guess) ? std::min(n - 1, static_cast<std::size_t>(std::max(guess, 0.0))) : 0;
    constexpr int kWalk = 8;
    for (int step = 0; step < kWalk; ++step) {
        if (entries[i].x < from) {
            ++i;  // entries.back().x >= from, so i stays in range
        } else if (i > 0 && entries[i - 1].x >= from) {
            --i;
        } else {
            return i;
        }
    }
    const auto found = std::lower_bound(entries.begin(), entries.end(), from,
                                        [](const Entry& e, const double x) { return e.x < x; });
    return static_cast<std::size_t>(found - entries.begin());
}

// Decides every entry of the row within the polygon's columns: near an edge by IsPointInPolygon, else
// by the parity of the crossings to its right. Between two crossings and away from the edges that parity
// holds for a whole run of entries, which is taken or kept at once. Selected entries leave the row.
void FreeVertexIndex::MarkInsideRow(const std::vector<Vec3>& polygon, const Bounds& bounds, Row& row) {
    auto& entries = row.entries;
    const auto begin = entries.begin() + FirstAtOrRightOf(entries, bounds.minX - kSlack);
    auto end = begin;
    while (end != entries.end() && end->x <= bounds.maxX + kSlack) ++end;
    if (begin == end) return;
    CollectCrossings(polygon, row.z);
    CollectNearEdgeSpans(polygon, row.z);
    MergeNearEdgeSpans();

    std::size_t passed = 0;  // crossings at or left of the current x
    std::size_t span = 0;    // first near-edge span not wholly left of the current x
    auto kept = begin;
    for (auto e = begin; e != end;) {
        while (span < nearSpans_.size() && nearSpans_[span].to < e->x) ++span;
        if (span < nearSpans_.size() && e->x >= nearSpans_[span].from) {
            // The plane test reads only x and z, both kept here: the vertex itself stays untouched.
            if (Geometry::IsPointInPolygon(polygon, Vec3{e->x, 0.0f, row.z}))
                Mark(e->slot);
            else
                *kept++ = *e;
            ++e;
            continue;
        }
        while (passed < crossings_.size() && crossings_[passed] <= e->x) ++passed;
        const bool inside = (crossings_.size() - passed) % 2 == 1;
        // The run ends before the next crossing or the next near-edge span, whichever comes first.
        double limit = passed < crossings_.size() ? crossings_[passed] : HUGE_VAL;
        if (span < nearSpans_.size()) limit = std::min(limit, nearSpans_[span].from);
        auto run = e;
        if (inside) {
            do Mark((run++)->slot);
            while (run != end && run->x < limit);
        } else {
            do ++run;
            while (run != end && run->x < limit);
            kept = kept == e ? run : std::copy(e, run, kept);
        }
        e = run;
    }
    entries.erase(kept, end);
}

void FreeVertexIndex::MarkLoose(const std::vector<Vec3>& polygon) {
    std::erase_if(loose_, [&](const std::uint32_t slot) {
        if (!Geometry::IsPointInPolygon(polygon, slots_[slot]->position)) return false;
        Mark(slot);
        return true;
    });
}

// Walks the marks in registration order; a word of 64 taken slots in a row (the inside of a piece on a
// board registered row by row) goes without looking for its bits.
// The list is sized first and each handle swapped with its empty place: no reference count is touched
// and the slot is left empty, as taken slots are.
VertexList FreeVertexIndex::HandOut() {
    std::size_t marked = 0;
    for (const std::uint64_t bits : marks_) marked += static_cast<std::size_t>(std::popcount(bits));
    VertexList taken(marked);
    takenTags_.resize(marked);
    Taking out{taken.data(), takenTags_.data()};
    for (std::uint32_t word = 0; word < marks_.size(); ++word) {
        const std::uint64_t bits = marks_[word];
        const std::uint32_t base = word * kBits;
        if (bits == ~std::uint64_t{0}) {
            for (std::uint32_t slot = base; slot < base + kBits; ++slot) TakeSlot(slot, out);
            continue;
        }
        for (std::uint64_t left = bits; left != 0; left &= left - 1)
            TakeSlot(base + static_cast<std::uint32_t>(std::countr_zero(left)), out);
    }
    takenTags_.resize(static_cast<std::size_t>(out.tag - takenTags_.data()));
    live_ -= static_cast<int>(taken.size());
    return taken;
}

inline void FreeVertexIndex::TakeSlot(const std::uint32_t slot, Taking& out) {
    const std::uint32_t tag = tags_[slot];
    *out.tag = tag;
    out.tag += tag != kNoTag;
    if (tag == kNoTag && slots_[slot]->block) ++takenUntagged_;
    (out.vertex++)->swap(slots_[slot]);
}

// Holes left by taken vertices are squeezed out once they outnumber the free ones, so that walks in
// registration order stay proportional to the free count.
void FreeVertexIndex::CompactIfSparse() {
    const std::size_t holes = slots_.size() - static_cast<std::size_t>(live_);
    if (holes <= static_cast<std::size_t>(live_) + 1024) return;
    std::vector<std::uint32_t> moved(slots_.size(), 0);
    std::uint32_t next = 0;
    for (std::uint32_t slot = 0; slot < slots_.size(); ++slot) {
        if (!slots_[slot]) continue;
        moved[slot] = next;
        tags_[next] = tags_[slot];
        slots_[next++] = std::move(slots_[slot]);
    }
    slots_.resize(next);
    tags_.resize(next);
    for (Row& row : rows_)
        for (Entry& e : row.entries) e.slot = moved[e.slot];
    for (std::uint32_t& slot : loose_) slot = moved[slot];
    std::erase_if(rows_, [](const Row& r) { return r.entries.empty(); });
    RebuildRowLookup();
}
