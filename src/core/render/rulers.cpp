// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/rulers.h"

#include "core/render/document_renderer.h"

#include <string>

namespace kestro {

namespace {

// Places the two rulers beside the draw window and paints them through a Surface. Each paint first
// fills the background, then lets RulerObjects select its own pen, brush, font and text settings,
// draws the page band, margins, ticks and numbers, and ends with the pointer's mark. Shifted
// subtracts the paint origin from every coordinate, so the paint code works in ruler coordinates
// throughout. Document units are zoomed to pixels first and the scroll offset, already in pixels,
// is subtracted afterwards.
constexpr int32_t unitsPerInch = 100;
constexpr int32_t inchesAcross = 8, inchesDown = 11;
/// The band the page, its margins and the marks take across the ruler.
constexpr int32_t bandNear = 4, bandFar = 17, markFar = 16;
// lineTo leaves out its end pixel, so a short tick covers pixels 10 and 11 and a half tick 8 to
// 12.
constexpr int32_t shortTickNear = 10, shortTickFar = 12, halfTickNear = 8, halfTickFar = 13;
constexpr int32_t boxNear = 5, boxFar = 15;

// The escapement is in tenths of a degree, as in GDI: 0 writes along the ruler, 900 turns the text
// a quarter turn.
Font numberFont(int32_t escapement) {
    Font f;
    f.face = "Tahoma";
    f.height = 10;
    f.weight = 500;
    f.charset = 1;
    f.escapement = escapement;
    return f;
}

/// Draws in ruler client coordinates onto a surface that starts at `origin`.
class Shifted {
  public:
    Shifted(Surface& surface, Point origin) : s_(surface), o_(origin) {}

    void line(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        s_.moveTo(x0 - o_.x, y0 - o_.y);
        s_.lineTo(x1 - o_.x, y1 - o_.y);
    }
    void box(int32_t left, int32_t top, int32_t right, int32_t bottom) {
        s_.rectangle(left - o_.x, top - o_.y, right - o_.x, bottom - o_.y);
    }
    void text(int32_t x, int32_t y, const std::string& bytes) {
        s_.textOut(x - o_.x, y - o_.y, bytes);
    }
    /// The whole ruler in one colour, edges included.
    void fill(int32_t width, int32_t height, Rgb color) {
        const Pen pen = s_.selectPen(Pen::stockNull());
        const Brush brush = s_.selectBrush(Brush::solid(color));
        // A GDI rectangle leaves out its right and bottom edges, and one more pixel there under a
        // null pen. The added one makes up for that: width 20 gives right edge 21 and fills 0 to
        // 19.
        box(0, 0, width + 1, height + 1);
        s_.selectBrush(brush);
        s_.selectPen(pen);
    }

  private:
    Surface& s_;
    Point o_;
};

/// Selects the objects of one paint and selects the previous ones back at the end.
class RulerObjects {
  public:
    // Each select or set call returns the value it replaces, and that is what the members keep for
    // the destructor.
    RulerObjects(Surface& surface, int32_t escapement)
        : s_(surface), pen_(surface.selectPen(Pen::stockNull())),
          brush_(surface.selectBrush(Brush::stockWhite())),
          font_(surface.selectFont(numberFont(escapement))), text_(surface.setTextColor({0, 0, 0})),
          mode_(surface.setBkMode(BkMode::Transparent)) {}
    // Runs on every way out of a paint, including the early return when the pointer is outside the
    // canvas.
    ~RulerObjects() {
        s_.setBkMode(mode_);
        s_.setTextColor(text_);
        s_.selectFont(font_);
        s_.selectBrush(brush_);
        s_.selectPen(pen_);
    }
    // A copy would select the saved objects back a second time, so copying is ruled out.
    RulerObjects(const RulerObjects&) = delete;
    RulerObjects& operator=(const RulerObjects&) = delete;

