// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/clipboard.h"

#include "core/model/selection_bounds.h"

#include <map>

namespace kestro {

namespace {

/// Pasted copies land this far right of and below their source.
constexpr float pasteOffset = 10;

size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

int32_t capacity(const auto& table) {
    return static_cast<int32_t>(table.size());
}

int32_t entries(const auto& list) {
    return static_cast<int32_t>(list.size());
}

/// Grows a table that cannot take `incoming` more entries by what is missing plus `extra`.
template <class Grow>
void makeRoom(Document& doc, int32_t incoming, int32_t count, int32_t cap, int32_t extra,
              Grow grow) {
    // The comparison includes equality, so a table that would end up exactly full grows too, by
    // `extra` alone. With 5 incoming, 98 in use, a capacity of 100 and an `extra` of 20, the
    // request is for 5 + 98 - 100 + 20 = 23 more entries.
    if (incoming + count >= cap) grow(doc, incoming + count - cap + extra);
}

// Translates a source index into the pasted one. Anything that was not copied along gives -1,
// which the paste code uses as "no link".
int32_t mapped(const std::map<int32_t, int32_t>& table, int32_t source) {
    const auto it = table.find(source);
    return it == table.end() ? -1 : it->second;
}

// A bond is selected through its two atoms. Both ends are used as indices without a check, so they
// must be valid.
bool bondSelected(const Document& doc, const Bond& b) {
    return doc.atoms[idx(b.start)].selected && doc.atoms[idx(b.end)].selected;
}

} // namespace

void copySelection(Clipboard& clip, const Document& doc, int32_t scrollX, int32_t scrollY) {
    const auto h = static_cast<float>(scrollX), v = static_cast<float>(scrollY);
    clip = {};
    for (int32_t i = 0; i < doc.labelCount; ++i) {
        const Label& l = doc.labels[idx(i)];
        if (!l.selected) continue;
        // Works on a copy so that the drawing keeps its own positions and selection; `atom` still
        // holds the source index, which pasting remaps.
        Label c = l;
        c.left -= h;
        c.right -= h;
        c.top -= v;
        c.bottom -= v;
        c.selected = false;
        c.anchorleft = c.anchorright = c.anchortop = c.anchorbottom = 0;
        clip.labels.push_back(std::move(c));
    }
    for (int32_t i = 0; i < doc.bondCount; ++i)
        if (bondSelected(doc, doc.bonds[idx(i)])) clip.bonds.push_back(doc.bonds[idx(i)]);
    for (int32_t i = 0; i < doc.atomCount; ++i) {
        const Atom& a = doc.atoms[idx(i)];
        // The source index `i` is the key by which pasted labels and bonds find their new atom.
        if (a.selected) clip.atoms.push_back({i, a.type, a.label, a.x - h, a.y - v, a.structure});
    }
    for (int32_t i = 0; i < doc.structureCount; ++i) {
        const Structure& s = doc.structures[idx(i)];
        if (s.selected)
            clip.structures.push_back({i, s.type, s.x - h, s.y - v, s.x2 - h, s.y2 - v, s.angle});
    }
}

void pasteClipboard(const Clipboard& clip, Document& doc, int32_t scrollX, int32_t scrollY) {
    // A point at x = 120 copied with a scroll of 100 is stored as 20; pasted with a scroll of 300
    // it lands at 20 + 300 + 10 = 330.
    const float h = static_cast<float>(scrollX) + pasteOffset;
    const float v = static_cast<float>(scrollY) + pasteOffset;

    // Room for all four tables is made before anything is appended.
    makeRoom(doc, entries(clip.bonds), doc.bondCount, capacity(doc.bonds), bondHeadroom, growBonds);
    makeRoom(doc, entries(clip.atoms), doc.atomCount, capacity(doc.atoms), atomHeadroom, growAtoms);
    makeRoom(doc, entries(clip.structures), doc.structureCount, capacity(doc.structures),
             structureHeadroom, growStructures);
    makeRoom(doc, entries(clip.labels), doc.labelCount, capacity(doc.labels), labelHeadroom,
             growLabels);

    // The order of the passes matters: structures come before the atoms that refer to them, and
    // atoms before labels and bonds, because each pass looks up indices the earlier ones entered
    // in these maps.
    std::map<int32_t, int32_t> newStructure, newAtom;
    for (const ClipStructure& c : clip.structures) {
        const int32_t index = appendStructure(doc);
        Structure& s = doc.structures[idx(index)];
        s.selected = true;
        s.type = c.type;
        s.x = s.anchorx = c.x + h;
        s.y = s.anchory = c.y + v;
        s.x2 = s.anchorx2 = c.x2 + h;
        s.y2 = s.anchory2 = c.y2 + v;
        s.angle = c.angle;
        newStructure[c.source] = index;
    }
    for (const ClipAtom& c : clip.atoms) {
        const int32_t index = appendAtom(doc);
        Atom& a = doc.atoms[idx(index)];
        a.selected = true;
        a.type = c.type;
        // Starts without a label; the label pass sets the link if the label was copied too. The
        // copied `label` index is not used, as it refers to the source drawing.
        a.label = -1;
        a.x = a.anchorx = c.x + h;
        a.y = a.anchory = c.y + v;
        a.structure = mapped(newStructure, c.structure);
        newAtom[c.source] = index;
    }
    for (const Label& c : clip.labels) {
        const int32_t index = appendLabel(doc);
        Label& l = doc.labels[idx(index)];
        // Overwrites the whole entry, including the source atom index, so the remapping and the
        // shifted box have to follow it.
        l = c;
        l.atom = mapped(newAtom, c.atom);
        // Restores the link from atom to label. A label whose atom was not copied keeps -1 and
        // becomes a free label.
        if (l.atom != -1) doc.atoms[idx(l.atom)].label = index;
        l.left = l.anchorleft = c.left + h;
        l.right = l.anchorright = c.right + h;
        l.top = l.anchortop = c.top + v;
        l.bottom = l.anchorbottom = c.bottom + v;
        l.selected = true;
    }
    // copySelection takes only bonds with both atoms selected, so for its clipboards both lookups
    // find a new atom.
    for (const Bond& b : clip.bonds)
        addBond(doc, mapped(newAtom, b.start), mapped(newAtom, b.end), b.type, b.typeex, b.width,
                b.rate, b.colorr, b.colorg, b.colorb);
}

Document selectedPart(const Document& doc) {
    Clipboard clip;
    copySelection(clip, doc, 0, 0);
    Document part;
    resetStore(part);
    part.title = doc.title;
    part.author = doc.author;
    // Pasting adds its offset to the view's corner: a corner that far up and left keeps places.
    const auto back = static_cast<int32_t>(-pasteOffset);
    // With a scroll of -10 the shift is -10 + 10 = 0. This cancels exactly only while
    // `pasteOffset` is a whole number, since the cast to int32_t drops any fraction.
    pasteClipboard(clip, part, back, back);
    // Pasting marks every new entry as selected, so the flags are cleared again in each table that
    // has them.
    for (int32_t i = 0; i < part.atomCount; ++i)
        part.atoms[idx(i)].selected = false;
    for (int32_t i = 0; i < part.structureCount; ++i)
        part.structures[idx(i)].selected = false;
    for (int32_t i = 0; i < part.labelCount; ++i)
        part.labels[idx(i)].selected = false;
    return part;
}

void copyDocument(Clipboard& clip, const Document& doc) {
    // The selection is made on a copy, which leaves the caller's drawing and its selection
    // untouched.
    Document all = doc;
    selectEverything(all);
    copySelection(clip, all, 0, 0);
}

} // namespace kestro
