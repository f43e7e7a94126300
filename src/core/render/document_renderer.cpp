// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/document_renderer.h"

#include "core/common/numbers.h"
#include "core/common/settings.h"
#include "core/render/bond_primitives.h"
#include "core/render/drawing_index.h"
#include "core/render/labels.h"
#include "core/render/object_drawing.h"
#include "core/render/shape_primitives.h"
#include "core/render/surface.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kestro {

double mapToLogical(float v, double origin, double scale) {
    if (scale == 1.0) return (v - origin) * scale;
    return (v - static_cast<float>(origin)) * static_cast<float>(scale);
}

namespace {

size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

constexpr Rgb black{0, 0, 0};

/// Document units to logical units: ((x - ox) * scale, (y - oy) * scale). At scale 10 (paper
/// and metafiles) the products are taken in single precision, as the points are floats there,
/// so that a point lands on the same logical unit in every output drawn at that scale.
struct Mapping {
    double ox, oy, scale;
    PointF operator()(float x, float y) const {
        return {mapToLogical(x, ox, scale), mapToLogical(y, oy, scale)};
    }
};

/// Whether everything within the margins across and down of the box spanned by a and b lies
/// outside the clip box. Comparisons with a coordinate that is not a number fail: such a point
/// is never outside.
bool outside(const ClipBox& clip, PointF a, PointF b, double across, double down) {
    return (a.x + across < clip.left && b.x + across < clip.left) ||
           (a.x - across > clip.right && b.x - across > clip.right) ||
           (a.y + down < clip.top && b.y + down < clip.top) ||
           (a.y - down > clip.bottom && b.y - down > clip.bottom);
}

bool outside(const ClipBox& clip, PointF a, PointF b, double margin) {
    return outside(clip, a, b, margin, margin);
}

Rgb colorOf(int32_t r, int32_t g, int32_t b) {
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

/// Dashes of the inner line of an aromatic bond, in document units.
constexpr double aromaticDash = 3;

/// Whether one of the bond's atoms belongs to a benzene ring drawn with its circle.
bool inCircledRing(const Document& doc, const Bond& bond) {
    for (int32_t atom : {bond.start, bond.end}) {
        const int32_t st = doc.atoms[idx(atom)].structure;
        if (st >= 0 && st < doc.structureCount &&
            doc.structures[idx(st)].type == ObjectType::BenzeneCircle)
            return true;
    }
    return false;
}

/// The side of the bond where most of the other neighbours of its atoms lie: the ring's side.
RingSide ringSide(const Document& doc, const Bond& bond) {
    const Atom& a = doc.atoms[idx(bond.start)];
    const Atom& b = doc.atoms[idx(bond.end)];
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    int32_t balance = 0;
    for (int32_t end : {bond.start, bond.end}) {
        for (const Neighbour& n : doc.neighbours[idx(end)]) {
            if (n.atom == bond.start || n.atom == bond.end) continue;
            const Atom& c = doc.atoms[idx(n.atom)];
            // n = (-dy, dx) / L on the screen: the cross product's sign tells the side.
            const double side = -dy * (double(c.x) - a.x) + dx * (double(c.y) - a.y);
            balance += side > 0 ? 1 : side < 0 ? -1 : 0;
        }
    }
    return balance < 0 ? RingSide::MinusN : RingSide::PlusN;
}

/// Where a bond is drawn: its ends, its widths in logical units and how far its lines reach
/// beside the ends.
struct BondPlace {
    PointF p1, p2;
    double w, rate, reach;
};

BondPlace placeOf(const Document& doc, const Bond& bond, const Mapping& map) {
    const Atom& a = doc.atoms[idx(bond.start)];
    const Atom& b = doc.atoms[idx(bond.end)];
    // Products of the stored floats in single precision, so a width of 1.3 makes a 13-unit pen
    // on paper.
    const float scale = float(map.scale);
    BondPlace at{map(a.x, a.y), map(b.x, b.y), bond.width * scale, bond.rate * scale, 0};
    // Only a label moves an end off its atom's centre.
    if (a.label >= 0 || b.label >= 0) {
        const PointF pa = at.p1, pb = at.p2;
        at.p1 = clipBondEnd(doc, bond.start, pa, pb, map.ox, map.oy, map.scale);
        at.p2 = clipBondEnd(doc, bond.end, pb, pa, map.ox, map.oy, map.scale);
    }
    // Wedges and bands reach 2.3w to the side, the lines of multiple bonds 4.94 rate.
    at.reach = 3.5 * std::abs(at.w) + 5 * std::abs(at.rate) + 2;
    return at;
}

void drawBond(Surface& s, const Document& doc, const Bond& bond, const BondPlace& at,
              const Mapping& map) {
    const PointF p1 = at.p1, p2 = at.p2;
    const double w = at.w, rate = at.rate;
    const Rgb color = colorOf(bond.colorr, bond.colorg, bond.colorb);

    const Pen previous = s.selectPen(outlinePen(w, color));
    switch (bond.type) {
    case 1:
        switch (bond.typeex) {
        case 0:
            strokeLine(s, p1, p2);
            break;
        case 1:
            drawWedge(s, p1, p2, w, color);
            break;
        case 2:
            drawHashedWedge(s, p1, p2, w);
            break;
        case 3:
            drawBoldBand(s, p1, p2, w, color);
            break;
        case 4:
            drawHashedBand(s, p1, p2, w);
            break;
        case 5:
            drawDashedLine(s, p1, p2, w, 5 * map.scale, color);
            break;
        case wavyBond:
            drawWavyLine(s, p1, p2, w, 5 * map.scale, color);
            break;
        default:
            break;
        }
        break;
    case 2:
        if (degree(doc, bond.start) == 1 || degree(doc, bond.end) == 1)
            drawCentredDoubleBond(s, p1, p2, rate);
        else if (ringSide(doc, bond) == RingSide::MinusN)
            // Drawn the other way round, so that the inner line lies inside the ring even when
            // the bond was made pointing the other way (a Molfile's bonds often are).
            drawRingDoubleBond(s, p2, p1, rate);
        else
            drawRingDoubleBond(s, p1, p2, rate);
        break;
    case 3:
        drawTripleBond(s, p1, p2, rate);
        break;
    case 4:
        // The ring's circle marks the editor's own benzene rings; an aromatic bond without one
        // (from a Molfile or an old file) carries its own mark.
        if (inCircledRing(doc, bond))
            strokeLine(s, p1, p2);
        else
            drawAromaticBond(s, p1, p2, w, rate, aromaticDash * map.scale, color,
                             ringSide(doc, bond));
        break;
    default:
        break;
    }
    s.selectPen(previous);
}

/// Radius and pen of the circle inside each benzene ring drawn with a circle, found in one pass
/// over the atoms.
struct RingCircle {
    double radius = 0;
    int32_t reference = 0;
};

std::vector<RingCircle> ringCircles(const Document& doc) {
    std::vector<RingCircle> rings(idx(doc.structureCount));
    for (int32_t a = 0; a < doc.atomCount; ++a) {
        const Atom& atom = doc.atoms[idx(a)];
        if (atom.structure < 0 || atom.structure >= doc.structureCount) continue;
        const Structure& ring = doc.structures[idx(atom.structure)];
        if (ring.type != ObjectType::BenzeneCircle) continue;
        RingCircle& c = rings[idx(atom.structure)];
        const double d = 0.6 * std::hypot(double(atom.x) - ring.x, double(atom.y) - ring.y);
        if (c.radius < 0.1 || d < c.radius) c.radius = d;
        c.reference = a;
    }
    return rings;
}

/// The first bond in table order at the atom: the lowest index among its neighbour entries.
const Bond* firstBondAt(const Document& doc, int32_t atom) {
    if (atom < 0 || atom >= doc.atomCount) return nullptr;
    int32_t first = -1;
    for (const Neighbour& n : doc.neighbours[idx(atom)])
        if (first < 0 || n.bond < first) first = n.bond;
    return first < 0 ? nullptr : &doc.bonds[idx(first)];
}

void drawRingCircleOf(Surface& s, const Document& doc, const Structure& ring, const RingCircle& c,
                      const Mapping& map, const ClipBox& clip) {
    const Bond* bond = firstBondAt(doc, c.reference);
    if (!bond) return;
    const PointF centre = map(ring.x, ring.y);
    const double radius = c.radius * map.scale, w = bond->width * float(map.scale);
    if (outside(clip, centre, centre, radius + std::abs(w) + 2)) {
        // The circle leaves the null brush selected, seen or not.
        s.selectBrush(Brush::stockNull());
        return;
    }
    drawRingCircle(s, centre, radius, w, colorOf(bond->colorr, bond->colorg, bond->colorb));
}

/// Whether a graphic object from p to q lies outside the clip box, with all it draws around
/// its points: arrowheads and crosses, the return arrow, waves, serifs and circles.
bool structureOutside(const ClipBox& clip, const ObjectTraits& kind, PointF p, PointF q, double w,
                      double dash) {
    if (!kind.twoPoints()) q = p;
    const double margin = 9 * w + dash + 2;
    const auto length = [&] { return std::hypot(q.x - p.x, q.y - p.y); };
    switch (kind.extent) {
    case Extent::HalfCircle: {
        // The half circle on the chord and the head beside its end.
        const PointF mid = 0.5 * (p + q);
        return outside(clip, mid, mid, 0.7 * length() + margin);
    }
    case Extent::Brackets:
        return outside(clip, p, q, 0.1 * std::abs(q.y - p.y) + margin);
    case Extent::Circle:
        return outside(clip, p, p, length() + margin);
    case Extent::FirstPoint:
    case Extent::Segment:
        return outside(clip, p, q, margin);
    }
    return false;
}

void drawStructure(Surface& s, const Document& doc, const Structure& st, const RingCircle& ring,
                   const Mapping& map, const ClipBox& clip) {
    const PointF p = map(st.x, st.y), q = map(st.x2, st.y2);
    if (st.type == ObjectType::BenzeneCircle) {
        drawRingCircleOf(s, doc, st, ring, map, clip);
        return;
    }
    const double w = map.scale, dash = 5 * map.scale;
    if (structureOutside(clip, traitsOf(st.type), p, q, w, dash)) return;
    if (const ObjectDrawing draw = objectDrawing(st.type)) draw(s, p, q, w, dash);
}

/// Whether a label lies outside the clip box, reckoned from the points it is placed by: its
/// atom and its box's top-left corner. No byte of a label font is wider or taller than four
/// character heights.
bool labelOutside(const ClipBox& clip, const Document& doc, const Label& label, int32_t ox,
                  int32_t oy) {
    const double h = std::max(14.0, double(label.size));
    PointF a{double(label.left) - ox, double(label.top) - oy}, b = a;
    if (label.atom >= 0 && label.atom < doc.atomCount) {
        const Atom& atom = doc.atoms[idx(label.atom)];
        b = {double(atom.x) - ox, double(atom.y) - oy};
    }
    return outside(clip, a, b, 4 * h * (double(label.text.size()) + 1) + 2, 4 * h + 2);
}

/// The entries a pass looks at, in table order: all of them, or those the index finds near the
/// clip box.
class Visits {
  public:
    Visits(const SpatialGrid* grid, int32_t count, const ClipBox& clip, const Mapping& map)
        : count_(count), all_(!grid) {
        if (grid)
            grid->query({clip.left / map.scale + map.ox, clip.top / map.scale + map.oy,
                         clip.right / map.scale + map.ox, clip.bottom / map.scale + map.oy},
                        ids_);
    }
    template <class Visit> void each(Visit visit) const {
        if (all_)
            for (int32_t k = 0; k < count_; ++k)
                visit(k);
        else
            for (const int32_t k : ids_)
                visit(k);
    }

  private:
    int32_t count_;
    bool all_;
    std::vector<int32_t> ids_;
};

template <class Selected>
void drawShapes(Surface& s, const Document& doc, const Mapping& map, Selected selected,
                const DrawingIndex* index) {
    const ClipBox clip = s.clipBox();
    Visits(index ? &index->bonds() : nullptr, doc.bondCount, clip, map).each([&](int32_t k) {
        const Bond& bond = doc.bonds[idx(k)];
        if (!selected.bond(bond)) return;
        const BondPlace at = placeOf(doc, bond, map);
        if (!outside(clip, at.p1, at.p2, at.reach)) drawBond(s, doc, bond, at, map);
    });
    // Found with the first ring circle.
    std::vector<RingCircle> rings;
    Visits(index ? &index->structures() : nullptr, doc.structureCount, clip, map)
        .each([&](int32_t k) {
            const Structure& st = doc.structures[idx(k)];
            if (!selected.structure(st)) return;
            const bool circled = st.type == ObjectType::BenzeneCircle;
            if (circled && rings.empty()) rings = ringCircles(doc);
            drawStructure(s, doc, st, circled ? rings[idx(k)] : RingCircle{}, map, clip);
        });
}

/// Labels in the mapping in force, which makes one logical unit one document unit.
template <class Selected>
void drawLabels(Surface& s, const Document& doc, int32_t labelOx, int32_t labelOy,
                const Settings& settings, Selected selected, const DrawingIndex* index) {
    const ClipBox labelClip = s.clipBox();
    const Label* lastUnseen = nullptr;
    int32_t lastVisited = -1;
    Visits(index ? &index->labels() : nullptr, doc.labelCount, labelClip,
           {double(labelOx), double(labelOy), 1.0})
        .each([&](int32_t k) {
            const Label& label = doc.labels[idx(k)];
            lastVisited = k;
            if (!selected.label(label)) return;
            lastUnseen = labelOutside(labelClip, doc, label, labelOx, labelOy) ? &label : nullptr;
            if (!lastUnseen) drawLabel(s, doc, label, labelOx, labelOy, settings.colorFormulae);
        });
    // A last label the index left out lies outside.
    if (index && doc.labelCount > 0 && lastVisited != doc.labelCount - 1)
        lastUnseen = &doc.labels[idx(doc.labelCount - 1)];
    // What follows is written in the colours the last label leaves.
    if (lastUnseen) setColorsAfterLabel(s, doc, *lastUnseen, settings.colorFormulae);
}

template <class Selected>
void drawContent(Surface& s, const Document& doc, const Mapping& map, int32_t labelOx,
                 int32_t labelOy, Point windowExt, const Settings& settings, Selected selected,
                 const DrawingIndex* index = nullptr) {
    drawShapes(s, doc, map, selected, index);
    s.setWindowExt(windowExt.x, windowExt.y);
    drawLabels(s, doc, labelOx, labelOy, settings, selected, index);
}

struct Everything {
    bool bond(const Bond&) const { return true; }
    bool structure(const Structure&) const { return true; }
    bool label(const Label&) const { return true; }
};

struct SelectedOnly {
    const Document& doc;
    bool bond(const Bond& b) const {
        return doc.atoms[idx(b.start)].selected && doc.atoms[idx(b.end)].selected;
    }
    bool structure(const Structure& st) const { return st.selected; }
    bool label(const Label& l) const { return l.selected; }
};

void drawPageAndGrid(Surface& s, int32_t ox, int32_t oy, bool grid) {
    const Pen previous = s.selectPen(Pen::solid(1, black));
    s.rectangle(-ox, -oy, pageWidth - ox, pageHeight - oy);
    if (grid) {
        s.selectPen(Pen::solid(1, gridColor));
        for (int32_t x = 20; x <= 820; x += 20) {
            s.moveTo(x - ox, -oy);
            s.lineTo(x - ox, pageHeight - oy);
        }
        for (int32_t y = 20; y <= 1160; y += 20) {
            s.moveTo(-ox, y - oy);
            s.lineTo(pageWidth - ox, y - oy);
        }
    }
    s.selectPen(previous);
}

/// The page's border and grid at the view's scale, in lines one pixel wide.
void drawScaledPageAndGrid(Surface& s, const ScreenView& view, bool grid) {
    const auto x = [&](int32_t units) { return truncToInt(units * view.scale) - view.scrollX; };
    const auto y = [&](int32_t units) { return truncToInt(units * view.scale) - view.scrollY; };
    const Pen previous = s.selectPen(Pen::solid(1, black));
    s.rectangle(x(0), y(0), x(pageWidth), y(pageHeight));
    if (grid) {
        s.selectPen(Pen::solid(1, gridColor));
        for (int32_t gx = 20; gx <= 820; gx += 20) {
            s.moveTo(x(gx), y(0));
            s.lineTo(x(gx), y(pageHeight));
        }
        for (int32_t gy = 20; gy <= 1160; gy += 20) {
            s.moveTo(x(0), y(gy));
            s.lineTo(x(pageWidth), y(gy));
        }
    }
    s.selectPen(previous);
}

/// Label positions and sizes are whole document units; at this many logical units to one, the
/// scale of any zoom is exact.
constexpr int32_t labelMappingUnits = 10000;

} // namespace

void documentPass(Surface& s, const Document& doc, RenderMode mode, int32_t ox, int32_t oy,
                  const Settings& settings, const DrawingIndex* index) {
    const double scale = mode == RenderMode::Screen ? 1.0 : 10.0;
    if (mode == RenderMode::Screen) drawPageAndGrid(s, ox, oy, settings.drawGrid);
    drawContent(s, doc, {double(ox), double(oy), scale}, ox, oy, {pageWidth, pageHeight}, settings,
                Everything{}, mode == RenderMode::Screen ? index : nullptr);
}

void screenPass(Surface& s, const Document& doc, const ScreenView& view, const Settings& settings,
                const DrawingIndex* index) {
    if (view.actualSize()) {
        documentPass(s, doc, RenderMode::Screen, view.scrollX, view.scrollY, settings, index);
        return;
    }
    drawScaledPageAndGrid(s, view, settings.drawGrid);
    drawShapes(s, doc, {view.scrollX / view.scale, view.scrollY / view.scale, view.scale},
               Everything{}, index);
    // Labels keep one logical unit per document unit; the mapping scales them as a whole.
    s.setMapMode(MapMode::Anisotropic);
    s.setWindowExt(labelMappingUnits, labelMappingUnits);
    const int32_t extent = truncToInt(std::round(view.scale * labelMappingUnits));
    s.setViewportExt(extent, extent);
    s.setViewportOrg(-view.scrollX, -view.scrollY);
    drawLabels(s, doc, 0, 0, settings, Everything{}, index);
    s.setMapMode(MapMode::Text);
    s.setViewportOrg(0, 0);
}

void selectionPass(Surface& s, const Document& doc, double ox, double oy,
                   const Settings& settings) {
    drawContent(s, doc, {ox, oy, 10.0}, truncToInt(ox), truncToInt(oy), {100, 100}, settings,
                SelectedOnly{doc});
}

PointF clipBondEnd(const Document& doc, int32_t atom, PointF a, PointF b, double ox, double oy,
                   double scale) {
    const int32_t t = doc.atoms[idx(atom)].label;
    if (t < 0 || t >= doc.labelCount) return a;
    const Label& label = doc.labels[idx(t)];
    if (label.text.size() < 2) {
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        if (len == 0) return a;
        const double k = double(label.size) * scale / 2 / len;
        return {a.x + k * dx, a.y + k * dy};
    }
    const double l = mapToLogical(label.left, ox, scale), r = mapToLogical(label.right, ox, scale);
    const double top = mapToLogical(label.top, oy, scale);
    const double bottom = mapToLogical(label.bottom, oy, scale);
    if (a.x == b.x) {
        if (b.y < a.y) return {a.x, top};
        if (b.y > a.y) return {a.x, bottom};
        return a;
    }
    const double xs = b.x > a.x ? r : l;
    const double ys = a.y + (xs - a.x) * (b.y - a.y) / (b.x - a.x);
    if (top < ys && ys < bottom) return {xs, ys};
    if (a.y == b.y) return {xs, a.y};
    const double edge = b.y < a.y ? top : bottom;
    return {a.x + (edge - a.y) * (b.x - a.x) / (b.y - a.y), edge};
}

} // namespace kestro
