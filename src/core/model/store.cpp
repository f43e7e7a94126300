// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/store.h"

#include <algorithm>

namespace kestro {

namespace {

// Keeps the drawing's tables dense: live entries fill the front of each vector, and the entries
// behind the count stay at their default values, ready to be handed out. Appending grows a full
// table and moves the count up by one, while removing moves the last entry into the gap and resets
// the vacated slot. Since atoms, bonds, structures and labels refer to each other by index, each
// removal must also rewrite the indices that named the moved entry. Bonds are stored twice, as a
// table row and as an entry in the sorted neighbour list of both ends, and the bond functions
// change these together.
size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

// Entries added by resize are value-initialised, so they already hold the free-entry values.
// Growth may reallocate, which invalidates references into the table.
template <class T> void grow(std::vector<T>& table, int32_t n) {
    if (n > 0) table.resize(table.size() + idx(n));
}

int32_t capacity(const auto& table) {
    return static_cast<int32_t>(table.size());
}

// Leaves at least `headroom` free entries. With headroom 10, a table of 2 with count 2 grows by 2
// - 2 + 10 to 12; at count 5 only 7 are free, so it grows by another 10 to 22.
template <class T> void ensure(std::vector<T>& table, int32_t count, int32_t headroom) {
    const int32_t cap = capacity(table);
    if (count >= cap)
        grow(table, count - cap + headroom);
    else if (cap - count < headroom)
        grow(table, headroom);
}

bool liveAtom(const Document& doc, int32_t a) {
    return a >= 0 && a < doc.atomCount;
}

std::vector<Neighbour>& listOf(Document& doc, int32_t a) {
    return doc.neighbours[idx(a)];
}

// Binary search, so it relies on the list being sorted by atom. A miss gives end(), not the place
// where the atom would be inserted.
template <class List> auto findNeighbour(List& list, int32_t atom) {
    auto it = std::lower_bound(list.begin(), list.end(), atom,
                               [](const Neighbour& n, int32_t v) { return n.atom < v; });
    return (it != list.end() && it->atom == atom) ? it : list.end();
}

// Inserts at the sorted position without looking for a duplicate; addBond rejects bonded pairs
// beforehand.
void insertNeighbour(std::vector<Neighbour>& list, Neighbour n) {
    // Room for the four bonds most atoms have at most, in one allocation.
    if (list.capacity() == 0) list.reserve(4);
    auto it = std::lower_bound(list.begin(), list.end(), n.atom,
                               [](const Neighbour& e, int32_t v) { return e.atom < v; });
    list.insert(it, n);
}

void eraseNeighbour(std::vector<Neighbour>& list, int32_t atom) {
    auto it = findNeighbour(list, atom);
    if (it != list.end()) list.erase(it);
}

/// Points the neighbour entries of bond `from`'s two ends at bond index `to`.
void renumberBond(Document& doc, const Bond& bond, int32_t to) {
    for (auto [self, other] : {std::pair{bond.start, bond.end}, std::pair{bond.end, bond.start}}) {
        auto& list = listOf(doc, self);
        auto it = findNeighbour(list, other);
        if (it != list.end()) it->bond = to;
    }
}

// With no NUL, find gives npos and min picks `max`; substr then stops at the end of a shorter
// text.
void cut(std::string& field, std::string_view text, size_t max) {
    text = text.substr(0, std::min(text.find('\0'), max));
    field.assign(text);
}

} // namespace

Document::Document() {
    resetStore(*this);
}

void resetStore(Document& doc) {
    doc.atoms.assign(2, Atom{});
    doc.bonds.assign(2, Bond{});
    doc.structures.assign(2, Structure{});
    doc.labels.assign(2, Label{});
    doc.neighbours.assign(2, {});
    doc.atomCount = doc.bondCount = doc.structureCount = doc.labelCount = 0;
}

void growAtoms(Document& doc, int32_t n) {
    grow(doc.atoms, n);
    // The neighbour table must stay as long as the atom table, because both are indexed by atom.
    doc.neighbours.resize(doc.atoms.size());
}
void growBonds(Document& doc, int32_t n) {
    grow(doc.bonds, n);
}
void growStructures(Document& doc, int32_t n) {
    grow(doc.structures, n);
}
void growLabels(Document& doc, int32_t n) {
    grow(doc.labels, n);
}

// The entry is handed out as it stands, which is why the remove functions reset each slot they
// vacate.
int32_t appendAtom(Document& doc) {
    if (doc.atomCount >= capacity(doc.atoms)) {
        ensure(doc.atoms, doc.atomCount, atomHeadroom);
        doc.neighbours.resize(doc.atoms.size());
    }
    return doc.atomCount++;
}

int32_t appendStructure(Document& doc) {
    if (doc.structureCount >= capacity(doc.structures))
        ensure(doc.structures, doc.structureCount, structureHeadroom);
    return doc.structureCount++;
}

int32_t appendLabel(Document& doc) {
    if (doc.labelCount >= capacity(doc.labels)) ensure(doc.labels, doc.labelCount, labelHeadroom);
    return doc.labelCount++;
}

void ensureHeadroom(Document& doc) {
    ensure(doc.bonds, doc.bondCount, bondHeadroom);
    ensure(doc.atoms, doc.atomCount, atomHeadroom);
    doc.neighbours.resize(doc.atoms.size());
    ensure(doc.structures, doc.structureCount, structureHeadroom);
    ensure(doc.labels, doc.labelCount, labelHeadroom);
}

bool addBond(Document& doc, int32_t start, int32_t end, int32_t type, int32_t typeex, float width,
             float rate, int32_t colorr, int32_t colorg, int32_t colorb) {
    if (!liveAtom(doc, start) || !liveAtom(doc, end) || start == end) return false;
    if (findNeighbour(listOf(doc, start), end) != listOf(doc, start).end()) return false;
    if (doc.bondCount >= capacity(doc.bonds)) ensure(doc.bonds, doc.bondCount, bondHeadroom);

    // Taken only after the table has grown, since growth could leave the reference dangling. The
    // anchor width and rate are not set here.
    Bond& b = doc.bonds[idx(doc.bondCount)];
    b.start = start;
    b.end = end;
    b.type = type;
    b.typeex = typeex;
    b.width = width;
    b.rate = rate;
    // Keeps the low byte: 300 becomes 44 and -1 becomes 255.
    b.colorr = colorr & 0xFF;
    b.colorg = colorg & 0xFF;
    b.colorb = colorb & 0xFF;
    // Both entries need the new bond's index, so the count goes up only after them.
    insertNeighbour(listOf(doc, start), {end, doc.bondCount});
    insertNeighbour(listOf(doc, end), {start, doc.bondCount});
    ++doc.bondCount;
    return true;
}

// Searching one list is enough, because each bond is entered at both of its ends.
int32_t findBond(const Document& doc, int32_t a, int32_t b) {
    if (!liveAtom(doc, a) || !liveAtom(doc, b)) return -1;
    const auto& list = doc.neighbours[idx(a)];
    auto it = findNeighbour(list, b);
    return it == list.end() ? -1 : it->bond;
}

// A bond whose stored type is 0 reads the same as no bond; findBond tells them apart.
int32_t bondType(const Document& doc, int32_t a, int32_t b) {
    const int32_t k = findBond(doc, a, b);
    return k < 0 ? 0 : doc.bonds[idx(k)].type;
}

void removeBond(Document& doc, int32_t a, int32_t b) {
    const int32_t k = findBond(doc, a, b);
    if (k < 0) return;
    eraseNeighbour(listOf(doc, a), b);
    eraseNeighbour(listOf(doc, b), a);

    // Closes the gap with the last bond. Removing bond 1 of 5 copies bond 4 into slot 1, and both
    // of its neighbour entries change from 4 to 1.
    const int32_t last = doc.bondCount - 1;
    if (k != last) {
        const Bond& moved = doc.bonds[idx(last)];
        Bond& hole = doc.bonds[idx(k)];
        // The hole keeps its own anchor width and rate.
        const float anchorwidth = hole.anchorwidth, anchorrate = hole.anchorrate;
        hole = moved;
        hole.anchorwidth = anchorwidth;
        hole.anchorrate = anchorrate;
        renumberBond(doc, hole, k);
    }
    // Must follow the copy, as `moved` refers to this slot.
    doc.bonds[idx(last)] = Bond{};
    --doc.bondCount;
}

void removeAtom(Document& doc, int32_t a) {
    if (!liveAtom(doc, a)) return;
    // Each removeBond shortens this list, so the front is read afresh until none is left. It also
    // ensures that the last atom has no bond to `a` when it moves.
    while (!listOf(doc, a).empty())
        removeBond(doc, a, listOf(doc, a).front().atom);

    if (const int32_t t = doc.atoms[idx(a)].label; t >= 0 && t < doc.labelCount) {
        doc.labels[idx(t)].atom = -1;
        doc.labels[idx(t)].align = 0;
    }

    const int32_t last = doc.atomCount - 1;
    if (a != last) {
        // The moved atom's bonds keep their table places; only the atom index changes.
        for (const Neighbour& n : listOf(doc, last)) {
            Bond& bond = doc.bonds[idx(n.bond)];
            (bond.start == last ? bond.start : bond.end) = a;
            auto& other = listOf(doc, n.atom);
            // The lists are sorted by atom, so the entry is erased and reinserted under its new
            // index; renaming it in place could break the order that the binary search needs.
            eraseNeighbour(other, last);
            insertNeighbour(other, {a, n.bond});
        }
        listOf(doc, a) = std::move(listOf(doc, last));
        doc.atoms[idx(a)] = doc.atoms[idx(last)];
        if (const int32_t t = doc.atoms[idx(a)].label; t >= 0 && t < doc.labelCount)
            doc.labels[idx(t)].atom = a;
    }
    // Leaves the vacated list empty, whether it was just moved from or belonged to the removed
    // atom itself.
    listOf(doc, last).clear();
    doc.atoms[idx(last)] = Atom{};
    --doc.atomCount;
}

void removeStructure(Document& doc, int32_t s) {
    if (s < 0 || s >= doc.structureCount) return;
    const int32_t last = doc.structureCount - 1;
    // One pass unbinds and renumbers. Removing structure 1 of 4 turns 1 into -1 and 3 into 1.
    // Testing `s` first matters when `s` is the last one: its atoms must be unbound, not
    // renumbered.
    for (int32_t i = 0; i < doc.atomCount; ++i) {
        Atom& atom = doc.atoms[idx(i)];
        if (atom.structure == s)
            atom.structure = -1;
        else if (atom.structure == last)
            atom.structure = s;
    }
    if (s != last) doc.structures[idx(s)] = doc.structures[idx(last)];
    doc.structures[idx(last)] = Structure{};
    --doc.structureCount;
}

void removeLabel(Document& doc, int32_t l) {
    if (l < 0 || l >= doc.labelCount) return;
    // Done before the move below, while slot `l` still names the atom of the removed label.
    if (const int32_t a = doc.labels[idx(l)].atom; liveAtom(doc, a)) {
        doc.atoms[idx(a)].label = -1;
        doc.atoms[idx(a)].type = Element::C;
    }
    const int32_t last = doc.labelCount - 1;
    if (l != last) {
        doc.labels[idx(l)] = std::move(doc.labels[idx(last)]);
        if (const int32_t a = doc.labels[idx(l)].atom; liveAtom(doc, a))
            doc.atoms[idx(a)].label = l;
    }
    doc.labels[idx(last)] = Label{};
    --doc.labelCount;
}

void setLabelText(Label& label, std::string_view text) {
    cut(label.text, text, Label::maxText);
}

void setInfoText(std::string& field, std::string_view text) {
    cut(field, text, Document::maxInfo);
}

// Bond rates are not anchored here, even with `bondWidths`; setResizeAnchors covers both width and
// rate.
void setAnchors(Document& doc, bool bondWidths) {
    for (int32_t i = 0; i < doc.atomCount; ++i) {
        Atom& a = doc.atoms[idx(i)];
        a.anchorx = a.x;
        a.anchory = a.y;
    }
    for (int32_t i = 0; i < doc.structureCount; ++i) {
        Structure& s = doc.structures[idx(i)];
        s.anchorx = s.x;
        s.anchory = s.y;
        s.anchorx2 = s.x2;
        s.anchory2 = s.y2;
    }
    for (int32_t i = 0; i < doc.labelCount; ++i) {
        Label& l = doc.labels[idx(i)];
        l.anchorleft = l.left;
        l.anchorright = l.right;
        l.anchortop = l.top;
        l.anchorbottom = l.bottom;
        l.anchorsize = l.size;
    }
    if (bondWidths)
        for (int32_t i = 0; i < doc.bondCount; ++i)
            doc.bonds[idx(i)].anchorwidth = doc.bonds[idx(i)].width;
}

void setResizeAnchors(Document& doc) {
    for (int32_t i = 0; i < doc.bondCount; ++i) {
        Bond& b = doc.bonds[idx(i)];
        b.anchorwidth = b.width;
        b.anchorrate = b.rate;
    }
}

// Looks at the counts, as the tables themselves hold free entries even in an empty drawing.
bool isEmpty(const Document& doc) {
    return doc.atomCount == 0 && doc.bondCount == 0 && doc.structureCount == 0 &&
           doc.labelCount == 0;
}

} // namespace kestro
