// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/template_store.h"

#include <cmath>

namespace kestro {

// Finds atoms by position and appends template parts to the document. The append helpers fill in a
// fresh entry and return its index, which callers can pass on, for example a structure's index to
// appendCarbon.
bool inMatchWindow(const Atom& atom, DocPoint p) {
    return std::fabs(atom.x - p.x) < 4.0f && std::fabs(atom.y - p.y) < 4.0f;
}

int32_t lastAtomAt(const Document& doc, DocPoint p) {
    int32_t found = -1;
    // The scan does not stop at a hit, so the highest matching index wins when atoms overlap.
    for (int32_t i = 0; i < doc.atomCount; ++i)
        if (inMatchWindow(doc.atoms[static_cast<size_t>(i)], p)) found = i;
    return found;
}

int32_t appendCarbon(Document& doc, DocPoint p, int32_t structure) {
    const int32_t index = appendAtom(doc);
    Atom& atom = doc.atoms[static_cast<size_t>(index)];
    atom.type = Element::C;
    atom.x = p.x;
    atom.y = p.y;
    atom.structure = structure;
    return index;
}

int32_t appendStructure(Document& doc, ObjectType type, float x, float y, double angle) {
    // The one-argument overload makes the entry; this one fills it in.
    const int32_t index = appendStructure(doc);
    Structure& s = doc.structures[static_cast<size_t>(index)];
    s.type = type;
    s.x = x;
    s.y = y;
    s.angle = angle;
    return index;
}

bool addStyledBond(Document& doc, int32_t start, int32_t end, int32_t type, int32_t typeex,
                   const BondStyle& style) {
    return addBond(doc, start, end, type, typeex, style.width, style.rate, style.colorr,
                   style.colorg, style.colorb);
}

} // namespace kestro
