// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/document_snapshot.h"

#include <algorithm>
#include <bit>

namespace kestro {

namespace {

// Entries are compared field by field, leaving out the selection and the anchors; a field added
// to an entry has to be added to its comparison.
static_assert(sizeof(Atom) == 32 && sizeof(Bond) == 44 && sizeof(Structure) == 48);

/// Floats compare by their bits, so that -0 differs from 0 as it does in a file.
bool same(float a, float b) {
    // Comparing bits also makes a NaN equal to itself when the bits match, so such an entry does
    // not count as changed each time.
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
bool same(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

bool sameEntry(const Atom& a, const Atom& b) {
    return a.type == b.type && a.label == b.label && same(a.x, b.x) && same(a.y, b.y) &&
           a.structure == b.structure;
}

bool sameEntry(const Bond& a, const Bond& b) {
    return a.start == b.start && a.end == b.end && a.type == b.type && a.typeex == b.typeex &&
           same(a.width, b.width) && a.colorr == b.colorr && a.colorg == b.colorg &&
           a.colorb == b.colorb && same(a.rate, b.rate);
}

bool sameEntry(const Structure& a, const Structure& b) {
    return a.type == b.type && same(a.x, b.x) && same(a.y, b.y) && same(a.x2, b.x2) &&
           same(a.y2, b.y2) && same(a.angle, b.angle);
}

// The size assertion above does not cover Label, so a field added there raises no compile error
// and has to be added here by hand.
bool sameEntry(const Label& a, const Label& b) {
    return a.text == b.text && a.formula == b.formula && same(a.left, b.left) &&
           same(a.right, b.right) && same(a.top, b.top) && same(a.bottom, b.bottom) &&
           a.atom == b.atom && a.size == b.size && a.font == b.font && a.colorr == b.colorr &&
           a.colorg == b.colorg && a.colorb == b.colorb && a.colorbr == b.colorbr &&
           a.colorbg == b.colorbg && a.colorbb == b.colorbb && a.transparent == b.transparent &&
           a.bold == b.bold && a.underline == b.underline && a.strikeout == b.strikeout &&
           a.italic == b.italic && a.angle == b.angle && a.charset == b.charset &&
           a.align == b.align;
}

// Resets the fields that sameEntry ignores to the values of a default-built entry. The overloads
// and the comparisons have to stay in step: a reused chunk is taken as it is, so an ignored field
// left in it would carry an old gesture into a later snapshot.
void dropGesture(Atom& a) {
    const Atom free;
    a.selected = free.selected;
    a.anchorx = free.anchorx;
    a.anchory = free.anchory;
}

void dropGesture(Bond& b) {
    const Bond free;
    b.anchorwidth = free.anchorwidth;
    b.anchorrate = free.anchorrate;
}

void dropGesture(Structure& s) {
    const Structure free;
    s.selected = free.selected;
    s.anchorx = free.anchorx;
    s.anchory = free.anchory;
    s.anchorx2 = free.anchorx2;
    s.anchory2 = free.anchory2;
}

void dropGesture(Label& l) {
    const Label free;
    l.selected = free.selected;
    l.anchorleft = free.anchorleft;
    l.anchorright = free.anchorright;
    l.anchortop = free.anchortop;
    l.anchorbottom = free.anchorbottom;
    l.anchorsize = free.anchorsize;
}

template <class Entry> using Chunk = std::vector<Entry>;

/// The entries from `first` to `last` are those of `other`, over the first `count` of it.
template <class It, class Entry>
bool sameEntries(It first, It last, const Chunk<Entry>& other, size_t count) {
    // The length checks come first because `std::equal` reads `count` entries from `other` without
    // knowing where it ends.
    return static_cast<size_t>(last - first) == count && count <= other.size() &&
           std::equal(first, last, other.begin(),
                      [](const Entry& a, const Entry& b) { return sameEntry(a, b); });
}

// Splits the table into fixed-size chunks and shares each one that has not changed with the
// previous snapshot, so an edit costs only the chunks it touches. The whole vector is stored,
// spare entries beyond the live count included.
template <class Entry>
SnapshotTable<Entry> snapshotTable(const std::vector<Entry>& table,
                                   const SnapshotTable<Entry>* previous) {
    SnapshotTable<Entry> out;
    out.capacity = table.size();
    // Rounds up to whole chunks: if a chunk held 100 entries, a table of 250 would need (250 + 99)
    // / 100 = 3.
    out.chunks.reserve((table.size() + snapshotChunk - 1) / snapshotChunk);
    for (size_t from = 0, i = 0; from < table.size(); from += snapshotChunk, ++i) {
        const auto first = table.begin() + static_cast<std::ptrdiff_t>(from);
        const auto last = table.begin() +
                          static_cast<std::ptrdiff_t>(std::min(table.size(), from + snapshotChunk));
        // Passing the old chunk's full size makes a short last chunk differ from a longer one
        // after the table has grown. A change of selection alone still counts as equal, as
        // sameEntry skips it.
        if (previous && i < previous->chunks.size() &&
            sameEntries(first, last, *previous->chunks[i], previous->chunks[i]->size())) {
            // Several snapshots may now own this chunk, so its entries must not be modified once
            // it is stored.
            out.chunks.push_back(previous->chunks[i]);
            continue;
        }
        // The new chunk is cleared of gesture state while this function is still its only owner.
        auto chunk = std::make_shared<Chunk<Entry>>(first, last);
        for (Entry& e : *chunk)
            dropGesture(e);
        out.chunks.push_back(std::move(chunk));
    }
    return out;
}

template <class Entry>
void restoreTable(const SnapshotTable<Entry>& snapshot, std::vector<Entry>& table) {
    table.clear();
    // Reserving the full size first lets the chunks be appended without reallocating. Afterwards
    // the table is as long as it was when captured, with its spare entries back in place.
    table.reserve(snapshot.capacity);
    for (const auto& chunk : snapshot.chunks)
        table.insert(table.end(), chunk->begin(), chunk->end());
}

/// Neighbour lists are what the bonds make of them: sorted by the atom at the other end.
void rebuildNeighbours(Document& doc) {
    // One list per table slot, spare ones included; clearing them removes what the bonds of the
    // replaced drawing left behind.
    doc.neighbours.resize(doc.atoms.size());
    for (auto& list : doc.neighbours)
        list.clear();
    const auto live = [&](int32_t a) { return a >= 0 && a < doc.atomCount; };
    for (int32_t k = 0; k < doc.bondCount; ++k) {
        const Bond& b = doc.bonds[static_cast<size_t>(k)];
        // A bond with an end outside the live atoms is left out, which also keeps the indexing
        // below in range.
        if (!live(b.start) || !live(b.end)) continue;
        // Each bond is entered at both ends: bond 4 between atoms 2 and 7 adds {7, 4} to the list
        // of atom 2 and {2, 4} to that of atom 7.
        doc.neighbours[static_cast<size_t>(b.start)].push_back({b.end, k});
        doc.neighbours[static_cast<size_t>(b.end)].push_back({b.start, k});
    }
    for (auto& list : doc.neighbours)
        std::sort(list.begin(), list.end(),
                  [](const Neighbour& a, const Neighbour& b) { return a.atom < b.atom; });
}

/// The first `count` entries of both tables are the same.
template <class Entry>
bool sameLive(const SnapshotTable<Entry>& a, const SnapshotTable<Entry>& b, int32_t count) {
    const auto n = static_cast<size_t>(std::max(count, 0));
    // Both tables must hold at least `n` entries; this is what keeps `chunks[i]` in range in the
    // loop.
    if (n > a.capacity || n > b.capacity) return false;
    for (size_t i = 0, left = n; left > 0; ++i) {
        // The last step may cover only part of a chunk. With chunks of 100, say, and n = 250, the
        // steps are 100, 100 and 50, and entries after the live ones are not compared.
        const size_t part = std::min(left, snapshotChunk);
        const Chunk<Entry>& chunk = *a.chunks[i];
        // Chunks shared by both snapshots are equal by pointer and need no look inside; separate
        // chunks can still hold equal entries, so those are compared.
        if (a.chunks[i] != b.chunks[i] &&
            !sameEntries(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(part),
                         *b.chunks[i], part))
            return false;
        left -= part;
    }
    return true;
}

// Unlike sameLive, this covers the whole table, so spare entries and the table size count as well.
template <class Entry>
bool sameTable(const SnapshotTable<Entry>& a, const SnapshotTable<Entry>& b) {
    if (a.capacity != b.capacity || a.chunks.size() != b.chunks.size()) return false;
    for (size_t i = 0; i < a.chunks.size(); ++i)
        if (a.chunks[i] != b.chunks[i] && !sameEntries(a.chunks[i]->begin(), a.chunks[i]->end(),
                                                       *b.chunks[i], b.chunks[i]->size()))
            return false;
    return true;
}

size_t entryBytes(const Label& l) {
    // Text longer than the string's own buffer lives on the heap.
    return l.text.capacity() > std::string().capacity() ? l.text.capacity() + 1 : 0;
}
// The plain overload for Label is preferred over this template, which serves the entry types
// counted by their size alone.
template <class Entry> size_t entryBytes(const Entry&) {
    return 0;
}

template <class Entry>
size_t tableBytes(const SnapshotTable<Entry>& table, const SnapshotTable<Entry>* previous) {
    // The pointer array is counted even when all chunks are shared, as each snapshot has its own.
    // `sizeof` does not evaluate `front()`, so an empty table is fine here.
    size_t bytes = table.chunks.capacity() * sizeof(table.chunks.front());
    for (size_t i = 0; i < table.chunks.size(); ++i) {
        // A chunk shared with the previous snapshot at the same position adds nothing, which is
        // how snapshotTable reuses them.
        if (previous && i < previous->chunks.size() && previous->chunks[i] == table.chunks[i])
            continue;
        const Chunk<Entry>& chunk = *table.chunks[i];
        bytes += sizeof(chunk) + chunk.capacity() * sizeof(Entry);
        for (const Entry& e : chunk)
            bytes += entryBytes(e);
    }
    return bytes;
}

} // namespace

// Without a previous snapshot every chunk is copied. Neighbour lists are not stored, since
// restoreSnapshot derives them from the bonds.
DocumentSnapshot takeSnapshot(const Document& doc, const DocumentSnapshot* previous) {
    DocumentSnapshot s;
    s.atoms = snapshotTable(doc.atoms, previous ? &previous->atoms : nullptr);
    s.bonds = snapshotTable(doc.bonds, previous ? &previous->bonds : nullptr);
    s.structures = snapshotTable(doc.structures, previous ? &previous->structures : nullptr);
    s.labels = snapshotTable(doc.labels, previous ? &previous->labels : nullptr);
    s.atomCount = doc.atomCount;
    s.bondCount = doc.bondCount;
    s.structureCount = doc.structureCount;
    s.labelCount = doc.labelCount;
    s.title = doc.title;
    s.author = doc.author;
    s.version = doc.version;
    return s;
}

void restoreSnapshot(const DocumentSnapshot& snapshot, Document& doc) {
    restoreTable(snapshot.atoms, doc.atoms);
    restoreTable(snapshot.bonds, doc.bonds);
    restoreTable(snapshot.structures, doc.structures);
    restoreTable(snapshot.labels, doc.labels);
    doc.atomCount = snapshot.atomCount;
    doc.bondCount = snapshot.bondCount;
    doc.structureCount = snapshot.structureCount;
    doc.labelCount = snapshot.labelCount;
    doc.title = snapshot.title;
    doc.author = snapshot.author;
    doc.version = snapshot.version;
    // Has to come last, because it reads the restored bonds, the atom table's size and both live
    // counts.
    rebuildNeighbours(doc);
}

// The counts are compared first, so the count of `a` can stand for both sides in the table
// comparisons, and the cheap tests come before the walk through the entries.
bool sameDrawing(const DocumentSnapshot& a, const DocumentSnapshot& b) {
    return a.atomCount == b.atomCount && a.bondCount == b.bondCount &&
           a.structureCount == b.structureCount && a.labelCount == b.labelCount &&
           a.title == b.title && a.author == b.author && a.version == b.version &&
           sameLive(a.atoms, b.atoms, a.atomCount) && sameLive(a.bonds, b.bonds, a.bondCount) &&
           sameLive(a.structures, b.structures, a.structureCount) &&
           sameLive(a.labels, b.labels, a.labelCount);
}

// Stricter than sameDrawing: two snapshots showing the same drawing still differ here if their
// table sizes or spare entries do.
bool sameSnapshot(const DocumentSnapshot& a, const DocumentSnapshot& b) {
    return sameDrawing(a, b) && sameTable(a.atoms, b.atoms) && sameTable(a.bonds, b.bonds) &&
           sameTable(a.structures, b.structures) && sameTable(a.labels, b.labels);
}

// Given its predecessor, a snapshot is charged only for what it does not share with it, so adding
// up a chain this way does not count a chunk again for each snapshot that carries it on.
size_t snapshotBytes(const DocumentSnapshot& snapshot, const DocumentSnapshot* previous) {
    return sizeof(snapshot) + snapshot.title.capacity() + snapshot.author.capacity() +
           tableBytes(snapshot.atoms, previous ? &previous->atoms : nullptr) +
           tableBytes(snapshot.bonds, previous ? &previous->bonds : nullptr) +
           tableBytes(snapshot.structures, previous ? &previous->structures : nullptr) +
           tableBytes(snapshot.labels, previous ? &previous->labels : nullptr);
}

} // namespace kestro
