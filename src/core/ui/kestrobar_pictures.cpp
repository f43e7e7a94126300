// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui/kestrobar_pictures.h"

#include "core/canvas/template_preview.h"
#include "core/canvas/tool.h"
#include "core/common/numbers.h"
#include "core/model/store.h"
#include "core/render/arrows.h"
#include "core/render/bond_primitives.h"
#include "core/render/object_drawing.h"
#include "core/render/shape_primitives.h"
#include "core/ui/kestrobar_paint.h"
#include "core/ui/kestrobar_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

namespace kestro {

namespace {

// Draws every palette picture from a few line, polygon and text primitives at the surface's
// origin. drawToolPicture looks up the tool's traits and switches on the picture kind: rings and
// bonds are built from the tool's figure, objects go through the drawing function registered for
// their structure type, and the remaining kinds have fixed shapes. The grip, marker, header and
// highlight have entry points of their own. Helpers that change the pen or brush hold a ScopedPen,
// so the caller gets its own back on every return path.
constexpr Rgb black{0, 0, 0};

/// Bonds lean up to the right, as a chemist draws them.
constexpr PointF bondFrom{3, 16}, bondTo{18, 5};
constexpr PointF centre{10, 10};

/// Selects a pen and brush for its scope and the previous ones back at its end.
class ScopedPen {
  public:
    // selectPen and selectBrush return what was selected before, and that is what the members
    // keep. The surface is held by reference and must outlive this object.
    ScopedPen(Surface& s, const Pen& pen, const Brush& brush)
        : s_(s), pen_(s.selectPen(pen)), brush_(s.selectBrush(brush)) {}
    ~ScopedPen() {
        s_.selectPen(pen_);
        s_.selectBrush(brush_);
    }
    // A copy would select the saved pen and brush a second time, at the end of a different scope.
    ScopedPen(const ScopedPen&) = delete;
    ScopedPen& operator=(const ScopedPen&) = delete;

