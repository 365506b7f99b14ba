#pragma once

#include <cstdint>
#include <vector>

// One row of the free-block index (FreeVertexIndex): the free vertices of one z, each an entry (x, slot),
// by ascending x once sorted. Entries are kept as runs: a run holds the entries x + k, slot + k for k in
// [from, to), each x computed so in float, bit for bit the x that was appended. A row of a board whose
// blocks registered in order is one run, however long, and a capture that takes a stretch of it splits
// it: a capture's cost follows the row's pieces, not its blocks.
class FreeVertexRow {
    struct Run {
        float x;
        std::uint32_t slot;
        std::uint32_t from, to;
        // Entry k's x; the first is x itself (-0 + 0 would be +0).
        float At(const std::uint32_t k) const { return k == 0 ? x : x + static_cast<float>(k); }
    };

public:
    explicit FreeVertexRow(const float z) : z_(z) {}

    float Z() const { return z_; }
    bool Empty() const { return runs_.empty(); }
    bool Sorted() const { return sorted_; }
    void Append(float x, std::uint32_t slot);  // the next registered entry of this row; may unsort it
    void Sort();                               // by x, stable: entries of equal x keep their order
    bool Drop(std::uint32_t slot);             // false when no entry has that slot

    // Walks the entries with lo <= x <= hi of a sorted row, first to last, each either taken (its slot
    // handed to take(first, last), consecutive slots a range at a time) or kept. What is taken leaves the
    // row at Finish; everything outside [lo, hi] stays.
    class Walk {
    public:
        Walk(FreeVertexRow& row, double lo, double hi);
        bool Done() const { return done_; }
        float X() const { return Current().At(k_); }  // the current entry's
        // The current entry and those after it left of `limit` (and up to hi).
        template <class Take>
        void TakeWhileLeftOf(double limit, Take take);
        void KeepWhileLeftOf(double limit);
        template <class Take>
        void TakeOne(Take take);
        void KeepOne();
        void Finish();  // what was kept, and the rest of the row, becomes the row

    private:
        const Run& Current() const { return row_.runs_[run_]; }
        std::uint32_t StretchEnd(double limit) const;  // past the current run's entries left of limit
        void MoveTo(std::uint32_t k);                  // in the current run, or on to the next
        void Keep(std::uint32_t from, std::uint32_t to);

        FreeVertexRow& row_;
        double hi_;
        std::vector<Run>& kept_;  // the walks' one scratch list: a capture walks many rows, one at a time
        std::size_t run_ = 0;
        std::uint32_t k_ = 0;
        bool done_ = false;
    };

private:
    static void Add(std::vector<Run>& runs, const Run& piece);  // joins it to the last run it goes on from
    static std::vector<Run>& Scratch();
    float LastX() const { return runs_.back().At(runs_.back().to - 1); }

    float z_;
    std::vector<Run> runs_;
    bool sorted_ = true;
};

template <class Take>
void FreeVertexRow::Walk::TakeWhileLeftOf(const double limit, Take take) {
    do {
        const std::uint32_t end = StretchEnd(limit);
        take(Current().slot + k_, Current().slot + end - 1);
        MoveTo(end);
    } while (!done_ && X() < limit);
}

template <class Take>
void FreeVertexRow::Walk::TakeOne(Take take) {
    const std::uint32_t slot = Current().slot + k_;
    take(slot, slot);
    MoveTo(k_ + 1);
}
