// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/overlay.h"

#include "core/canvas/saturating.h"
#include "core/canvas/segment_outline.h"
#include "core/canvas/tool.h"
#include "core/canvas/tool_state.h"
#include "core/canvas/view_state.h"
#include "core/common/numbers.h"
#include "core/common/settings.h"
#include "core/model/store.h"
#include "core/render/bond_primitives.h"
#include "core/render/object_drawing.h"

#include <algorithm>
#include <string>

namespace kestro {

namespace {

// Draws the temporary marks above the drawing: the tool preview, then either the hover mark or the
// selection box, then the rubber band. Positions pass through Origin, which turns document units
// into window pixels. Previews scale with the zoom, while marks and handles keep a fixed pixel
// size around their scaled positions. The pass changes the surface's pen and brush and puts the
// previous ones back before returning.
size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

constexpr Rgb black{0, 0, 0};

/// Document to window coordinates in the view: scaled, then moved by the scroll offsets.
struct Origin {
    // Held by reference, so an Origin must not outlive the view it was made from.
    const ScreenView& view;

    PointF operator()(float x, float y) const {
        return {double(x) * view.scale - view.scrollX, double(y) * view.scale - view.scrollY};
    }
    /// A stored position scaled and truncated first, then moved.
    Point truncated(double x, double y) const {
        // Truncating before the scroll keeps the rounding independent of the scroll position. With
        // x = 10.5, scale 1.5 and scroll 20, 15.75 becomes 15 and then -5; truncating after the
        // move would turn -4.25 into -4. The offset is widened before negation because the lowest
        // 32-bit value has no 32-bit opposite.
        return {shifted(truncToInt(x * view.scale), -int64_t{view.scrollX}),
                shifted(truncToInt(y * view.scale), -int64_t{view.scrollY})};
    }
    Point of(int32_t x, int32_t y) const { return truncated(x, y); }
    /// One document unit in pixels, for the figures that follow the zoom; the marks do not.
    double unit() const { return view.scale; }
};

/// The box from p - (dx, dy) to p + (dx, dy).
void boxAround(Surface& s, Point p, int32_t dx, int32_t dy) {
    s.rectangle(shifted(p.x, -dx), shifted(p.y, -dy), shifted(p.x, dx), shifted(p.y, dy));
}

void drawSegments(Surface& s, const TemplatePreview& preview, bool ringDoubles, const Origin& o) {
    // Clamped so that a count outside the array's range cannot index past the segments.
    const int32_t n = std::clamp(preview.count, 0, TemplatePreview::maxSegments);
    for (int32_t j = 0; j < n; ++j) {
        const PreviewSegment& seg = preview.segments[idx(j)];
        const PointF a = o(seg.x1, seg.y1), b = o(seg.x2, seg.y2);
        switch (seg.type) {
        case 2:
            // The flag comes from the tool's ring kind, so one preview draws all its double bonds
            // in the same style.
            if (ringDoubles)
                drawRingDoubleBond(s, a, b, o.unit());
            else
                drawCentredDoubleBond(s, a, b, o.unit());
            break;
        case 3:
            drawTripleBond(s, a, b, o.unit());
            break;
        default: {
            // Plain lines use whole pixels, truncated as the atom marks are, while the multiple
            // bonds above keep fractional ends.
            const Point p = o.truncated(seg.x1, seg.y1), q = o.truncated(seg.x2, seg.y2);
            s.moveTo(p.x, p.y);
            s.lineTo(q.x, q.y);
            break;
        }
        }
    }
}

void drawToolPreview(Surface& s, const TemplatePreview& preview, Tool tool, float bondWidth,
                     const Origin& o) {
    const ToolTraits& t = traitsOf(tool);
    const PreviewSegment& seg = preview.segments[0];
    const PointF from = o(seg.x1, seg.y1), to = o(seg.x2, seg.y2);
    const double w = o.unit();
    switch (t.preview) {
    case ToolPreview::Segments:
        drawSegments(s, preview, t.figure.ring == RingKind::Benzene1, o);
        break;
    case ToolPreview::Stroke:
        strokeLine(s, from, to);
        break;
    case ToolPreview::Object:
        // A type without a drawing function yields null, and then nothing is previewed.
        if (const ObjectDrawing draw = objectDrawing(t.figure.structureType))
            draw(s, from, to, w, 5 * w);
        break;
    case ToolPreview::Wedge:
        drawWedge(s, from, to, bondWidth * w, black);
        break;
    case ToolPreview::HashedWedge:
        drawHashedWedge(s, from, to, bondWidth * w);
        break;
    case ToolPreview::None:
        break;
    }
}

void markAtom(Surface& s, const Document& doc, int32_t i, bool number, const Origin& o) {
    const Atom& atom = doc.atoms[idx(i)];
    const Point p = o.truncated(atom.x, atom.y);
    // Carbon atoms with any number of bonds but one get an 8 by 8 pixel box. Other elements and
    // carbons with exactly one bond get a 12 by 16 one.
    if (atom.type == Element::C && degree(doc, i) != 1)
        boxAround(s, p, 4, 4);
    else
        boxAround(s, p, 6, 8);
    if (number)
        s.textOut(shifted(p.x, 12), shifted(p.y, 12), std::to_string(int64_t{i} + 1).substr(0, 3));
}

void markStructure(Surface& s, const Document& doc, int32_t k, const Origin& o) {
    const Structure& st = doc.structures[idx(k)];
    const PointF pf = o(st.x, st.y), qf = o(st.x2, st.y2);
    const Point p = truncPoint(pf), q = truncPoint(qf);
    switch (traitsOf(st.type).mark) {
    case ObjectMark::RingAtoms:
        // Ring membership is stored on the atoms, so finding the members takes a scan of the whole
        // table.
        for (int32_t i = 0; i < doc.atomCount; ++i) {
            const Atom& atom = doc.atoms[idx(i)];
            if (atom.structure != k) continue;
            const Point a = o.truncated(atom.x, atom.y);
            s.ellipse(shifted(a.x, -5), shifted(a.y, -5), shifted(a.x, 5), shifted(a.y, 5));
        }
        break;
    case ObjectMark::Square: {
        // The first corner is repeated as the fifth point, because a polyline does not close
        // itself.
        const Point square[] = {{shifted(p.x, -10), shifted(p.y, -10)},
                                {shifted(p.x, 10), shifted(p.y, -10)},
                                {shifted(p.x, 10), shifted(p.y, 10)},
                                {shifted(p.x, -10), shifted(p.y, 10)},
                                {shifted(p.x, -10), shifted(p.y, -10)}};
        s.polyline(square);
        break;
    }
    case ObjectMark::Corners:
        // The two stored points are opposite corners; the other two combine the x of one with the
        // y of the other.
        for (const Point c : {p, Point{q.x, p.y}, q, Point{p.x, q.y}})
            boxAround(s, c, 4, 4);
        break;
    case ObjectMark::Ends:
        boxAround(s, p, 4, 4);
        boxAround(s, q, 4, 4);
        break;
    case ObjectMark::Outline:
        drawSegmentOutline(s, static_cast<float>(pf.x), static_cast<float>(pf.y),
                           static_cast<float>(qf.x), static_cast<float>(qf.y));
        break;
    }
}

void drawHoverMark(Surface& s, const Document& doc, const HoverTarget& hover, bool atomNumber,
                   const Origin& o) {
    // pointedKind returns None for an index outside its table, which is what makes the lookups
    // below valid.
    switch (pointedKind(hover, doc)) {
    case HoverKind::Atom:
        markAtom(s, doc, hover.atom, atomNumber, o);
        break;
    case HoverKind::Bond: {
        const Atom& a = doc.atoms[idx(hover.bondFirst)];
        const Atom& b = doc.atoms[idx(hover.bondSecond)];
        const PointF p = o(a.x, a.y), q = o(b.x, b.y);
        drawSegmentOutline(s, static_cast<float>(p.x), static_cast<float>(p.y),
                           static_cast<float>(q.x), static_cast<float>(q.y));
        break;
    }
    case HoverKind::Structure:
        markStructure(s, doc, hover.structure, o);
        break;
    case HoverKind::Label: {
        const Label& l = doc.labels[idx(hover.label)];
        // Both corners are truncated separately, so the box sits on whole pixels at any zoom.
        const Point lt = o.truncated(l.left, l.top), rb = o.truncated(l.right, l.bottom);
        s.rectangle(lt.x, lt.y, rb.x, rb.y);
        break;
    }
    case HoverKind::None:
        break;
    }
}

/// The box and its eight 4 × 4 handles inside its edges: corners, then edge middles.
void drawSelectionBox(Surface& s, const Box& box, const Origin& o) {
    const Point lt = o.of(box.left, box.top), rb = o.of(box.right, box.bottom);
    const int32_t l = lt.x, t = lt.y, r = rb.x, b = rb.y;
    s.rectangle(l, t, r, b);
    // The sum is taken in 64 bits, since two large 32-bit edges could overflow. Edges at 100 and
    // 200 give 150, and the middle handles then run from 148 to 152.
    const int32_t m = static_cast<int32_t>((int64_t{l} + r) / 2);
    const int32_t c = static_cast<int32_t>((int64_t{t} + b) / 2);
    const auto at = [](int32_t v, int64_t d) { return shifted(v, d); };
    // The box itself was drawn with the caller's null brush, so its inside stays visible; only the
    // handles are filled.
    s.selectBrush(Brush::stockBlack());
    s.rectangle(l, t, at(l, 4), at(t, 4));
    s.rectangle(at(r, -4), t, r, at(t, 4));
    s.rectangle(at(r, -4), at(b, -4), r, b);
    s.rectangle(l, at(b, -4), at(l, 4), b);
    s.rectangle(at(m, -2), t, at(m, 2), at(t, 4));
    s.rectangle(at(m, -2), at(b, -4), at(m, 2), b);
    s.rectangle(l, at(c, -2), at(l, 4), at(c, 2));
    s.rectangle(at(r, -4), at(c, -2), r, at(c, 2));
    // The rubber band may be drawn next and must not be filled.
    s.selectBrush(Brush::stockNull());
}

} // namespace

void overlayPass(Surface& s, const Document& doc, const Settings& settings,
                 const CanvasState& canvas, Tool tool, Overlay overlayMode,
                 const ScreenView& view) {
    if (overlayMode == Overlay::Suppressed) return;
    const Origin o{view};
    // The old pen is kept so that it can be selected again at the end.
    const Pen previousPen = s.selectPen(Pen::solid(1, black));
    // The preview is drawn before the null brush is selected, so its shapes start with the brush
    // the surface came with.
    if (canvas.tools.preview.active)
        drawToolPreview(s, canvas.tools.preview, tool, settings.width, o);

    const Brush previousBrush = s.selectBrush(Brush::stockNull());
    const Selection& selection = canvas.selection;
    // An existing selection hides the hover mark, so the two never appear together.
    if (canvas.hover.overObject && !selection.exists)
        drawHoverMark(s, doc, canvas.hover, settings.atomNumber, o);
    if (selection.exists) drawSelectionBox(s, selection.box, o);
    // The band is tested on its own, so it can appear before any selection exists.
    if (const RubberBand& band = selection.band; band.active) {
        const Point a = o.of(band.startx, band.starty), b = o.of(band.endx, band.endy);
        s.rectangle(a.x, a.y, b.x, b.y);
    }
    s.selectBrush(previousBrush);
    s.selectPen(previousPen);
}

} // namespace kestro
