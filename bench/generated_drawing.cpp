// SPDX-License-Identifier: GPL-3.0-or-later
#include "generated_drawing.h"

#include <cmath>

namespace kestro::bench {

namespace {

// Returns the new atom's index rather than a reference, because callers go on to append and
// address the atom by index.
int32_t addAtom(Document& d, float x, float y, int32_t type) {
    ensureHeadroom(d);
    const int32_t index = appendAtom(d);
    Atom& a = d.atoms[size_t(index)];
    a.type = type;
    a.x = x;
    a.y = y;
    return index;
}

void addLabel(Document& d, int32_t atom, const char* text, float x, float y) {
    ensureHeadroom(d);
    const int32_t index = appendLabel(d);
    Label& l = d.labels[size_t(index)];
    setLabelText(l, text);
    l.atom = atom;
    l.formula = 1;
    l.size = 12;
    l.font = 1;
    l.left = x - 4;
    l.right = x + 20;
    l.top = y - 6;
    l.bottom = y + 6;
    // A negative atom marks a free label: it gets align 0 and no atom points back to it.
    l.align = atom >= 0 ? 3 : 0;
    l.transparent = 1;
    l.charset = 1;
    if (atom >= 0) d.atoms[size_t(atom)].label = index;
}

} // namespace

Document generatedDrawing(int32_t atoms) {
    Document d;
    // Each group makes nine atoms, six in the ring and three in the chain, so the count rounds
    // down to a multiple of nine: 20 gives 18, and anything below 9 still gives 9.
    const int32_t groups = std::max(1, atoms / 9);
    for (int32_t g = 0; g < groups; ++g) {
        // Ten groups to a row: g = 23 lands in column 3, row 2, at (285, 240).
        const float cx = 60.0f + float(g % 10) * 75.0f, cy = 60.0f + float(g / 10) * 90.0f;
        ensureHeadroom(d);
        const int32_t ring = appendStructure(d);
        d.structures[size_t(ring)] = {.type = ObjectType::Cyclohexane, .x = cx, .y = cy};
        int32_t first = -1, prev = -1;
        for (int k = 0; k < 6; ++k) {
            const double t = k * M_PI / 3;
            const int32_t a =
                addAtom(d, cx + 25.0f * float(std::cos(t)), cy + 25.0f * float(std::sin(t)), 1);
            d.atoms[size_t(a)].structure = ring;
            // Types run 2, 1, 2, 1, 2 for k = 1 to 5, and the closing bond's 1 keeps them
            // alternating.
            if (prev >= 0) addBond(d, prev, a, k % 2 ? 2 : 1, 0, 1.3f, 1.0f, 0, 0, 0);
            if (first < 0) first = a;
            prev = a;
        }
        addBond(d, prev, first, 1, 0, 1.3f, 1.0f, 0, 0, 0);
        // The first ring atom sits at angle 0, so the chain runs straight right from it, ending at
        // cx + 91.
        prev = first;
        for (int k = 1; k <= 3; ++k) {
            const int32_t a = addAtom(d, cx + 25.0f + 22.0f * float(k), cy, k == 3 ? 2 : 1);
            addBond(d, prev, a, 1, k == 1 ? 1 : 0, 1.3f, 1.0f, 0, 0, 0);
            prev = a;
        }
        addLabel(d, prev, "NH2", cx + 91, cy);
        ensureHeadroom(d);
        d.structures[size_t(appendStructure(d))] = {
            .type = ObjectType::Arrow, .x = cx, .y = cy + 35, .x2 = cx + 50, .y2 = cy + 35};
        addLabel(d, -1, "H2SO4, 80%", cx, cy + 45);
    }
    return d;
}

size_t storeBytes(const Document& d) {
    // Capacity, not size, so that reserved but unused slots count too.
    size_t bytes = d.atoms.capacity() * sizeof(Atom) + d.bonds.capacity() * sizeof(Bond) +
                   d.structures.capacity() * sizeof(Structure) +
                   d.labels.capacity() * sizeof(Label) +
                   d.neighbours.capacity() * sizeof(d.neighbours[0]);
    for (const auto& list : d.neighbours)
        bytes += list.capacity() * sizeof(Neighbour);
    // Text with a capacity up to 15 is taken to lie inside the Label, already counted by sizeof.
    for (const Label& l : d.labels)
        bytes += l.text.capacity() > 15 ? l.text.capacity() : 0;
    return bytes;
}

} // namespace kestro::bench
