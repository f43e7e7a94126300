// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/document_snapshot.h"

#include <algorithm>
#include <bit>
#include <tuple>

namespace kestro {

namespace {

// Entries are compared field by field, leaving out the selection and the anchors; a field added
// to an entry has to be added to its row of EntryFields.
static_assert(sizeof(Atom) == 32 && sizeof(Bond) == 44 && sizeof(Structure) == 48);

/// Floats compare by their bits, so that -0 differs from 0 as it does in a file.
bool same(float a, float b) {
    // Comparing bits also makes a NaN equal to an identical NaN; with == an entry holding one
    // would differ from its own copy, and its chunk could not be shared.
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
bool same(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}
// Takes the integers, flags, enums and strings. For float and double arguments the two plain
// overloads above win over the template, so those fields do not end up in ==.
template <class Field> bool same(const Field& a, const Field& b) {
    return a == b;
}

/// The fields of each kind of entry: those of the drawing, compared, and those of a gesture,
/// left out of a snapshot (set to their free-entry values).
template <class Entry> struct EntryFields;

template <> struct EntryFields<Atom> {
    static constexpr std::tuple drawing{&Atom::type, &Atom::label, &Atom::x, &Atom::y,
                                        &Atom::structure};
    static constexpr std::tuple gesture{&Atom::selected, &Atom::anchorx, &Atom::anchory};
};

template <> struct EntryFields<Bond> {
    static constexpr std::tuple drawing{&Bond::start,  &Bond::end,    &Bond::type,
                                        &Bond::typeex, &Bond::width,  &Bond::colorr,
                                        &Bond::colorg, &Bond::colorb, &Bond::rate};
    // Bonds have no selection flag in this row, just the two anchors a drag works from.
    static constexpr std::tuple gesture{&Bond::anchorwidth, &Bond::anchorrate};
};

template <> struct EntryFields<Structure> {
    static constexpr std::tuple drawing{&Structure::type, &Structure::x,  &Structure::y,
                                        &Structure::x2,   &Structure::y2, &Structure::angle};
    static constexpr std::tuple gesture{&Structure::selected, &Structure::anchorx,
                                        &Structure::anchory, &Structure::anchorx2,
                                        &Structure::anchory2};
};

template <> struct EntryFields<Label> {
    static constexpr std::tuple drawing{
        &Label::text,        &Label::formula, &Label::left,      &Label::right,     &Label::top,
        &Label::bottom,      &Label::atom,    &Label::size,      &Label::font,      &Label::colorr,
        &Label::colorg,      &Label::colorb,  &Label::colorbr,   &Label::colorbg,   &Label::colorbb,
        &Label::transparent, &Label::bold,    &Label::underline, &Label::strikeout, &Label::italic,
        &Label::angle,       &Label::charset, &Label::align};
    static constexpr std::tuple gesture{&Label::selected,     &Label::anchorleft,
                                        &Label::anchorright,  &Label::anchortop,
                                        &Label::anchorbottom, &Label::anchorsize};
};

// The fold stops at the first field that differs. Gesture fields are not looked at, so entries
// that differ merely in being selected count as the same.
template <class Entry> bool sameEntry(const Entry& a, const Entry& b) {
    return std::apply([&](auto... field) { return (same(a.*field, b.*field) && ...); },
                      EntryFields<Entry>::drawing);
}

// Resets the gesture fields to those of a default-constructed entry and leaves the drawing fields
// alone. It changes its argument, so it is meant for the snapshot's copy, not for the document's
// entry.
template <class Entry> void dropGesture(Entry& e) {
    const Entry free;
    std::apply([&](auto... field) { ((e.*field = free.*field), ...); },
               EntryFields<Entry>::gesture);
}

template <class Entry> using Chunk = std::vector<Entry>;

/// The entries from `first` to `last` are those of `other`, over the first `count` of it.
template <class It, class Entry>
bool sameEntries(It first, It last, const Chunk<Entry>& other, size_t count) {
    // The sizes are tested before std::equal, which reads as many entries from `other` as the
    // range holds and would run past the end of a shorter chunk.
    return static_cast<size_t>(last - first) == count && count <= other.size() &&
           std::equal(first, last, other.begin(),
                      [](const Entry& a, const Entry& b) { return sameEntry(a, b); });
}

// Cuts the table into chunks of `snapshotChunk` entries and shares with `previous` those that are
// unchanged at the same position. Changing one entry therefore copies one chunk, while inserting
// near the front shifts the entries behind it, and chunks whose contents moved are copied again.
template <class Entry>
SnapshotTable<Entry> snapshotTable(const std::vector<Entry>& table,
                                   const SnapshotTable<Entry>* previous) {
    SnapshotTable<Entry> out;
    // The size of the table, not the allocation of its vector: entries beyond the document's live
    // count are stored too, and a restore brings them back.
    out.capacity = table.size();
    // Rounds up, so a partly filled last chunk has its place: with chunks of 4, 10 entries would
    // need (10 + 3) / 4 = 3.
    out.chunks.reserve((table.size() + snapshotChunk - 1) / snapshotChunk);
    for (size_t from = 0, i = 0; from < table.size(); from += snapshotChunk, ++i) {
        const auto first = table.begin() + static_cast<std::ptrdiff_t>(from);
        const auto last = table.begin() +
                          static_cast<std::ptrdiff_t>(std::min(table.size(), from + snapshotChunk));
        // Passing the old chunk's full size as the count means a last chunk that grew or shrank
        // does not match and is copied anew.
        if (previous && i < previous->chunks.size() &&
            sameEntries(first, last, *previous->chunks[i], previous->chunks[i]->size())) {
            // Both snapshots now own the same chunk, so its entries must not be modified from here
            // on. The equal pointers also let later comparisons skip it.
            out.chunks.push_back(previous->chunks[i]);
            continue;
        }
        // The gesture fields are cleared in the copy, after copying, so the user's selection in
        // the document survives taking a snapshot.
        auto chunk = std::make_shared<Chunk<Entry>>(first, last);
        for (Entry& e : *chunk)
            dropGesture(e);
        out.chunks.push_back(std::move(chunk));
    }
    return out;
}

// Entries return with their gesture fields at default values, so nothing is selected after a
// restore.
template <class Entry>
void restoreTable(const SnapshotTable<Entry>& snapshot, std::vector<Entry>& table) {
    table.clear();
    table.reserve(snapshot.capacity);
    for (const auto& chunk : snapshot.chunks)
        table.insert(table.end(), chunk->begin(), chunk->end());
}

/// Neighbour lists are what the bonds make of them: sorted by the atom at the other end.
void rebuildNeighbours(Document& doc) {
    // One list per table entry, free ones included, so that the lists can be indexed like `atoms`.
    // Lists that remain are cleared rather than destroyed and keep their memory.
    doc.neighbours.resize(doc.atoms.size());
    for (auto& list : doc.neighbours)
        list.clear();
    const auto live = [&](int32_t a) { return a >= 0 && a < doc.atomCount; };
    for (int32_t k = 0; k < doc.bondCount; ++k) {
        const Bond& b = doc.bonds[static_cast<size_t>(k)];
        // A bond with an end outside the live atoms, such as -1, gets no entry at either end;
        // indexing with it would leave the table.
        if (!live(b.start) || !live(b.end)) continue;
        // Each bond is entered from both sides: bond 0 between atoms 2 and 5 puts {5, 0} in the
        // list of 2 and {2, 0} in the list of 5.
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
    // This check lets the loop index chunks without testing: with n within both capacities, each
    // chunk reached exists and holds at least `part` entries.
    if (n > a.capacity || n > b.capacity) return false;
    for (size_t i = 0, left = n; left > 0; ++i) {
        // With chunks of 4 and n = 10 the parts are 4, 4 and 2. What lies behind the live entries
        // in the last chunk is not compared, so differing spare entries do not matter here.
        const size_t part = std::min(left, snapshotChunk);
        const Chunk<Entry>& chunk = *a.chunks[i];
        if (a.chunks[i] != b.chunks[i] &&
            !sameEntries(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(part),
                         *b.chunks[i], part))
            return false;
        left -= part;
    }
    return true;
}

template <class Entry>
bool sameTable(const SnapshotTable<Entry>& a, const SnapshotTable<Entry>& b) {
    // Unlike sameLive, this covers the whole table, spare entries included, so the table sizes
    // must agree as well.
    if (a.capacity != b.capacity || a.chunks.size() != b.chunks.size()) return false;
    for (size_t i = 0; i < a.chunks.size(); ++i)
        if (a.chunks[i] != b.chunks[i] && !sameEntries(a.chunks[i]->begin(), a.chunks[i]->end(),
                                                       *b.chunks[i], b.chunks[i]->size()))
            return false;
    return true;
}

// The capacity of an empty string is that of its internal buffer, so a larger one means a heap
// block, counted with one byte for the terminating zero. The template below serves the other
// entries, which add nothing beyond their own size.
size_t entryBytes(const Label& l) {
    // Text longer than the string's own buffer lives on the heap.
    return l.text.capacity() > std::string().capacity() ? l.text.capacity() + 1 : 0;
}
template <class Entry> size_t entryBytes(const Entry&) {
    return 0;
}

template <class Entry>
size_t tableBytes(const SnapshotTable<Entry>& table, const SnapshotTable<Entry>* previous) {
    // The operand of sizeof is not evaluated, so front() is harmless on an empty table.
    size_t bytes = table.chunks.capacity() * sizeof(table.chunks.front());
    for (size_t i = 0; i < table.chunks.size(); ++i) {
        // A chunk shared with `previous` costs nothing here. Summing a series of snapshots, each
        // measured against the one before it, thus counts a chunk carried along once.
        if (previous && i < previous->chunks.size() && previous->chunks[i] == table.chunks[i])
            continue;
        const Chunk<Entry>& chunk = *table.chunks[i];
        bytes += sizeof(chunk) + chunk.capacity() * sizeof(Entry);
        for (const Entry& e : chunk)
            bytes += entryBytes(e);
    }
    return bytes;
}

/// One table of the store: its entries and count in the document and in the snapshot.
template <class Entry> struct StoreTable {
    // Pointers to members, so that one generic lambda can reach the same table in whichever
    // document or snapshot it is given.
    std::vector<Entry> Document::*entries;
    int32_t Document::*count;
    SnapshotTable<Entry> DocumentSnapshot::*snapshot;
    int32_t DocumentSnapshot::*snapshotCount;
};

/// Every table, in the store's order.
constexpr std::tuple storeTables{
    StoreTable<Atom>{&Document::atoms, &Document::atomCount, &DocumentSnapshot::atoms,
                     &DocumentSnapshot::atomCount},
    StoreTable<Bond>{&Document::bonds, &Document::bondCount, &DocumentSnapshot::bonds,
                     &DocumentSnapshot::bondCount},
    StoreTable<Structure>{&Document::structures, &Document::structureCount,
                          &DocumentSnapshot::structures, &DocumentSnapshot::structureCount},
    StoreTable<Label>{&Document::labels, &Document::labelCount, &DocumentSnapshot::labels,
                      &DocumentSnapshot::labelCount},
};

/// Calls `f` with each table in turn.
template <class F> void forEachTable(F&& f) {
    std::apply([&](const auto&... table) { (f(table), ...); }, storeTables);
}

/// Whether `f` holds for every table, asked in turn until one fails.
template <class F> bool everyTable(F&& f) {
    return std::apply([&](const auto&... table) { return (f(table) && ...); }, storeTables);
}

} // namespace

DocumentSnapshot takeSnapshot(const Document& doc, const DocumentSnapshot* previous) {
    DocumentSnapshot s;
    forEachTable([&](const auto& table) {
        // The dot binds tighter than `.*`, so this reads as s.*(table.snapshot): the member of `s`
        // that the row points to.
        s.*table.snapshot =
            snapshotTable(doc.*table.entries, previous ? &(previous->*table.snapshot) : nullptr);
        s.*table.snapshotCount = doc.*table.count;
    });
    s.title = doc.title;
    s.author = doc.author;
    s.version = doc.version;
    return s;
}

// Overwrites the tables, counts and texts of `doc`; members not assigned here, apart from the
// neighbour lists, keep their values.
void restoreSnapshot(const DocumentSnapshot& snapshot, Document& doc) {
    forEachTable([&](const auto& table) {
        restoreTable(snapshot.*table.snapshot, doc.*table.entries);
        doc.*table.count = snapshot.*table.snapshotCount;
    });
    doc.title = snapshot.title;
    doc.author = snapshot.author;
    doc.version = snapshot.version;
    // Must come last: it reads the restored atoms, bonds and both counts. The lists are not part
    // of a snapshot because they follow from the bonds.
    rebuildNeighbours(doc);
}

bool sameDrawing(const DocumentSnapshot& a, const DocumentSnapshot& b) {
    // The counts go first: they are cheap to compare, and sameLive below takes the count of `a`
    // for both sides.
    return everyTable([&](const auto& table) {
               return a.*table.snapshotCount == b.*table.snapshotCount;
           }) &&
           a.title == b.title && a.author == b.author && a.version == b.version &&
           everyTable([&](const auto& table) {
               return sameLive(a.*table.snapshot, b.*table.snapshot, a.*table.snapshotCount);
           });
}

bool sameSnapshot(const DocumentSnapshot& a, const DocumentSnapshot& b) {
    // Stricter than sameDrawing: two snapshots with equal live entries still differ here when
    // their tables differ in size or in the entries behind the count.
    return sameDrawing(a, b) && everyTable([&](const auto& table) {
               return sameTable(a.*table.snapshot, b.*table.snapshot);
           });
}

size_t snapshotBytes(const DocumentSnapshot& snapshot, const DocumentSnapshot* previous) {
    size_t bytes = sizeof(snapshot) + snapshot.title.capacity() + snapshot.author.capacity();
    forEachTable([&](const auto& table) {
        bytes +=
            tableBytes(snapshot.*table.snapshot, previous ? &(previous->*table.snapshot) : nullptr);
    });
    return bytes;
}

} // namespace kestro
