// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/page_svg_surface.h"

#include "core/common/codepage.h"
#include "core/render/document_renderer.h"
#include "core/render/output_limits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace kestro {
namespace {

/// A number as a text stream writes it: six significant digits, no trailing zeros. Whole
/// numbers and halves, nearly all of a page, are written without formatting a float.
std::string num(double v) {
    char buffer[32];
    // Doubling tests for wholes and halves at once: 2.5 gives 5, which is its own floor, while
    // 2.25 gives 4.5 and goes to the %g branch.
    const double twice = 2 * v;
    // Below 1e5 a half still fits in six significant digits, 99999.5 being the longest, so this
    // branch gives the digits %g would. From 1e5 on %g must round, and from a million it switches
    // to an exponent: 4194304 becomes 4.1943e+06. Negative zero is left to %g as well, which
    // writes it as -0.
    if (std::abs(v) < 1e5 && twice == std::floor(twice) && !(v == 0 && std::signbit(v))) {
        const auto whole = static_cast<int64_t>(std::trunc(v));
        char* end = buffer;
        // The whole part of -0.5 is 0 and carries no sign, so the minus is put in by hand.
        if (v < 0 && whole == 0) *end++ = '-';
        end = std::to_chars(end, buffer + sizeof buffer, whole).ptr;
        if (twice != 2 * double(whole)) end = std::copy_n(".5", 2, end);
        return std::string(buffer, end);
    }
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// The buffer holds exactly the hash, two digits for each channel and the terminator.
std::string hex(Rgb c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.r, c.g, c.b);
    return buffer;
}

/// Printable ASCII with the markup characters escaped; nothing when the text holds another
/// character.
std::optional<std::string> escapedAscii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Bytes from 0x80 up fail one of the two tests whether char is signed or not: as negative
        // numbers they are below 0x20, as positive ones above 0x7e.
        if (c < 0x20 || c > 0x7e) return std::nullopt;
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

/// The generator's weights: the CSS ones it knows, the others times ten.
int32_t svgWeight(int32_t weight) {
    // Weight 0 stands for no choice and counts as normal, 400. The clamp keeps the result between
    // 10 and 10000; 600, for example, comes out as 6000.
    const int32_t w = weight == 0 ? 400 : std::clamp(weight, 1, 1000);
    switch (w) {
    case 300:
        return 100;
    case 400:
        return 400;
    case 700:
        return 700;
    default:
        return w * 10;
    }
}

} // namespace

// The painter starts with the surface's own font and pen, so text in that font does not count as a
// font change. The dirty flag is set from the start, which makes the first thing drawn open a
// group.
PageSvgSurface::PageSvgSurface(TextMetrics& metrics) : metrics_(metrics) {
    painterFont_ = font();
    usePen();
}

// The other fields keep their defaults, so two such pens compare equal and setting one over the
// other opens no new group.
PageSvgSurface::PainterPen PageSvgSurface::noPen() {
    PainterPen pen;
    pen.none = true;
    return pen;
}

// The default square cap, bevel join and non-cosmetic width set this pen apart from every pen that
// usePen makes, even one of the same colour and width. Going from a drawing pen to text and back
// therefore counts as two changes.
PageSvgSurface::PainterPen PageSvgSurface::textPen(Rgb color) {
    PainterPen pen;
    pen.color = color;
    return pen;
}

// The mapping is one to one wherever the page is not declined, so a logical point is already a
// device point and only has to be held within the output range.
Point PageSvgSurface::devicePixel(int32_t x, int32_t y) {
    return {heldCoordinate(x), heldCoordinate(y)};
}

// Setting an equal pen keeps the open group, so consecutive shapes with one pen share their
// attributes.
void PageSvgSurface::setPainterPen(const PainterPen& pen) {
    if (pen == painterPen_) return;
    painterPen_ = pen;
    dirty_ = true;
}

// A brush of a colour is a new brush each time; setting no brush again changes nothing.
void PageSvgSurface::setPainterBrushColor(Rgb color) {
    painterBrushNone_ = false;
    painterBrush_ = color;
    dirty_ = true;
}

