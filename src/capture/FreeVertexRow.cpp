/*
 * Stores a row's entries as runs and cuts taken stretches out of them. Append grows or starts runs
 * and notes when x falls; Sort must come before a Walk, whose binary searches need ascending x. A
 * Walk gathers what stays in a scratch list while the row's own runs remain as they were, and
 * Finish then replaces them. The stretch calls find their end with StretchEnd and step on with
 * MoveTo, so a long stretch costs a search per run, not a step per entry.
 */
#include "capture/FreeVertexRow.h"

#include "platform/math/MathUtil.h"

#include <algorithm>
#include <utility>

namespace {

bool SameBits(const float a, const float b) { return platform::FloatBits(a) == platform::FloatBits(b); }

// The first k in [from, to) for which past(k) holds, or `to`; past must be false, then true, along k.
template <class Past>
std::uint32_t FirstPast(std::uint32_t from, std::uint32_t to, Past past) {
    while (from < to) {
        const std::uint32_t mid = from + (to - from) / 2;
        if (past(mid))
            to = mid;
        else
            from = mid + 1;
    }
    return from;
}

}  // namespace

void FreeVertexRow::Append(const float x, const std::uint32_t slot) {
    if (!runs_.empty()) {
        Run& last = runs_.back();
        // Only the first x is stored, so the computed one must match exactly: after 2.5 at slot 7,
        // 3.5 at slot 8 joins the run, but 4.0 at slot 9 would read back as 4.5 and starts its
        // own.
        if (slot == last.slot + last.to && SameBits(last.At(last.to), x)) {
            ++last.to;
            return;
        }
        if (LastX() > x) sorted_ = false;
    }
    runs_.push_back({x, slot, 0, 1});
}

void FreeVertexRow::Sort() {
    if (sorted_) return;
    std::vector<std::pair<float, std::uint32_t>> entries;
    for (const Run& r : runs_)
        for (std::uint32_t k = r.from; k < r.to; ++k) entries.emplace_back(r.At(k), r.slot + k);
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    runs_.clear();
    // Appending in x order joins neighbours afresh; the flag is set by hand because Append only
    // ever clears it.
    for (const auto& [x, slot] : entries) Append(x, slot);
    sorted_ = true;
}

bool FreeVertexRow::Drop(const std::uint32_t slot) {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const Run r = runs_[i];
        if (slot < r.slot + r.from || slot >= r.slot + r.to) continue;
        const std::uint32_t k = slot - r.slot;
        std::vector<Run> pieces;
        // Both pieces keep the old x and slot as base, so their entries compute the same x:
        // dropping slot 12 from slot 10, [0, 5) leaves [0, 2) and [3, 5).
        if (r.from < k) pieces.push_back({r.x, r.slot, r.from, k});
        if (k + 1 < r.to) pieces.push_back({r.x, r.slot, k + 1, r.to});
        runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(i));
        runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i), pieces.begin(), pieces.end());
        return true;
    }
    return false;
}

void FreeVertexRow::Add(std::vector<Run>& runs, const Run& piece) {
    if (piece.from == piece.to) return;
    if (!runs.empty()) {
        Run& last = runs.back();
        if (last.to == piece.from && last.slot == piece.slot && SameBits(last.x, piece.x)) {
            last.to = piece.to;
            return;
        }
    }
    runs.push_back(piece);
}

std::vector<FreeVertexRow::Run>& FreeVertexRow::Scratch() {
    thread_local std::vector<Run> scratch;
    return scratch;
}

FreeVertexRow::Walk::Walk(FreeVertexRow& row, const double lo, const double hi)
    : row_(row), hi_(hi), kept_(Scratch()) {
    kept_.clear();
    const std::vector<Run>& runs = row_.runs_;
    while (run_ < runs.size() && runs[run_].At(runs[run_].to - 1) < lo) Add(kept_, runs[run_++]);
    if (run_ == runs.size()) {
        done_ = true;
        return;
    }
    const Run& r = runs[run_];
    // The loop above stopped at a run whose last entry is not left of lo, so the search ends
    // inside it and X() has an entry to read.
    k_ = FirstPast(r.from, r.to, [&](const std::uint32_t k) { return r.At(k) >= lo; });
    Keep(r.from, k_);
    done_ = X() > hi_;
}

std::uint32_t FreeVertexRow::Walk::StretchEnd(const double limit) const {
    const Run& r = Current();
    // The search starts after the current entry, which is thus included even at or beyond limit,
    // so the walk advances with each stretch.
    return FirstPast(k_ + 1, r.to, [&](const std::uint32_t k) { return !(r.At(k) < limit) || r.At(k) > hi_; });
}

// k is an entry of the current run or its end. After the last run, run_ equals runs_.size(), which
// tells Finish that nothing is left to copy.
void FreeVertexRow::Walk::MoveTo(const std::uint32_t k) {
    if (k < Current().to) {
        k_ = k;
    } else if (++run_ < row_.runs_.size()) {
        k_ = Current().from;
    } else {
        done_ = true;
        return;
    }
    done_ = X() > hi_;
}

void FreeVertexRow::Walk::Keep(const std::uint32_t from, const std::uint32_t to) {
    const Run& r = Current();
    Add(kept_, {r.x, r.slot, from, to});
}

void FreeVertexRow::Walk::KeepWhileLeftOf(const double limit) {
    do {
        const std::uint32_t end = StretchEnd(limit);
        Keep(k_, end);
        MoveTo(end);
    } while (!done_ && X() < limit);
}

void FreeVertexRow::Walk::KeepOne() {
    Keep(k_, k_ + 1);
    MoveTo(k_ + 1);
}

void FreeVertexRow::Walk::Finish() {
    const std::vector<Run>& runs = row_.runs_;
    // Walking [2, 3] of a run x = 0, [0, 6) and taking both entries leaves [0, 2) from the
    // constructor and adds [4, 6) here.
    if (run_ < runs.size()) {
        Keep(k_, Current().to);
        for (std::size_t r = run_ + 1; r < runs.size(); ++r) Add(kept_, runs[r]);
    }
    row_.runs_.assign(kept_.begin(), kept_.end());
}
