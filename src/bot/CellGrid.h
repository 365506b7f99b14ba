#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "bot/GridCell.h"

// Values on the cells of a dense rectangle of the grid that grows to hold every cell set; a cell never
// set reads as the empty value. The bot looks cells up many thousand times per plan: an array index
// instead of a hash.
template <class T>
class CellGrid {
public:
    explicit CellGrid(const T empty = T{}) : empty_(empty) {}

    T Get(const GridCell& c) const {  // the empty value outside the rectangle
        const std::size_t i = IndexOf(c);
        return i == kOutside ? empty_ : cells_[i];
    }
    void Set(const GridCell& c, const T value) {  // grows the rectangle (doubling) to hold c
        if (IndexOf(c) == kOutside) GrowTo(c);
        cells_[IndexOf(c)] = value;
    }
    void Clear() {
        cells_.clear();
        width_ = height_ = 0;
    }
    // The rectangle: its lowest cell, its size, and its values row by row.
    GridCell First() const { return {x0_, z0_}; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<T>& Values() const { return cells_; }
    // Grows the rectangle at once to hold every cell of lo..hi (both corners included), so that setting
    // them grows it no further.
    void Reserve(const GridCell& lo, const GridCell& hi) {
        if (IndexOf(lo) == kOutside) GrowTo(lo);
        if (IndexOf(hi) == kOutside) GrowTo(hi);
    }

private:
    static constexpr std::size_t kOutside = static_cast<std::size_t>(-1);

    std::size_t IndexOf(const GridCell& c) const {
        const int x = c.x - x0_, z = c.z - z0_;
        if (x < 0 || z < 0 || x >= width_ || z >= height_) return kOutside;
        return static_cast<std::size_t>(z) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    void GrowTo(const GridCell& c) {
        if (width_ == 0) {
            x0_ = c.x, z0_ = c.z;
            width_ = height_ = 1;
            cells_.assign(1, empty_);
            return;
        }
        // The new rectangle holds the old one and c, each side at least twice as long as it was.
        const int x0 = std::min(x0_, c.x), z0 = std::min(z0_, c.z);
        const int x1 = std::max(x0_ + width_, c.x + 1), z1 = std::max(z0_ + height_, c.z + 1);
        const int width = std::max(x1 - x0, 2 * width_), height = std::max(z1 - z0, 2 * height_);
        const int newX0 = c.x < x0_ ? x1 - width : x0, newZ0 = c.z < z0_ ? z1 - height : z0;
        std::vector<T> cells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), empty_);
        for (int z = 0; z < height_; ++z)
            for (int x = 0; x < width_; ++x)
                cells[static_cast<std::size_t>(z0_ + z - newZ0) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x0_ + x - newX0)] =
                    cells_[static_cast<std::size_t>(z) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
        cells_ = std::move(cells);
        x0_ = newX0, z0_ = newZ0, width_ = width, height_ = height;
    }

    T empty_;
    int x0_ = 0, z0_ = 0, width_ = 0, height_ = 0;
    std::vector<T> cells_;  // row by row
};

// The lowest and the highest x and z of a non-empty range of cells.
template <class It>
std::pair<GridCell, GridCell> BoundsOf(It first, const It last) {
    GridCell lo = *first, hi = *first;
    for (; first != last; ++first) {
        lo = {std::min(lo.x, first->x), std::min(lo.z, first->z)};
        hi = {std::max(hi.x, first->x), std::max(hi.z, first->z)};
    }
    return {lo, hi};
}

// A set of grid cells on a CellGrid.
class CellSet {
public:
    CellSet() = default;
    template <class It>
    CellSet(const It first, const It last) {
        if (first == last) return;
        const auto [lo, hi] = BoundsOf(first, last);
        Reserve(lo, hi);
        for (It c = first; c != last; ++c) insert(*c);
    }

    void Reserve(const GridCell& lo, const GridCell& hi) { cells_.Reserve(lo, hi); }  // see CellGrid::Reserve

    void insert(const GridCell& c) {
        if (contains(c)) return;
        cells_.Set(c, 1);
        ++size_;
        rowCounts_.clear();
    }
    bool contains(const GridCell& c) const { return cells_.Get(c) != 0; }
    void clear() {
        cells_.Clear();
        size_ = 0;
        rowCounts_.clear();
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // The cells of row z from x0 to x1, both included. The first count after a change sums up every row.
    int CountInRow(const int z, int x0, int x1) const {
        const GridCell first = cells_.First();
        const int width = cells_.Width();
        x0 = std::max(x0, first.x);
        x1 = std::min(x1, first.x + width - 1);
        if (x0 > x1 || z < first.z || z >= first.z + cells_.Height()) return 0;
        if (rowCounts_.empty()) CountRows();
        const std::size_t row = static_cast<std::size_t>(z - first.z) * static_cast<std::size_t>(width + 1);
        return rowCounts_[row + static_cast<std::size_t>(x1 - first.x + 1)] - rowCounts_[row + static_cast<std::size_t>(x0 - first.x)];
    }

private:
    void CountRows() const {
        const std::vector<std::uint8_t>& values = cells_.Values();
        const std::size_t width = static_cast<std::size_t>(cells_.Width());
        rowCounts_.resize((width + 1) * static_cast<std::size_t>(cells_.Height()));
        for (std::size_t z = 0, at = 0; at < rowCounts_.size(); ++z) {
            int sum = 0;
            rowCounts_[at++] = 0;
            for (std::size_t x = 0; x < width; ++x) rowCounts_[at++] = sum += values[z * width + x] != 0;
        }
    }

    CellGrid<std::uint8_t> cells_{0};
    std::size_t size_ = 0;
    mutable std::vector<int> rowCounts_;  // per row, the cells before each column (width + 1 a row); empty: to count
};