void PageSvgSurface::setPainterBrushNone() {
    if (painterBrushNone_) return;
    painterBrushNone_ = true;
    dirty_ = true;
}

// Pens no wider than a unit are cosmetic with flat ends, wider ones have round ends; both have
// round joins.
void PageSvgSurface::usePen() {
    // The flag says that the painter already holds the selected pen. Selecting a pen, changing the
    // mode or an origin, and drawing text all clear it; drawing calls can then call this freely.
    if (painterHasPen_) return;
    painterHasPen_ = true;
    if (pen().style == Pen::Style::Null) {
        setPainterPen(noPen());
        return;
    }
    // A negative width is held to 0 and so becomes a thin pen, which is written one unit wide.
    // Width 3 stays 3 and gets round ends.
    const double width = std::clamp(pen().width, 0, maxOutputCoordinate);
    const bool thin = width <= 1;
    setPainterPen({.none = false,
                   .color = pen().color,
                   .width = thin ? 1.0 : width,
                   .cosmetic = thin,
                   .cap = thin ? PainterPen::Cap::Flat : PainterPen::Cap::Round,
                   .join = PainterPen::Join::Round});
}

// The base class must take the pen first, because usePen reads it back through pen(). The previous
// pen is returned so that the caller can restore it.
Pen PageSvgSurface::selectPen(const Pen& pen) {
    Pen previous = DeviceContextSurface::selectPen(pen);
    painterHasPen_ = false;
    usePen();
    return previous;
}

// Unlike the pen, the brush goes straight to the painter. Selecting the same solid brush twice
// still starts a new group at the next drawing.
Brush PageSvgSurface::selectBrush(const Brush& brush) {
    Brush previous = DeviceContextSurface::selectBrush(brush);
    if (brush.style == Brush::Style::Null)
        setPainterBrushNone();
    else
        setPainterBrushColor(brush.color);
    return previous;
}

// Each change of the mapping sets the painter's transform anew; only the text mapping with
// origins at zero is written.
void PageSvgSurface::setMapMode(MapMode mode) {
    // The declined mark is sticky: going back to the text mapping, or to zero origins in the
    // setters below, does not clear it. The group is renewed even when the mode is the same as
    // before.
    DeviceContextSurface::setMapMode(mode);
    if (mode != MapMode::Text) declined_ = true;
    dirty_ = true;
    painterHasPen_ = false;
    usePen();
}

void PageSvgSurface::setWindowOrg(int32_t x, int32_t y) {
    DeviceContextSurface::setWindowOrg(x, y);
    if (x != 0 || y != 0) declined_ = true;
    dirty_ = true;
    painterHasPen_ = false;
    usePen();
}

// A mapping that scales is left to Qt.
void PageSvgSurface::setWindowExt(int32_t cx, int32_t cy) {
    // Extents set in the text mode, or with a zero in either direction, do not decline the page.
    // Unlike the origins, extents leave the open group and the pen as they are.
    if (mapMode() != MapMode::Text && cx != 0 && cy != 0) declined_ = true;
    DeviceContextSurface::setWindowExt(cx, cy);
}

void PageSvgSurface::setViewportOrg(int32_t x, int32_t y) {
    DeviceContextSurface::setViewportOrg(x, y);
    if (x != 0 || y != 0) declined_ = true;
    dirty_ = true;
    painterHasPen_ = false;
    usePen();
}

// A mapping that scales is left to Qt.
void PageSvgSurface::setViewportExt(int32_t cx, int32_t cy) {
    if (mapMode() != MapMode::Text && cx != 0 && cy != 0) declined_ = true;
    DeviceContextSurface::setViewportExt(cx, cy);
}

