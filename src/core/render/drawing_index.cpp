// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/drawing_index.h"

#include "core/model/store.h"
#include "core/render/document_renderer.h"

#include <algorithm>
#include <cmath>

namespace kestro {

namespace {

// Files the entries of a drawing under square cells of 128 units, so that a question about an area
// gathers candidates from a few cells. DrawingIndex::sync works out a box for each atom, bond,
// structure and label, and SpatialGrid::place turns the box into a range of cells and refiles the
// id when that range has changed. where_ keeps the range each id was filed under, and remove
// relies on it matching cells_ and everywhere_ exactly. Nothing here watches the document, so sync
// has to run after a change and before the next query.
size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

constexpr double cellSize = 128;
constexpr int64_t maxCellsPerEntry = 256, maxCellsPerQuery = 16384;
// Holds cell numbers within 2^24 either way, so the cast in cellOf is defined and cellCount stays
// near 2^50 at the most.
constexpr int32_t farCell = 1 << 24;

// Floor, not truncation, keeps the cells around zero apart: -1 falls in cell -1, 127 in cell 0 and
// 128 in cell 1. NaN must not come here; cellsOf turns it away first.
int32_t cellOf(double v) {
    return static_cast<int32_t>(
        std::clamp(std::floor(v / cellSize), double(-farCell), double(farCell)));
}

uint64_t keyOf(int32_t x, int32_t y) {
    // The inner casts to uint32_t stop a negative y from spreading its sign bits over x.
    return uint64_t(uint32_t(x)) << 32 | uint32_t(y);
}

int64_t cellCount(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return (int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1);
}

/// Widens the area to the point; a coordinate that is not a number spoils the area, so that
/// the entry is a candidate everywhere, as the screen pass draws it.
void include(AreaD& a, double x, double y) {
    if (std::isnan(x) || std::isnan(y)) {
        a.left = std::nan("");
        return;
    }
    // std::min returns its first argument when the comparison fails, so a NaN already in left
    // outlasts later points.
    a = {std::min(a.left, x), std::min(a.top, y), std::max(a.right, x), std::max(a.bottom, y)};
}

AreaD around(double x, double y, double across, double down) {
    AreaD a{x, y, x, y};
    include(a, x, y);
    return {a.left - across, a.top - down, a.right + across, a.bottom + down};
}

AreaD grown(AreaD a, double across, double down) {
    return {a.left - across, a.top - down, a.right + across, a.bottom + down};
}

/// The ends as the screen pass clips them at their labels, the centres and the lines' reach.
AreaD bondArea(const Document& doc, const Bond& bond) {
    const Atom& a = doc.atoms[idx(bond.start)];
    const Atom& b = doc.atoms[idx(bond.end)];
    const PointF pa{a.x, a.y}, pb{b.x, b.y};
    AreaD area = around(pa.x, pa.y, 0, 0);
    include(area, pb.x, pb.y);
    if (a.label >= 0 || b.label >= 0) {
        const PointF ca = clipBondEnd(doc, bond.start, pa, pb, 0, 0, 1);
        const PointF cb = clipBondEnd(doc, bond.end, pb, pa, 0, 0, 1);
        include(area, ca.x, ca.y);
        include(area, cb.x, cb.y);
    }
    const double reach = 3.5 * std::abs(double(bond.width)) + 5 * std::abs(double(bond.rate)) + 4;
    return grown(area, reach, reach);
}

/// The points the hit test takes and what the screen pass draws around them.
AreaD structureArea(const Structure& s) {
    const double margin = 9 + 5 + 4;
    AreaD area = around(s.x, s.y, 0, 0);
    const ObjectTraits& kind = traitsOf(s.type);
    if (kind.twoPoints()) include(area, s.x2, s.y2);
    const double length = std::hypot(double(s.x2) - s.x, double(s.y2) - s.y);
    // A length of 50 grows the box by 53 for HalfCircle and 68 for Circle; Brackets 200 high grow
    // it by 38 across but 18 down.
    switch (kind.extent) {
    case Extent::HalfCircle:
        return grown(area, 0.7 * length + margin, 0.7 * length + margin);
    case Extent::Brackets:
        return grown(area, 0.1 * std::abs(double(s.y2) - s.y) + margin, margin);
    case Extent::Circle:
        return grown(area, length + margin, length + margin);
    case Extent::FirstPoint:
    case Extent::Segment:
        break;
    }
    return grown(area, margin, margin);
}

/// The label's own box, the points it is placed by and the widest text of its length.
AreaD labelArea(const Document& doc, const Label& l) {
    AreaD area = around(l.left, l.top, 0, 0);
    if (l.atom >= 0 && l.atom < doc.atomCount) {
        const Atom& atom = doc.atoms[idx(l.atom)];
        include(area, atom.x, atom.y);
    }
    // Size 10 counts as 14, so three bytes of text reach 4 * 14 * 4 + 4 = 228 across and 60 down.
    const double h = std::max(14.0, double(l.size));
    area = grown(area, 4 * h * (double(l.text.size()) + 1) + 4, 4 * h + 4);
    include(area, l.right, l.bottom);
    return area;
}

} // namespace

SpatialGrid::Cells SpatialGrid::cellsOf(const AreaD& area) {
    Cells c;
    // False for a NaN and for an inverted box alike; sync uses the latter to keep an entry in
    // every query.
    const bool numbers = area.left <= area.right && area.top <= area.bottom;
    if (!numbers) {
        c.everywhere = true;
        return c;
    }
    c = {cellOf(area.left), cellOf(area.top), cellOf(area.right), cellOf(area.bottom), false};
    // The range goes back to its default values so that two oversized boxes compare equal in
    // place.
    if (cellCount(c.x0, c.y0, c.x1, c.y1) > maxCellsPerEntry) c = {0, 0, -1, -1, true};
    return c;
}

void SpatialGrid::add(int32_t id, const Cells& c) {
    if (c.everywhere) {
        everywhere_.push_back(id);
        return;
    }
    for (int32_t x = c.x0; x <= c.x1; ++x)
        for (int32_t y = c.y0; y <= c.y1; ++y)
            cells_[keyOf(x, y)].push_back(id);
}

void SpatialGrid::remove(int32_t id, const Cells& c) {
    const auto drop = [id](std::vector<int32_t>& list) {
        // The id must be in the list. The last id takes its place, so lists lose their order and
        // query has to sort.
        const auto found = std::find(list.begin(), list.end(), id);
        *found = list.back();
        list.pop_back();
    };
    if (c.everywhere) {
        drop(everywhere_);
        return;
    }
    for (int32_t x = c.x0; x <= c.x1; ++x)
        for (int32_t y = c.y0; y <= c.y1; ++y) {
            const auto cell = cells_.find(keyOf(x, y));
            drop(cell->second);
            // Keeps cells_.size() the number of occupied cells, which query compares with its
            // range to pick the shorter walk.
            if (cell->second.empty()) cells_.erase(cell);
        }
}

void SpatialGrid::place(int32_t id, const AreaD& area) {
    if (idx(id) >= where_.size()) where_.resize(idx(id) + 1);
    const Cells c = cellsOf(area);
    Cells& now = where_[idx(id)];
    if (c == now) return;
    // The old range is needed until here. A new id has the empty range, for which remove does
    // nothing.
    remove(id, now);
    add(id, c);
    now = c;
}

void SpatialGrid::truncate(int32_t count) {
    for (int32_t id = static_cast<int32_t>(where_.size()) - 1; id >= count; --id)
        remove(id, where_[idx(id)]);
    if (idx(count) < where_.size()) where_.resize(idx(count));
}

void SpatialGrid::query(const AreaD& area, std::vector<int32_t>& out) const {
    out.clear();
    const Cells c = cellsOf(area);
    // cellsOf applies its 256-cell limit to the question too: an area of 17 by 16 cells returns
    // every id.
    if (c.everywhere || cellCount(c.x0, c.y0, c.x1, c.y1) > maxCellsPerQuery) {
        for (int32_t id = 0; id < size(); ++id)
            out.push_back(id);
        return;
    }
    out = everywhere_;
    if (cellCount(c.x0, c.y0, c.x1, c.y1) > static_cast<int64_t>(cells_.size())) {
        for (const auto& [key, ids] : cells_) {
            const auto x = static_cast<int32_t>(key >> 32), y = static_cast<int32_t>(key);
            if (x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1)
                out.insert(out.end(), ids.begin(), ids.end());
        }
    } else {
        for (int32_t x = c.x0; x <= c.x1; ++x)
            for (int32_t y = c.y0; y <= c.y1; ++y)
                if (const auto cell = cells_.find(keyOf(x, y)); cell != cells_.end())
                    out.insert(out.end(), cell->second.begin(), cell->second.end());
    }
    // An entry filed under several cells was gathered once for each of them.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void DrawingIndex::sync(const Document& doc) {
    atoms_.truncate(doc.atomCount);
    for (int32_t i = 0; i < doc.atomCount; ++i) {
        const Atom& a = doc.atoms[idx(i)];
        atoms_.place(i, around(a.x, a.y, 1, 1));
    }
    bonds_.truncate(doc.bondCount);
    for (int32_t i = 0; i < doc.bondCount; ++i)
        bonds_.place(i, bondArea(doc, doc.bonds[idx(i)]));
    structures_.truncate(doc.structureCount);
    for (int32_t i = 0; i < doc.structureCount; ++i) {
        const Structure& s = doc.structures[idx(i)];
        // A ring circle leaves its brush behind even when it is not seen: always visited.
        structures_.place(i, s.type == ObjectType::BenzeneCircle ? AreaD{1, 1, 0, 0}
                                                                 : structureArea(s));
    }
    labels_.truncate(doc.labelCount);
    for (int32_t i = 0; i < doc.labelCount; ++i)
        labels_.place(i, labelArea(doc, doc.labels[idx(i)]));
}

} // namespace kestro