  private:
    Surface& s_;
    Pen pen_;
    Brush brush_;
    Font font_;
    Rgb text_;
    BkMode mode_;
};

} // namespace

WindowGeometry horizontalRulerPlacement(ClientRect main) {
    return {main.left, main.top + rulerTop, main.width(), rulerThickness};
}

// The top is 29 + 20 = 49. A main area 600 high with a status bar of 20 leaves a ruler 531 high.
WindowGeometry verticalRulerPlacement(ClientRect main, int32_t statusHeight) {
    constexpr int32_t top = rulerTop + rulerThickness;
    return {main.left, main.top + top, rulerThickness, main.height() - statusHeight - top};
}

// Both edges count: 5 and 15 hit, 4 and 16 miss.
bool onRulerCloseBox(int32_t x, int32_t y) {
    return x >= boxNear && x <= boxFar && y >= boxNear && y <= boxFar;
}

void paintHorizontalRuler(Surface& surface, const RulerPaint& paint, int32_t width,
                          int32_t height) {
    Shifted s(surface, paint.origin);
    // Comes before RulerObjects because fill selects and restores its own pen and brush, so
    // RulerObjects still saves the caller's.
    s.fill(width, height, paint.face);
    RulerObjects objects(surface, 0);
    const int32_t zoom = paint.view.zoom;
    const auto at = [zoom](int32_t units) { return zoomedPixels(units, zoom); };
    // d is where the draw window starts along this ruler, so a document x shows at its zoomed
    // value + d - sx.
    const int32_t d = paint.view.windowX, sx = paint.view.scrollX, mx = at(paint.margins.x);
    const int32_t page = at(pageWidth);

    surface.selectPen(Pen::stockBlack());
    surface.selectBrush(Brush::stockNull());
    s.box(boxNear, boxNear, boxFar, boxFar);
    s.line(0, 0, width, 0);

    // The page band stays put; only what is on it scrolls.
    surface.selectPen(Pen::stockNull());
    surface.selectBrush(Brush::stockWhite());
    // Under the null pen this box ends at pixel 15, the same pixel where the pointer's line to
    // markFar ends.
    s.box(d, bandNear, d + page, bandFar);
    surface.selectBrush(Brush::solid(rulerMarginColor));
    // Once the scroll passes the margin nothing of it is left to show. With mx 25 and sx 40 the
    // right edge would lie 15 pixels left of d, outside the page band.
    if (d + mx - sx >= d) s.box(d, bandNear, d + mx - sx, bandFar);
    // The last mx pixels of the page, moved by the scroll: d 60, page 800, mx 25 and sx 100 give
    // 735 to 760.
    s.box(d - sx - mx + page, bandNear, d - sx + page, bandFar);

    surface.selectPen(Pen::stockBlack());
    // Ticks scrolled to the left of d are dropped, which keeps them out of the corner with the
    // close box.
    auto tick = [&](int32_t v, int32_t near, int32_t far) {
        const int32_t x = at(v) + d - sx;
        if (x >= d) s.line(x, near, x, far);
    };
    for (int32_t inch = 1; inch <= inchesAcross; ++inch) {
        const int32_t j = inch * unitsPerInch;
        tick(j - 75, shortTickNear, shortTickFar);
        tick(j - 25, shortTickNear, shortTickFar);
        tick(j - 50, halfTickNear, halfTickFar);
        // The number stands in place of a tick at the full inch, starting two pixels before it;
        // the test is on that shifted start.
        const int32_t x = at(j) + d - sx - 2;
        if (x >= d) s.text(x, bandNear, std::to_string(inch));
    }

    if (!paint.view.pointerInCanvas) return;
    const int32_t x = at(paint.view.pointerX) + d - sx;
    // The range is the fixed band on the ruler, not the scrolled page, and excludes its right end.
    if (x >= d && x < d + page) s.line(x, bandNear, x, markFar);
}

// Needs no offset like d and no test against it: the ruler starts level with the page's top, and
// what is scrolled off gets a negative y above the ruler.
void paintVerticalRuler(Surface& surface, const RulerPaint& paint, int32_t width, int32_t height) {
    Shifted s(surface, paint.origin);
    s.fill(width, height, paint.face);
    RulerObjects objects(surface, 900); // the numbers read upwards
    const int32_t zoom = paint.view.zoom;
    const auto at = [zoom](int32_t units) { return zoomedPixels(units, zoom); };
    const int32_t sy = paint.view.scrollY, my = at(paint.margins.y), page = at(pageHeight);

    // Relies on the null pen and white brush that RulerObjects has just selected.
    s.box(bandNear, 0, bandFar, page);
    surface.selectBrush(Brush::solid(rulerMarginColor));
    s.box(bandNear, -sy, bandFar, my - sy);
    s.box(bandNear, page - sy - my, bandFar, page + 1 - sy);

    surface.selectPen(Pen::stockBlack());
    // The bound is inclusive, so the ticks at 1125, 1150 and 1175 units are drawn after the last
    // inch as well.
    for (int32_t off = 0; off <= inchesDown * unitsPerInch; off += unitsPerInch) {
        s.line(shortTickNear, at(off + 25) - sy, shortTickFar, at(off + 25) - sy);
        s.line(shortTickNear, at(off + 75) - sy, shortTickFar, at(off + 75) - sy);
        s.line(halfTickNear, at(off + 50) - sy, halfTickFar, at(off + 50) - sy);
    }
    for (int32_t inch = 1; inch <= inchesDown; ++inch) {
        const int32_t off = at(inch * unitsPerInch);
        // Turned text runs upwards from its start, so two digits start four pixels lower than one.
        // Unscrolled at actual size, 9 starts at 902 and 10 at 1006.
        s.text(3, off + (inch >= 10 ? 6 : 2) - sy, std::to_string(inch));
    }

    if (!paint.view.pointerInCanvas) return;
    const int32_t y = at(paint.view.pointerY) - sy;
    s.line(bandNear, y, markFar, y);
}

} // namespace kestro
