// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/recording_surface.h"

#include <utility>

namespace kestro {
namespace {

// Channels are written in decimal, so pure red reads 255,0,0.
std::string rgb(Rgb c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Each point brings its own leading space, so the result is appended straight to the call's name,
// and an empty list leaves the bare name.
std::string points(std::span<const Point> pts) {
    std::string s;
    for (const Point& p : pts)
        s += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    return s;
}

// Values are spaced as in points(): {3, -4} after MoveTo gives "MoveTo 3 -4".
std::string numbers(std::initializer_list<int32_t> values) {
    std::string s;
    for (int32_t v : values)
        s += " " + std::to_string(v);
    return s;
}

// Stock pens are told by name alone, without width or colour. A created black pen thus reads
// differently from the stock one: "solid 1 0,0,0" against "stock-black".
std::string describe(const Pen& pen) {
    if (pen.stock) return pen.style == Pen::Style::Null ? "stock-null" : "stock-black";
    return std::string(pen.style == Pen::Style::Null ? "null " : "solid ") +
           std::to_string(pen.width) + " " + rgb(pen.color);
}

// A null brush leaves out its colour, which paints nothing. Among stock brushes with a fill, only
// exact white is named stock-white.
std::string describe(const Brush& brush) {
    if (brush.stock) {
        if (brush.style == Brush::Style::Null) return "stock-null";
        return brush.color == Rgb{255, 255, 255} ? "stock-white" : "stock-black";
    }
    return brush.style == Brush::Style::Null ? "null" : "solid " + rgb(brush.color);
}

// The result is the letter with 1 or 0 behind it, so an italic font shows as i1.
std::string flag(char name, bool on) {
    return std::string(1, name) + (on ? "1" : "0");
}

} // namespace

// As in the setters below, the call is written down first and then handed to the base class, which
// keeps the state and returns the previous value for the caller to restore.
Pen RecordingSurface::selectPen(const Pen& pen) {
    lines_.push_back("SelectPen " + describe(pen));
    return DeviceContextSurface::selectPen(pen);
}

Brush RecordingSurface::selectBrush(const Brush& brush) {
    lines_.push_back("SelectBrush " + describe(brush));
    return DeviceContextSurface::selectBrush(brush);
}

Font RecordingSurface::selectFont(const Font& font) {
    // A line reads like SelectFont "Arial" -12 400 i0 u0 s0 cs0. The escapement is added only when
    // it is not zero, so upright text has no esc part.
    lines_.push_back("SelectFont \"" + font.face + "\"" + numbers({font.height, font.weight}) +
                     " " + flag('i', font.italic) + " " + flag('u', font.underline) + " " +
                     flag('s', font.strikeout) + " cs" + std::to_string(font.charset) +
                     (font.escapement != 0 ? " esc" + std::to_string(font.escapement) : ""));
    // The metrics need the font too, as the text queries below go to them directly. What they
    // return is dropped; the caller gets the previous font from the base class.
    metrics_.selectFont(font);
    return DeviceContextSurface::selectFont(font);
}

Rgb RecordingSurface::setTextColor(Rgb color) {
    lines_.push_back("SetTextColor " + rgb(color));
    return DeviceContextSurface::setTextColor(color);
}

Rgb RecordingSurface::setBkColor(Rgb color) {
    lines_.push_back("SetBkColor " + rgb(color));
    return DeviceContextSurface::setBkColor(color);
}

BkMode RecordingSurface::setBkMode(BkMode mode) {
    lines_.push_back(std::string("SetBkMode ") +
                     (mode == BkMode::Transparent ? "transparent" : "opaque"));
    return DeviceContextSurface::setBkMode(mode);
}

ArcDirection RecordingSurface::setArcDirection(ArcDirection direction) {
    lines_.push_back(std::string("SetArcDirection ") +
                     (direction == ArcDirection::Clockwise ? "cw" : "ccw"));
    return DeviceContextSurface::setArcDirection(direction);
}

void RecordingSurface::setMapMode(MapMode mode) {
    // The names are indexed by the numeric value of the mode, so their order must follow the
    // enumerators and a new mode needs a name here.
    static constexpr const char* names[] = {"text", "isotropic", "anisotropic"};
    lines_.push_back(std::string("SetMapMode ") + names[static_cast<int>(mode)]);
    DeviceContextSurface::setMapMode(mode);
}

void RecordingSurface::setWindowOrg(int32_t x, int32_t y) {
    lines_.push_back("SetWindowOrg" + numbers({x, y}));
    DeviceContextSurface::setWindowOrg(x, y);
}

void RecordingSurface::setWindowExt(int32_t cx, int32_t cy) {
    lines_.push_back("SetWindowExt" + numbers({cx, cy}));
    DeviceContextSurface::setWindowExt(cx, cy);
}

void RecordingSurface::setViewportOrg(int32_t x, int32_t y) {
    lines_.push_back("SetViewportOrg" + numbers({x, y}));
    DeviceContextSurface::setViewportOrg(x, y);
}

void RecordingSurface::setViewportExt(int32_t cx, int32_t cy) {
    lines_.push_back("SetViewportExt" + numbers({cx, cy}));
    DeviceContextSurface::setViewportExt(cx, cy);
}

void RecordingSurface::moveTo(int32_t x, int32_t y) {
    lines_.push_back("MoveTo" + numbers({x, y}));
    DeviceContextSurface::moveTo(x, y);
}

void RecordingSurface::lineTo(int32_t x, int32_t y) {
    lines_.push_back("LineTo" + numbers({x, y}));
    // The end becomes the current position, as moveTo does through the base class, so a later line
    // starts from the right point. The other drawing calls only write their line and leave the
    // position alone.
    setPosition({x, y});
}

void RecordingSurface::polyline(std::span<const Point> pts) {
    lines_.push_back("Polyline" + points(pts));
}

void RecordingSurface::polygon(std::span<const Point> pts) {
    lines_.push_back("Polygon" + points(pts));
}

void RecordingSurface::rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    lines_.push_back("Rectangle" + numbers({left, top, right, bottom}));
}

void RecordingSurface::ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    lines_.push_back("Ellipse" + numbers({left, top, right, bottom}));
}

