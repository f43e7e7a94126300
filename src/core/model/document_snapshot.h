// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief A copy of the drawing that undo puts back: every table cut into chunks, each chunk
/// shared with the snapshot before when its entries are the same, so that a step that touches a
/// few entries of a large drawing copies only their chunks.
#pragma once

#include "core/model/store.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kestro {

/// Entries of a table in one chunk; the last chunk of a table may hold fewer.
inline constexpr size_t snapshotChunk = 1024;

/// A table at its whole capacity, free entries included. Entries hold no selection and no
/// anchors: those belong to a gesture, not to the drawing.
template <class Entry> struct SnapshotTable {
    std::vector<std::shared_ptr<const std::vector<Entry>>> chunks;
    size_t capacity = 0;
};

struct DocumentSnapshot {
    SnapshotTable<Atom> atoms;
    SnapshotTable<Bond> bonds;
    SnapshotTable<Structure> structures;
    SnapshotTable<Label> labels;
    int32_t atomCount = 0, bondCount = 0, structureCount = 0, labelCount = 0;
    std::string title, author;
    FileVersion version;
};

/// The drawing as it stands. Chunks whose entries equal those of `previous` (when given) are
/// shared with it rather than copied.
DocumentSnapshot takeSnapshot(const Document& doc, const DocumentSnapshot* previous);

/// Puts the snapshot in place of the drawing: tables, counts, capacities, free entries and
/// neighbour lists as they were, nothing selected, every anchor at its free-entry value.
void restoreSnapshot(const DocumentSnapshot& snapshot, Document& doc);

/// The same drawing, as a file would hold it: counts, live entries in table order, title,
/// author and version. Capacities and free entries do not count.
bool sameDrawing(const DocumentSnapshot& a, const DocumentSnapshot& b);

/// The same tables and fields in every respect, capacities and free entries included.
bool sameSnapshot(const DocumentSnapshot& a, const DocumentSnapshot& b);

/// The memory the snapshot holds beyond what it shares with `previous` (everything without one).
size_t snapshotBytes(const DocumentSnapshot& snapshot, const DocumentSnapshot* previous);

} // namespace kestro