/// The group of attributes that the generator opens for the painter's state.
void PageSvgSurface::beginDrawing() {
    // Every function that emits an element calls this first, after it has settled the pen, since
    // usePen may itself set the dirty flag. State changes with nothing drawn between them thus
    // collapse into one group.
    if (!dirty_) return;
    dirty_ = false;
    // Groups follow one another and are not nested, so the previous one is closed here; document()
    // closes the last.
    if (grouped_) body_ += "</g>\n\n";
    grouped_ = true;
    body_ += "<g ";
    if (painterBrushNone_)
        body_ += "fill=\"none\" ";
    else
        body_ += "fill=\"" + hex(painterBrush_) + "\" fill-opacity=\"1\" ";
    const PainterPen& p = painterPen_;
    if (p.none) {
        body_ += "stroke=\"none\" ";
    } else {
        body_ += "stroke=\"" + hex(p.color) + "\" stroke-opacity=\"1\" stroke-width=\"" +
                 num(p.width) + "\" ";
        body_ += p.cap == PainterPen::Cap::Flat     ? "stroke-linecap=\"butt\" "
                 : p.cap == PainterPen::Cap::Square ? "stroke-linecap=\"square\" "
                                                    : "stroke-linecap=\"round\" ";
        body_ += p.join == PainterPen::Join::Round ? "stroke-linejoin=\"round\" "
                                                   : "stroke-linejoin=\"bevel\" ";
    }
    body_ += "transform=\"matrix(1,0,0,1,0,0)\"\n";
    // The face is written as it stands into a quoted attribute, so a name that would need
    // escaping, such as one with an ampersand, or that is not printable ASCII declines the page.
    const std::optional<std::string> family = escapedAscii(painterFont_.face);
    if (!family || *family != painterFont_.face) declined_ = true;
    body_ += "font-family=\"" + painterFont_.face + "\" font-size=\"" +
             num(std::clamp(painterFont_.height, 1, maxOutputFontHeight)) + "\" font-weight=\"" +
             num(svgWeight(painterFont_.weight)) + "\" font-style=\"" +
             (painterFont_.italic ? "italic" : "normal") + "\" \n>\n";
}

void PageSvgSurface::drawLine(Point a, Point b) {
    usePen();
    beginDrawing();
    body_ += "<polyline fill=\"none\" vector-effect=\"";
    body_ += painterPen_.cosmetic ? "non-scaling-stroke" : "none";
    body_ +=
        "\" points=\"" + num(a.x) + "," + num(a.y) + " " + num(b.x) + "," + num(b.y) + " \" />\n";
}

// Going through polyline gives a single line the same rules: a null pen or a line of no length
// writes nothing. The position moves in either case, and to the unheld coordinates.
void PageSvgSurface::lineTo(int32_t x, int32_t y) {
    const Point points[] = {position(), {x, y}};
    polyline(points);
    setPosition(points[1]);
}

void PageSvgSurface::polyline(std::span<const Point> points) {
    if (pen().style == Pen::Style::Null) return;
    // Each segment becomes an element of its own, so four points give up to three. Ends are
    // compared after being held to the range, so a segment wholly beyond it may shrink to a point
    // and be left out.
    for (size_t i = 1; i < points.size(); ++i) {
        const Point a = devicePixel(points[i - 1].x, points[i - 1].y);
        const Point b = devicePixel(points[i].x, points[i].y);
        if (!(a == b)) drawLine(a, b);
    }
}

// A path from the first point through the others, a point equal to the one before left out,
// closed back to the first.
void PageSvgSurface::drawPolygon(std::span<const Point> device) {
    // The list must not be empty, as its first point is read unchecked; polygon passes at least
    // two points and rectangle four.
    usePen();
    beginDrawing();
    std::vector<Point> path{device[0]};
    for (size_t i = 1; i < device.size(); ++i)
        if (!(device[i] == path.back())) path.push_back(device[i]);
    // Points (0,0), (5,0), (5,0), (5,5) come out as M0,0 L5,0 L5,5 L0,0. A list already ending on
    // its first point gets no second closing point.
    if (!(path.back() == path.front())) path.push_back(path.front());
    body_ += "<path vector-effect=\"";
    body_ += painterPen_.cosmetic ? "non-scaling-stroke" : "none";
    body_ += "\" fill-rule=\"evenodd\" d=\"";
    for (size_t i = 0; i < path.size(); ++i) {
        body_ += i == 0 ? "M" : " L";
        body_ += num(path[i].x) + "," + num(path[i].y);
    }
    body_ += "\"/>\n";
}

void PageSvgSurface::polygon(std::span<const Point> points) {
    if (points.size() < 2) return;
    std::vector<Point> device;
    device.reserve(points.size());
    for (const Point& p : points)
        device.push_back(devicePixel(p.x, p.y));
    drawPolygon(device);
}