void RecordingSurface::arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xs,
                           int32_t ys, int32_t xe, int32_t ye) {
    lines_.push_back("Arc" + numbers({left, top, right, bottom, xs, ys, xe, ye}));
}

void RecordingSurface::textOut(int32_t x, int32_t y, std::string_view bytes) {
    // Text goes in byte for byte between the quotes: quotes within it are not escaped and its
    // encoding is kept.
    lines_.push_back("TextOut" + numbers({x, y}) + " \"" + std::string(bytes) + "\"");
}

// Measuring leaves no line in the record. The font is not selected again for each query, so the
// answers follow whichever font the metrics hold at that moment.
int32_t RecordingSurface::charHeight() {
    return metrics_.charHeight();
}

int32_t RecordingSurface::charAscent() {
    return metrics_.charAscent();
}

int32_t RecordingSurface::textAdvance(std::string_view bytes) {
    return metrics_.textAdvance(bytes);
}

std::vector<std::string> RecordingSurface::take() {
    // The record is emptied as it is handed over, so a second call returns only what came after
    // the first. The selected pen, brush, font and mapping stay as they are.
    return std::exchange(lines_, {});
}

// The matches are copied in the order of the calls and the record is kept. The prefix is compared
// as plain text, so "Poly" finds both Polyline and Polygon, and an empty prefix finds every line.
std::vector<std::string> RecordingSurface::linesStartingWith(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : lines_)
        if (std::string_view(line).starts_with(prefix)) out.push_back(line);
    return out;
}

} // namespace kestro