  private:
    Surface& s_;
    Pen pen_;
    Brush brush_;
};

/// The tool's ring figure as its template builds it, scaled to fit a `fit` square around the
/// picture's centre.
TemplatePreview fittedRing(const TemplateTool& t, double fit) {
    // The first pass builds the ring at scale 1 around the origin only to measure it.
    TemplatePreview unit;
    buildRingPreview(unit, t, {0, 0}, 0, 1);
    // The bounds start at 0, so the box always includes the origin as well as the segment ends.
    double left = 0, right = 0, top = 0, bottom = 0;
    for (int32_t i = 0; i < unit.count; ++i) {
        const PreviewSegment& e = unit.segments[static_cast<size_t>(i)];
        left = std::min({left, double(e.x1), double(e.x2)});
        right = std::max({right, double(e.x1), double(e.x2)});
        top = std::min({top, double(e.y1), double(e.y2)});
        bottom = std::max({bottom, double(e.y1), double(e.y2)});
    }
    // The longer side decides the scale, which keeps the proportions: a unit figure 2 wide and 1.8
    // high with a fit of 18 gives k = 9.
    const double k = fit / std::max(right - left, bottom - top);
    // Moves the middle of the scaled box, not the template's own origin, to (10.5, 10.5), the
    // middle of a 21 pixel picture. With k = 9, left = 0 and right = 2, the anchor's x is 10.5 - 9
    // = 1.5.
    const DocPoint anchor{static_cast<float>(centre.x + 0.5 - k * (left + right) / 2),
                          static_cast<float>(centre.y + 0.5 - k * (top + bottom) / 2)};
    TemplatePreview ring;
    buildRingPreview(ring, t, anchor, 0, static_cast<float>(k));
    return ring;
}

void drawRing(Surface& s, const TemplateTool& t) {
    const TemplatePreview ring = fittedRing(t, 18);
    ScopedPen keep(s, Pen::stockBlack(), Brush::stockNull());
    for (int32_t i = 0; i < ring.count; ++i) {
        const PreviewSegment& e = ring.segments[static_cast<size_t>(i)];
        const PointF a{e.x1, e.y1}, b{e.x2, e.y2};
        // Segments of type 2 are the ring's double bonds; any other type is stroked as one line.
        if (e.type == 2)
            drawRingDoubleBond(s, a, b, 0.6);
        else
            strokeLine(s, a, b);
    }
    // This ring kind gets a circle inside it. Its radius is 0.6 of the distance from the centre to
    // the first segment's start, so a corner 9 away gives 5.4.
    if (t.ring == RingKind::Benzene2) {
        const PreviewSegment& e = ring.segments[0];
        const double r = std::hypot(e.x1 - ring.centrex, e.y1 - ring.centrey);
        drawRingCircle(s, {ring.centrex, ring.centrey}, 0.6 * r, 1, black);
    }
}

/// The template's bond at the picture's width: the line distance of a multiple bond, the unit
/// width of a single one.
void drawBond(Surface& s, const TemplateTool& t, const ToolPicture& p) {
    ScopedPen keep(s, Pen::stockBlack(), Brush::stockNull());
    // The bond type is tested before typeex, so typeex matters only for bonds that are neither
    // double nor triple.
    if (t.bondType == 2) return drawCentredDoubleBond(s, bondFrom, bondTo, p.width);
    if (t.bondType == 3) return drawTripleBond(s, bondFrom, bondTo, p.width);
    switch (t.typeex) {
    case wedgeBond:
        return drawWedge(s, bondFrom, bondTo, p.width, black);
    case hashedWedgeBond:
        return drawHashedWedge(s, bondFrom, bondTo, p.width);
    case boldBandBond:
        return drawBoldBand(s, bondFrom, bondTo, p.width, black);
    case hashedBandBond:
        return drawHashedBand(s, bondFrom, bondTo, p.width);
    case dashedBond:
        return drawDashedLine(s, bondFrom, bondTo, p.width, p.dash, black);
    // Every other typeex, the plain single bond included, becomes a line in the pen selected
    // above.
    default:
        return strokeLine(s, bondFrom, bondTo);
    }
}

void drawText(Surface& s, int32_t x, int32_t y, std::string_view bytes, int32_t height,
              int32_t weight = 400, int32_t charset = 1) {
    Font font;
    font.height = height;
    font.weight = weight;
    font.charset = charset;
    const Font previous = s.selectFont(font);
    // Transparent mode keeps the text from filling its background box over what is already drawn.
    // Font, mode and colour are all put back below.
    const BkMode mode = s.setBkMode(BkMode::Transparent);
    const Rgb color = s.setTextColor(black);
    s.textOut(x, y, bytes);
    s.setTextColor(color);
    s.setBkMode(mode);
    s.selectFont(previous);
}

void drawPolygon(Surface& s, std::span<const Point> points, const Brush& brush) {
    ScopedPen keep(s, Pen::stockBlack(), brush);
    s.polygon(points);
}

/// The pointer of the selection tool.
void drawPointer(Surface& s) {
    static constexpr std::array<Point, 7> outline{
        {{6, 2}, {6, 17}, {9, 14}, {12, 19}, {14, 18}, {11, 13}, {16, 13}}};
    drawPolygon(s, outline, Brush::stockBlack());
}

/// A four-way cross of arrows: the selection moves anywhere.
void drawMoveCross(Surface& s) {
    // The shafts stop short of the edges, and the heads with their tips at 0 and 20 finish the
    // cross.
    drawLine(s, {10, 4}, {10, 17}, 1);
    drawLine(s, {4, 10}, {17, 10}, 1);
    static constexpr std::array<std::pair<PointF, PointF>, 4> heads{{
        {{10, 0}, {0, -1}},
        {{10, 20}, {0, 1}},
        {{0, 10}, {-1, 0}},
        {{20, 10}, {1, 0}},
    }};
    // u points outwards along the arrow, and the third argument is u turned by a quarter: (0, -1)
    // gives (1, 0).
    for (const auto& [tip, u] : heads)
        drawArrowhead(s, tip, u, {-u.y, u.x}, 5, 1.2);
}

/// An element symbol stepping on to the next one.
void drawChangeType(Surface& s) {
    drawText(s, 0, 0, "C", 10, 700);
    drawText(s, 11, 9, "N", 11, 700);
    drawArrow(s, {3, 11}, {10, 17}, 1);
}

void drawEraser(Surface& s) {
    static constexpr std::array<Point, 4> body{{{2, 13}, {12, 3}, {19, 10}, {9, 20}}};
    // The black tip shares the corners (2, 13) and (9, 20) with the body, so it has to be painted
    // second to cover that end.
    static constexpr std::array<Point, 4> tip{{{2, 13}, {6, 9}, {13, 16}, {9, 20}}};
    drawPolygon(s, body, Brush::stockWhite());
    drawPolygon(s, tip, Brush::stockBlack());
}

void drawLabel(Surface& s) {
    drawText(s, 0, 3, "Ab", 14, 700);
    drawLine(s, {19, 3}, {19, 18}, 1);
}

void drawCharge(Surface& s, std::string_view sign) {
    drawText(s, 1, 1, sign, 17, 700, greekCharset);
}

} // namespace

void drawToolPicture(Surface& s, Tool tool) {
    const ToolTraits& t = traitsOf(tool);
    const ToolPicture& p = t.picture;
    // Draws nothing when the structure type has no drawing function. It selects no pen or brush
    // itself: Object uses those already on the surface, while FilledObject selects a black pen and
    // a white brush first.
    const auto drawObject = [&] {
        if (const ObjectDrawing draw = objectDrawing(t.figure.structureType))
            draw(s, p.from, p.to, p.width, p.dash);
    };
    switch (p.kind) {
    case PictureKind::Pointer:
        return drawPointer(s);
    case PictureKind::MoveCross:
        return drawMoveCross(s);
    case PictureKind::ChangeType:
        return drawChangeType(s);
    case PictureKind::Eraser:
        return drawEraser(s);
    case PictureKind::Label:
        return drawLabel(s);
    case PictureKind::Ring:
        return drawRing(s, t.figure);
    case PictureKind::Bond:
        return drawBond(s, t.figure, p);
    case PictureKind::Object:
        return drawObject();
    case PictureKind::FilledObject: {
        ScopedPen keep(s, Pen::stockBlack(), Brush::stockWhite());
        return drawObject();
    }
    // The braces are required: without them later case labels would jump past the initialisation
    // of the guard, which C++ forbids.
    case PictureKind::Box: {
        ScopedPen keep(s, Pen::stockBlack(), Brush::stockNull());
        s.rectangle(truncToInt(p.from.x), truncToInt(p.from.y), truncToInt(p.to.x),
                    truncToInt(p.to.y));
        return;
    }
    case PictureKind::Charge:
        return drawCharge(s, t.label);
    case PictureKind::None:
        return;
    }
}

void drawGrip(Surface& s) {
    // The guard saved the caller's pen here, so the plain selectPen calls below need no restoring
    // of their own. The three columns go from light at x = 0 to dark at x = 2.
    ScopedPen keep(s, Pen::solid(0, {252, 252, 252}), Brush::stockNull());
    s.moveTo(0, 0);
    s.lineTo(0, gripHeight);
    s.selectPen(Pen::solid(0, {128, 128, 128}));
    s.moveTo(1, 0);
    s.lineTo(1, gripHeight);
    s.selectPen(Pen::solid(0, {64, 64, 64}));
    s.moveTo(2, 0);
    s.lineTo(2, gripHeight);
}

void drawGroupMarker(Surface& s) {
    ScopedPen keep(s, Pen::stockBlack(), Brush::stockNull());
    // Each row starts one pixel further right and ends one further left, which makes a triangle
    // pointing down: 0 to 5, 1 to 4, then 2 to 3.
    for (int32_t row = 0; row < markerHeight; ++row) {
        s.moveTo(row, row);
        s.lineTo(markerWidth - row, row);
    }
}

void drawFlyoutHeader(Surface& s) {
    {
        // This guard ends with the inner block, so the next one saves the caller's pen and brush
        // and not the header's.
        ScopedPen keep(s, Pen::solid(0, {96, 112, 144}), Brush::solid({128, 144, 176}));
        s.rectangle(0, 0, headerWidth, headerHeight);
    }
    ScopedPen keep(s, Pen::solid(0, {232, 236, 244}), Brush::stockNull());
    // Two light lines run from x = 7 to x = 19, leaving the same margin on both sides.
    for (const int32_t y : {4, 7}) {
        s.moveTo(7, y);
        s.lineTo(headerWidth - 7, y);
    }
}

void drawHighlight(Surface& s) {
    // The fill covers the whole picture square, so whatever belongs on the box must be drawn after
    // it.
    ScopedPen keep(s, Pen::stockBlack(), Brush::solid(highlightFill));
    s.rectangle(0, 0, pictureSize, pictureSize);
}

} // namespace kestro
