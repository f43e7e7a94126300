// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/document_style.h"

#include "core/common/settings.h"
#include "core/model/atom_labels.h"
#include "core/model/store.h"

#include <cmath>
#include <cstdlib>

namespace kestro {

namespace {

// Turns a style given in points into document units, then either stores it for new drawing or
// imposes it on the selected items. documentStyle builds the DocumentStyle that applyStyle and
// applyStyleToSelection take. The latter measures the selection first and moves it afterwards,
// because the centre and the scale must come from the old coordinates. Labels go last, so that
// atom labels are laid out around atoms that already stand in their new places.
size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

/// The spacing of a double bond is 4.94 * rate.
constexpr double doubleBondSpacing = 4.94;
constexpr int32_t labelSizeItems = 17;

// A bond with only one selected end keeps its width and rate and does not count towards the mean
// length.
bool bondSelected(const Document& doc, const Bond& b) {
    return doc.atoms[idx(b.start)].selected && doc.atoms[idx(b.end)].selected;
}

} // namespace

DocumentStyle documentStyle(const StyleInPoints& s) {
    DocumentStyle d{};
    d.bondLength = static_cast<float>(s.bondLength * unitsPerPoint);
    d.bondWidth = static_cast<float>(s.lineWidth * unitsPerPoint);
    // With the ACS numbers the bond is 14.4 * 100 / 72 = 20 units long, the spacing 0.18 * 20 =
    // 3.6, and the rate 3.6 / 4.94, about 0.729.
    d.bondRate = static_cast<float>(s.doubleSpacing * d.bondLength / doubleBondSpacing);
    d.boldWidth = static_cast<float>(s.boldWidth * unitsPerPoint);
    d.hashSpacing = static_cast<float>(s.hashSpacing * unitsPerPoint);
    d.font = s.font;
    // The nearest size the label size list offers.
    const double height = s.labelSize * unitsPerPoint;
    // Item 0 is the first candidate; the strict comparison below keeps the lower index when two
    // sizes are equally near.
    d.fontItem = 0;
    for (int32_t item = 1; item < labelSizeItems; ++item)
        if (std::abs(labelSizeForItem(item) - height) <
            std::abs(labelSizeForItem(d.fontItem) - height))
            d.fontItem = item;
    d.labelSize = labelSizeForItem(d.fontItem);
    return d;
}

void applyStyle(Settings& settings, const DocumentStyle& style) {
    settings.length = style.bondLength;
    settings.width = style.bondWidth;
    settings.rate = style.bondRate;
    settings.font = style.font;
    settings.fontItem = style.fontItem;
}

bool applyStyleToSelection(Document& doc, const DocumentStyle& style, TextMetrics& metrics) {
    double minX = 0, minY = 0, maxX = 0, maxY = 0, lengths = 0;
    int32_t atoms = 0, bonds = 0;
    for (int32_t i = 0; i < doc.atomCount; ++i) {
        const Atom& a = doc.atoms[idx(i)];
        if (!a.selected) continue;
        // The first selected atom sets the bounds, so the zeros they start from never pull the
        // centre towards the origin.
        minX = atoms == 0 ? a.x : std::min(minX, double(a.x));
        minY = atoms == 0 ? a.y : std::min(minY, double(a.y));
        maxX = atoms == 0 ? a.x : std::max(maxX, double(a.x));
        maxY = atoms == 0 ? a.y : std::max(maxY, double(a.y));
        ++atoms;
    }
    for (int32_t i = 0; i < doc.bondCount; ++i) {
        Bond& b = doc.bonds[idx(i)];
        if (!bondSelected(doc, b)) continue;
        b.width = style.bondWidth;
        b.rate = style.bondRate;
        const Atom &p = doc.atoms[idx(b.start)], &q = doc.atoms[idx(b.end)];
        lengths += std::hypot(double(q.x) - p.x, double(q.y) - p.y);
        ++bonds;
    }
    bool any = atoms > 0 || bonds > 0;
    // Geometry scales about the centre of the selected atoms.
    const double k = bonds > 0 && lengths > 0 ? style.bondLength / (lengths / bonds) : 1.0;
    // With mean length 40 and style length 20, k is 0.5 and an atom 30 units from the centre ends
    // 15 from it. Without selected atoms the centre is 0 and k is 1, which leaves structures and
    // free labels in place.
    const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    const auto sx = [&](float x) { return static_cast<float>(cx + (x - cx) * k); };
    const auto sy = [&](float y) { return static_cast<float>(cy + (y - cy) * k); };
    for (int32_t i = 0; i < doc.atomCount; ++i) {
        Atom& a = doc.atoms[idx(i)];
        if (!a.selected) continue;
        a.x = sx(a.x);
        a.y = sy(a.y);
    }
    for (int32_t i = 0; i < doc.structureCount; ++i) {
        Structure& s = doc.structures[idx(i)];
        if (!s.selected) continue;
        any = true;
        s.x = sx(s.x);
        s.y = sy(s.y);
        s.x2 = sx(s.x2);
        s.y2 = sy(s.y2);
    }
    for (int32_t i = 0; i < doc.labelCount; ++i) {
        Label& l = doc.labels[idx(i)];
        if (!l.selected) continue;
        any = true;
        l.font = style.font;
        l.size = style.labelSize;
        if (l.atom >= 0) {
            layoutAtomLabel(metrics, doc, i);
            continue;
        }
        // A free label keeps its top-left corner's place in the scaled drawing and takes the
        // size of its new text.
        const float left = sx(l.left), top = sy(l.top);
        l.left = left;
        l.top = top;
        l.right = left + static_cast<float>(textWidth(metrics, l));
        l.bottom = top + static_cast<float>(labelHeight(metrics, l));
    }
    return any;
}

} // namespace kestro