// The outline and the fill leave out the right and bottom unit.
bool PageSvgSurface::innerBox(int32_t left, int32_t top, int32_t right, int32_t bottom, Point& a,
                              Point& b) const {
    // Corners may come in any order. A box from 10,10 to 20,20 gives a = (10,10) and b = (19,19);
    // one without width or height returns false, leaves a and b untouched and is not drawn.
    const Point p = devicePixel(left, top), q = devicePixel(right, bottom);
    const int32_t x0 = std::min(p.x, q.x), x1 = std::max(p.x, q.x);
    const int32_t y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
    if (x0 == x1 || y0 == y1) return false;
    a = {x0, y0};
    b = {x1 - 1, y1 - 1};
    return true;
}

void PageSvgSurface::rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Point a, b;
    if (!innerBox(left, top, right, bottom, a, b)) return;
    // A box one unit wide has a.x equal to b.x; drawPolygon then drops the doubled corners and the
    // path runs down and back up one line.
    const Point corners[] = {a, {b.x, a.y}, b, {a.x, b.y}};
    drawPolygon(corners);
}

void PageSvgSurface::ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Point a, b;
    if (!innerBox(left, top, right, bottom, a, b)) return;
    usePen();
    beginDrawing();
    // The size is that of the inner box: a box from 0,0 to 10,10 has w = 9 and becomes a circle of
    // radius 4.5 around 4.5,4.5.
    const double w = double(b.x) - a.x, h = double(b.y) - a.y;
    const bool circle = w == h;
    body_ += circle ? "<circle" : "<ellipse";
    if (painterPen_.cosmetic) body_ += " vector-effect=\"non-scaling-stroke\"";
    // The value of cy is left without its closing quote, which the radius text appended next
    // begins with.
    body_ += " cx=\"" + num(a.x + w / 2) + "\" cy=\"" + num(a.y + h / 2);
    if (circle)
        body_ += "\" r=\"" + num(w / 2);
    else
        body_ += "\" rx=\"" + num(w / 2) + "\" ry=\"" + num(h / 2);
    body_ += "\"/>\n";
}

// Qt writes an arc as the curves it approximates it by.
void PageSvgSurface::arc(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    // With a null pen an arc has nothing to show, so the page can still be written.
    if (pen().style != Pen::Style::Null) declined_ = true;
}

void PageSvgSurface::textOut(int32_t x, int32_t y, std::string_view bytes) {
    const std::optional<std::string> text = escapedAscii(bytes);
    // This test comes before any state changes, and it applies to an empty string too when the
    // font is underlined, struck out or turned.
    if (!text || font().underline || font().strikeout || font().escapement != 0) {
        declined_ = true;
        return;
    }
    const Point at = devicePixel(x, y);
    // The painter takes the font only when text is drawn, so a font that is selected and never
    // used opens no group.
    if (!(painterFont_ == font())) {
        painterFont_ = font();
        dirty_ = true;
    }
    // The metrics are shared with the caller and may hold another font, so the surface's font is
    // selected on them before the box and the baseline are measured.
    const SelectedFont selected(metrics_, font());
    if (bkMode() == BkMode::Opaque) {
        // The box is filled with no pen and a brush of the colour, then both are set back.
        const PainterPen pen = painterPen_;
        const bool brushNone = painterBrushNone_;
        const Rgb brush = painterBrush_;
        setPainterPen(noPen());
        setPainterBrushColor(bkColor());
        beginDrawing();
        body_ += "<rect x=\"" + num(at.x) + "\" y=\"" + num(at.y) + "\" width=\"" +
                 num(metrics_.textAdvance(bytes)) + "\" height=\"" + num(metrics_.charHeight()) +
                 "\"/>\n";
        // The dirty flag has to be set here even though the brush is back to what it was, because
        // the box's group is still open with the box's fill.
        if (brushNone) {
            painterBrushNone_ = true;
            dirty_ = true;
        } else {
            setPainterBrushColor(brush);
        }
        setPainterPen(pen);
    }
    setPainterPen(textPen(textColor()));
    // The painter now holds the text pen, so the flag is cleared for the usePen at the end to
    // bring the selected pen back.
    painterHasPen_ = false;
    // Empty text writes no element, but the pen changes around it still make the next drawing open
    // a new group.
    if (!bytes.empty()) {
        beginDrawing();
        const std::string weight = num(svgWeight(font().weight));
        const std::string size = num(std::clamp(font().height, 1, maxOutputFontHeight));
        // The y given is the top of the text while SVG places text by its baseline, so the ascent
        // is added: y 100 with ascent 12 is written as 112. The xml:space attribute keeps runs of
        // spaces.
        body_ += "<text fill=\"" + hex(textColor()) +
                 "\" fill-opacity=\"1\" stroke=\"none\" xml:space=\"preserve\" x=\"" + num(at.x) +
                 "\" y=\"" + num(double(at.y) + metrics_.charAscent()) + "\" font-family=\"" +
                 font().face + "\" font-size=\"" + size + "\" font-weight=\"" + weight +
                 "\" font-style=\"" + (font().italic ? "italic" : "normal") + "\" \n >" + *text +
                 "</text>\n";
    }
    usePen();
}

