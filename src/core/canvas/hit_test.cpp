// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/hit_test.h"

#include "core/canvas/hover_texts.h"
#include "core/common/numbers.h"
#include "core/host.h"

#include <optional>
#include <utility>
#include <vector>

namespace kestro {

namespace {

size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

constexpr int64_t strictWindow = 5, pointWindow = 8, pressWindow = 4;

/// |p - trunc(v)| < window, without overflow for any stored value.
bool near(int32_t p, double v, int64_t window) {
    const int64_t d = int64_t{p} - truncToInt(v);
    return d < window && -d < window;
}

bool nearMiddle(int32_t px, int32_t py, float x1, float y1, float x2, float y2) {
    return near(px, (double(x1) + x2) * 0.5, strictWindow) &&
           near(py, (double(y1) + y2) * 0.5, strictWindow);
}

/// The first label in table order that shows each atom, -1 for none.
std::vector<int32_t> firstLabels(const Document& doc) {
    std::vector<int32_t> first(idx(doc.atomCount), -1);
    for (int32_t l = 0; l < doc.labelCount; ++l) {
        const int32_t a = doc.labels[idx(l)].atom;
        if (a >= 0 && a < doc.atomCount && first[idx(a)] < 0) first[idx(a)] = l;
    }
    return first;
}

/// Status text of the last hit that names its object.
using Status = std::optional<Text>;

void hitAtomsAndBonds(HoverTarget& h, const Document& doc, int32_t px, int32_t py, Status& status) {
    const std::vector<int32_t> labelOf = firstLabels(doc);
    for (int32_t i = 0; i < doc.atomCount; ++i) {
        const Atom& a = doc.atoms[idx(i)];
        if (near(px, a.x, strictWindow) && near(py, a.y, strictWindow)) {
            h.overObject = true;
            if (const int32_t l = labelOf[idx(i)]; l >= 0) {
                h.kind = HoverKind::Label;
                h.label = l;
                h.labelHit = true;
                status = doc.labels[idx(l)].style != 0 ? atomFormulaName : atomLabelName;
            } else {
                h.kind = HoverKind::Atom;
                h.atom = i;
                h.atomHit = true;
                status = elementName(a.type);
            }
        }
        if (h.atomHit) continue;
        // Neighbour lists are sorted, so the lower-index neighbours come first.
        for (const Neighbour& n : doc.neighbours[idx(i)]) {
            if (n.atom >= i) break;
            const Bond& bond = doc.bonds[idx(n.bond)];
            if (bond.type == 0) continue;
            const Atom& b = doc.atoms[idx(n.atom)];
            if (!nearMiddle(px, py, a.x, a.y, b.x, b.y)) continue;
            h.kind = HoverKind::Bond;
            h.bondFirst = i;
            h.bondSecond = n.atom;
            h.overObject = true;
            h.bondHit = true;
            status = bondName(bond.type);
        }
    }
}

void takeStructure(HoverTarget& h, int32_t s) {
    h.kind = HoverKind::Structure;
    h.structure = s;
    h.overObject = true;
    h.structureHit = true;
}

void hitStructures(HoverTarget& h, const Document& doc, int32_t px, int32_t py, Status& status) {
    for (int32_t s = 0; s < doc.structureCount; ++s) {
        const Structure& st = doc.structures[idx(s)];
        if (near(px, st.x, pointWindow) && near(py, st.y, pointWindow)) {
            takeStructure(h, s);
            status = structureName(st.type, false);
            if (st.type >= 7 && st.type <= 24) h.grabbedFirstPoint = true;
        }
        if (hasGrabbableEnd(st.type) && nearMiddle(px, py, st.x, st.y, st.x2, st.y2))
            takeStructure(h, s);
    }
    for (int32_t s = 0; s < doc.structureCount; ++s) {
        const Structure& st = doc.structures[idx(s)];
        if (hasGrabbableEnd(st.type) && near(px, st.x2, pointWindow) &&
            near(py, st.y2, pointWindow)) {
            takeStructure(h, s);
            h.grabbedFirstPoint = false;
            status = structureName(st.type, true);
        }
    }
}

void hitFreeLabels(HoverTarget& h, const Document& doc, int32_t px, int32_t py, Status& status) {
    const float x = static_cast<float>(px), y = static_cast<float>(py);
    for (int32_t l = 0; l < doc.labelCount; ++l) {
        const Label& label = doc.labels[idx(l)];
        if (label.atom != -1) continue;
        if (label.left <= x && x <= label.right && label.top <= y && y <= label.bottom) {
            h.kind = HoverKind::Label;
            h.label = l;
            h.overObject = true;
            h.labelHit = true;
            status = label.style != 0 ? freeFormulaName : freeLabelName;
        }
    }
}

void forgetTarget(HoverTarget& h) {
    h.overObject = false;
    h.atom = h.bondFirst = h.bondSecond = h.label = -1;
    h.atomHit = h.bondHit = h.structureHit = h.labelHit = false;
    h.rememberedAtom = h.rememberedBondFirst = h.rememberedBondSecond = -1;
    h.rememberedStructure = h.rememberedLabel = -1;
}

} // namespace

void updateHoverTarget(HoverTarget& hover, const Document& doc, int32_t px, int32_t py,
                       int32_t language, Host& host) {
    hover.kind = HoverKind::None;
    Status status;
    hitAtomsAndBonds(hover, doc, px, py, status);
    if (!hover.atomHit && !hover.bondHit) hitStructures(hover, doc, px, py, status);
    if (!hover.atomHit && !hover.bondHit && !hover.structureHit)
        hitFreeLabels(hover, doc, px, py, status);
    if (hover.kind == HoverKind::None) {
        forgetTarget(hover);
        status = Text{};
    }
    if (status) host.setStatusText(0, status->in(language));
}

PressAtom findPressAtom(const Document& doc, int32_t px, int32_t py) {
    PressAtom press;
    for (int32_t i = 0; i < doc.atomCount; ++i) {
        const Atom& a = doc.atoms[idx(i)];
        if (near(px, a.x, pressWindow) && near(py, a.y, pressWindow)) press = {true, a.x, a.y};
    }
    return press;
}

void reverseBond(Document& doc, int32_t a, int32_t b) {
    const int32_t k = findBond(doc, a, b);
    if (k < 0) return;
    Bond& bond = doc.bonds[idx(k)];
    std::swap(bond.start, bond.end);
}

int32_t bondTypeex(const Document& doc, int32_t a, int32_t b) {
    const int32_t k = findBond(doc, a, b);
    return k < 0 ? 0 : doc.bonds[idx(k)].typeex;
}

} // namespace kestro
