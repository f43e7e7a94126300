// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/atom_labels.h"

#include "core/common/settings.h"
#include "core/model/store.h"

namespace kestro {
namespace {

size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

bool isAtom(const Document& doc, int32_t a) {
    return a >= 0 && a < doc.atomCount;
}

/// Appends a label with the attributes every new label starts with; returns its index.
int32_t newLabel(Document& doc, const LabelDefaults& defaults, std::string_view text,
                 int32_t charset) {
    // The reference below is taken only after the append, because growing the label vector can
    // move its entries.
    ensureHeadroom(doc);
    const int32_t index = appendLabel(doc);
    Label& l = doc.labels[idx(index)];
    l.size = labelSizeForItem(defaults.fontItem);
    l.colorbr = l.colorbg = l.colorbb = 255;
    l.transparent = 1;
    l.bold = l.italic = l.underline = l.strikeout = 0;
    l.charset = charset;
    l.colorr = defaults.drawingColor.r;
    l.colorg = defaults.drawingColor.g;
    l.colorb = defaults.drawingColor.b;
    l.font = defaults.font;
    setLabelText(l, text);
    return index;
}

// Builds on newLabel and then sets the box, which is centred vertically on y in both modes. With x
// = 100 and a measured width of 40, the box spans 80 to 120 when centred and 100 to 140 when
// `fromLeft` is set.
int32_t createFree(TextMetrics& metrics, Document& doc, const LabelDefaults& defaults, float x,
                   float y, std::string_view text, int32_t charset, bool fromLeft) {
    const int32_t index = newLabel(doc, defaults, text, charset);
    Label& l = doc.labels[idx(index)];
    // Set before measuring, since the metrics calls below are handed the label itself and must see
    // its final attributes.
    l.formula = 0;
    const float h = static_cast<float>(labelHeight(metrics, l));
    const float w = static_cast<float>(textWidth(metrics, l));
    l.left = fromLeft ? x : x - w / 2;
    l.right = fromLeft ? x + w : x + w / 2;
    l.top = y - h / 2;
    l.bottom = y + h / 2;
    if (fromLeft) l.align = 3;
    return index;
}

// Types 1 and 2 count as their own order. Any other type adds 0 to the sum, so a type 3 bond
// contributes nothing.
int32_t bondOrder(int32_t type) {
    return type == 1 || type == 2 ? type : 0;
}

} // namespace

void layoutAtomLabel(TextMetrics& metrics, Document& doc, int32_t label) {
    if (label < 0 || label >= doc.labelCount) return;
    Label& l = doc.labels[idx(label)];
    if (!isAtom(doc, l.atom)) return;
    const Atom& a = doc.atoms[idx(l.atom)];

    l.align = 1;
    // Only an atom with exactly one bond takes a side; `front()` relies on the neighbour list
    // holding that bond.
    if (degree(doc, l.atom) == 1) {
        const Atom& j = doc.atoms[idx(doc.neighbours[idx(l.atom)].front().atom)];
        // An equal x counts as lying to the right, so a vertical bond gives 3. An atom at x = 50
        // gets 3 with its neighbour at 30 and 2 with its neighbour at 70.
        l.align = a.x >= j.x ? 3 : 2;
    }

    const float h = static_cast<float>(labelHeight(metrics, l));
    l.top = a.y - h / 2;
    l.bottom = a.y + h / 2;

    const float w = static_cast<float>(textWidth(metrics, l));
    // The range test also covers empty text: `size() - 1` then wraps to the largest size_t, fails
    // the test and yields a width of 0.
    const auto normalWidth = [&](size_t i) {
        return i < l.text.size() ? static_cast<float>(charWidth(metrics, l, l.text[i], false))
                                 : 0.0f;
    };
    if (l.align == 1) {
        l.left = a.x - w / 2;
        l.right = a.x + w / 2;
    } else if (l.align == 2) {
        // Centres the last character on the atom. With the atom at x = 100, a width of 30 and a
        // last character 10 wide, the box runs from 75 to 105.
        const float last = normalWidth(l.text.size() - 1);
        l.left = a.x - (w - last / 2);
        l.right = a.x + last / 2;
    } else {
        // The mirror case centres the first character on the atom: the same numbers give a box
        // from 95 to 125.
        const float first = normalWidth(0);
        l.left = a.x - first / 2;
        l.right = a.x - first / 2 + w;
    }
}

std::optional<std::string_view> elementLabelText(const Document& doc, int32_t atom,
                                                 int32_t element) {
    switch (element) {
    case Element::S:
        return "S";
    case Element::F:
        return "F";
    case Element::Cl:
        return "Cl";
    case Element::Br:
        return "Br";
    case Element::N:
    case Element::O:
        break;
    default:
        return std::nullopt;
    }
    const std::vector<Neighbour>& bonds = doc.neighbours[idx(atom)];
    const bool n = element == Element::N;
    if (bonds.size() != 1) {
        if (!n) return "O";
        // Nitrogen gets a hydrogen here only when its orders add up to 2, as with two single
        // bonds. A single and a double bond add up to 3 and give "N", and so does a nitrogen with
        // no bonds, whose sum is 0.
        int32_t orders = 0;
        for (const Neighbour& nb : bonds)
            orders += bondOrder(doc.bonds[idx(nb.bond)].type);
        return orders == 2 ? "NH" : "N";
    }
    // The same comparison as in layoutAtomLabel, so text and alignment agree: "NH2" starts with
    // its N on the atom, and "H2N" ends with its N there.
    const bool right = doc.atoms[idx(atom)].x >= doc.atoms[idx(bonds.front().atom)].x;
    switch (doc.bonds[idx(bonds.front().bond)].type) {
    case 1:
        if (n) return right ? "NH2" : "H2N";
        return right ? "OH" : "HO";
    case 2:
        if (n) return right ? "NH" : "HN";
        return "O";
    case 3:
        if (n) return "N";
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void setAtomElement(TextMetrics& metrics, Document& doc, const LabelDefaults& defaults,
                    int32_t atom, int32_t element) {
    if (!isAtom(doc, atom)) return;
    doc.atoms[idx(atom)].type = element;
    const int32_t label = doc.atoms[idx(atom)].label;
    const std::optional<std::string_view> text = elementLabelText(doc, atom, element);
    // An index outside the live labels means the atom has no label yet, so one is created only if
    // the element has a text.
    if (label < 0 || label >= doc.labelCount) {
        if (text) createAtomLabel(metrics, doc, defaults, atom, *text);
    } else if (element == Element::C) {
        removeLabel(doc, label);
    } else if (element >= Element::N && element <= Element::Br) {
        // Without a text the old wording stays, but the label is still laid out again, as its
        // alignment depends on where the neighbour is.
        if (text) setLabelText(doc.labels[idx(label)], *text);
        layoutAtomLabel(metrics, doc, label);
    }
}

int32_t createAtomLabel(TextMetrics& metrics, Document& doc, const LabelDefaults& defaults,
                        int32_t atom, std::string_view text) {
    if (!isAtom(doc, atom)) return -1;
    const int32_t index = newLabel(doc, defaults, text, 1);
    Label& l = doc.labels[idx(index)];
    // Label and atom have to point at each other. This link must be set before the layout, which
    // returns early for a label without a live atom.
    l.atom = atom;
    l.formula = 1;
    // Replaces whatever index the atom held; setAtomElement gets here only when that index named
    // no live label.
    doc.atoms[idx(atom)].label = index;
    layoutAtomLabel(metrics, doc, index);
    return index;
}

int32_t createFreeLabel(TextMetrics& metrics, Document& doc, const LabelDefaults& defaults, float x,
                        float y, std::string_view text, int32_t charset) {
    return createFree(metrics, doc, defaults, x, y, text, charset, false);
}

int32_t createFreeLabelFromLeft(TextMetrics& metrics, Document& doc, const LabelDefaults& defaults,
                                float x, float y, std::string_view text, int32_t charset) {
    return createFree(metrics, doc, defaults, x, y, text, charset, true);
}

} // namespace kestro