ClipBox PageSvgSurface::clipBox() const {
    // The page grown by the thinnest line and one unit.
    return {-2, -2, pageWidth + 2, pageHeight + 2};
}

// This and the two queries below select the surface's font on the shared metrics for each call, so
// the answer does not depend on who used the metrics last.
int32_t PageSvgSurface::charHeight() {
    const SelectedFont selected(metrics_, font());
    return metrics_.charHeight();
}

int32_t PageSvgSurface::charAscent() {
    const SelectedFont selected(metrics_, font());
    return metrics_.charAscent();
}

int32_t PageSvgSurface::textAdvance(std::string_view bytes) {
    const SelectedFont selected(metrics_, font());
    return metrics_.textAdvance(bytes);
}

// The page size is given in millimetres at 96 units to the inch, with a viewBox in page units. The
// body is only copied, but the title may still decline the page, so declined() must be asked after
// this call.
std::string PageSvgSurface::document(std::string_view title) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg width=\"" +
        num(pageWidth * 25.4 / 96) + "mm\" height=\"" + num(pageHeight * 25.4 / 96) +
        "mm\"\n viewBox=\"0 0 " + num(pageWidth) + " " + num(pageHeight) +
        "\"\n xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\"  version=\"1.2\" "
        "baseProfile=\"tiny\">\n";
    // An empty title leaves the element out altogether; one that cannot be escaped leaves it empty
    // and declines the page.
    if (!title.empty()) {
        const std::optional<std::string> escaped = escapedAscii(title);
        if (!escaped) declined_ = true;
        out += "<title>" + escaped.value_or("") + "</title>\n";
    }
    out += "<desc>Kestrobel</desc>\n<defs>\n</defs>\n<g fill=\"none\" stroke=\"black\" "
           "stroke-width=\"1\" fill-rule=\"evenodd\" stroke-linecap=\"square\" "
           "stroke-linejoin=\"bevel\" >\n\n";
    out += body_;
    if (grouped_) out += "</g>\n";
    out += "</g>\n</svg>\n";
    return out;
}

std::string screenPageSvgText(const Document& doc, const Settings& settings, TextMetrics& metrics) {
    PageSvgSurface s(metrics);
    // The background is filled without an outline. It reaches one unit past the page because
    // rectangle leaves out the right and bottom unit. The black pen and white brush are then the
    // state the document pass starts from.
    s.selectPen(Pen::stockNull());
    s.selectBrush(Brush::solid(drawWindowBackground));
    s.rectangle(0, 0, pageWidth + 1, pageHeight + 1);
    s.selectPen(Pen::stockBlack());
    s.selectBrush(Brush::stockWhite());
    documentPass(s, doc, RenderMode::Screen, 0, 0, settings);
    // The file is built before declined() is read, since the title can decline it as well.
    std::string svg = s.document(bytesToDisplayUtf8(doc.title, codePageForCharset(1)));
    if (s.declined()) return {};
    return svg;
}

} // namespace kestro
