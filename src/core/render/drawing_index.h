// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Where the entries of a drawing lie, in a grid of cells: hit testing and the screen
/// pass look at the entries near a point or in view instead of every entry.
///
/// Each entry is kept in the cells its box meets, the box holding everything the entry draws
/// on screen and every point the hit test takes it at. An entry whose box is not a box of
/// numbers, or covers too many cells, is a candidate for every question.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kestro {

struct Document;

/// A box in document units, edges included.
struct AreaD {
    double left, top, right, bottom;
};

class SpatialGrid {
  public:
    /// Entry `id` (0 up to the entry count) covers `area`.
    void place(int32_t id, const AreaD& area);
    /// Forgets the entries from `count` on.
    void truncate(int32_t count);
    /// Every entry whose box may meet `area`, ascending.
    void query(const AreaD& area, std::vector<int32_t>& out) const;
    int32_t size() const { return static_cast<int32_t>(where_.size()); }

  private:
    struct Cells {
        int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1; ///< empty: not placed
        bool everywhere = false;
        friend bool operator==(const Cells&, const Cells&) = default;
    };
    static Cells cellsOf(const AreaD& area);
    void add(int32_t id, const Cells& c);
    void remove(int32_t id, const Cells& c);

    std::vector<Cells> where_;
    std::unordered_map<uint64_t, std::vector<int32_t>> cells_;
    std::vector<int32_t> everywhere_;
};

class DrawingIndex {
  public:
    /// Brings every entry's place in step with the drawing.
    void sync(const Document& doc);

    const SpatialGrid& atoms() const { return atoms_; }
    const SpatialGrid& bonds() const { return bonds_; }
    const SpatialGrid& structures() const { return structures_; }
    const SpatialGrid& labels() const { return labels_; }

  private:
    SpatialGrid atoms_, bonds_, structures_, labels_;
};

} // namespace kestro
