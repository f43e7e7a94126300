// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/svg_surface.h"

#include "core/common/codepage.h"
#include "core/render/output_limits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

namespace kestro {
namespace {

/// A decimal with at most three places, no trailing zeros.
std::string num(double v) {
    // Infinity and NaN would print as words, which no SVG attribute takes as a number, so they
    // become 0.
    if (!std::isfinite(v)) return "0";
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.3f", v);
    std::string s = buffer;
    // The loop stops at the decimal point at the latest, so zeros before it survive: 100.000
    // shrinks to "100." and the next line drops the point, while 12.500 ends as 12.5.
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A tiny negative value such as -0.0004 prints as -0.000 and arrives here as "-0".
    return s == "-0" ? "0" : s;
}

std::string hex(Rgb c) {
    // Room for the hash sign, six digits and the terminating zero.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.r, c.g, c.b);
    return buffer;
}

// The leading space lets results be chained straight after an element name or after each other.
// The value goes in as it is, so a caller with free text has to escape it first.
std::string attribute(std::string_view name, std::string_view value) {
    std::string s = " ";
    s += name;
    s += "=\"";
    s += value;
    s += '"';
    return s;
}

/// The face, a face with the same metrics that free systems have, and the generic family.
std::string fontFamily(const std::string& face) {
    // An empty `compatible` means that the family list goes from the face straight to the generic
    // family.
    struct Row {
        std::string_view face, compatible, generic;
    };
    static constexpr Row rows[] = {
        {"Arial", "Liberation Sans", "sans-serif"},
        {"Arial Narrow", "Liberation Sans Narrow", "sans-serif"},
        {"Times New Roman", "Liberation Serif", "serif"},
        {"Courier New", "Liberation Mono", "monospace"},
        {"Courier", "", "monospace"},
        {"Lucida Console", "", "monospace"},
        {"Georgia", "", "serif"},
        {"Garamond", "", "serif"},
        {"Book Antiqua", "", "serif"},
        {"Bookman Old Style", "", "serif"},
        {"Century", "", "serif"},
        {"CG Times", "", "serif"},
        {"Palatino Linotype", "", "serif"},
    };
    // Names with a space get single quotes, because the whole list ends up inside a double-quoted
    // attribute.
    const auto quoted = [](std::string_view name) {
        return name.find(' ') == std::string_view::npos ? std::string(name)
                                                        : "'" + std::string(name) + "'";
    };
    // Times New Roman, for example, gives 'Times New Roman', 'Liberation Serif', serif. The face
    // is escaped here because `attribute` does not do it.
    std::string family = quoted(xmlEscaped(face));
    // Stays in force for a face that the table does not have.
    std::string_view generic = "sans-serif";
    for (const Row& r : rows) {
        // The comparison is exact, including case, and uses the unescaped face.
        if (r.face != face) continue;
        if (!r.compatible.empty()) family += ", " + quoted(r.compatible);
        generic = r.generic;
    }
    return family + ", " + std::string(generic);
}

/// Attributes of a font, or of what `font` changes against `base`.
std::string fontAttributes(const Font& font, double size, const Font* base, double baseSize) {
    std::string s;
    // Without a base (the text element itself) family and size are written whatever they are. With
    // one (a tspan) only differences are, since a tspan inherits the rest from its text element.
    if (!base || base->face != font.face) s += attribute("font-family", fontFamily(font.face));
    if (!base || baseSize != size) s += attribute("font-size", num(size));
    // Weights count only as bold or not, so a step from 400 to 500 writes nothing. Without a base
    // `baseBold` is false, and a normal weight is left out as the default; "normal" appears only
    // where a piece returns from a bold base.
    const bool bold = font.weight >= 600, baseBold = base && base->weight >= 600;
    if (bold != baseBold || (!base && bold))
        s += attribute("font-weight", bold ? "bold" : "normal");
    if (font.italic != (base && base->italic))
        s += attribute("font-style", font.italic ? "italic" : "normal");
    if (font.underline != (base && base->underline) ||
        font.strikeout != (base && base->strikeout)) {
        // Both flags share one attribute, so a change in either writes both again: underline with
        // strikeout gives "underline line-through".
        std::string decoration;
        if (font.underline) decoration = "underline";
        if (font.strikeout) decoration += decoration.empty() ? "line-through" : " line-through";
        s += attribute("text-decoration", decoration.empty() ? "none" : decoration);
    }
    return s;
}

} // namespace

// Works byte by byte. The bytes of multi-byte UTF-8 characters are all 0x80 or above, so they
// match none of the cases and pass through unchanged, apart from the two noncharacters dropped
// below.
std::string xmlEscaped(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // A `continue` in here moves the outer loop to the next byte, so a replaced character is
        // not appended a second time at the end.
        switch (c) {
        case '&':
            out += "&amp;";
            continue;
        case '<':
            out += "&lt;";
            continue;
        case '>':
            out += "&gt;";
            continue;
        case '"':
            out += "&quot;";
            continue;
        default:
            break;
        }
        // Controls other than tab, line feed and carriage return are not XML characters.
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        // U+FFFE and U+FFFF (EF BF BE, EF BF BF) are not either.
        if (c == 0xEF && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(utf8[i + 2]) & 0xFE) == 0xBE) {
            // Together with the loop's own increment this drops all three bytes.
            i += 2;
            continue;
        }
        out += static_cast<char>(c);
    }
    return out;
}

SvgSurface::SvgSurface(TextMetrics& metrics) : metrics_(metrics) {}

// Shapes and text are stored already mapped, so a later change of mapping does not move what has
// been written.
SvgSurface::Mapped SvgSurface::map(double x, double y) const {
    const auto [dx, dy] = toDevice(x, y);
    return {dx, dy};
}

// Either scale may be negative under a mirroring mapping: users of a size take the absolute value,
// and `arc` needs the sign.
double SvgSurface::scaleX() const {
    return scale().first;
}

double SvgSurface::scaleY() const {
    return scale().second;
}

std::string SvgSurface::strokeAttributes(const Pen& pen) const {
    if (pen.style == Pen::Style::Null) return attribute("stroke", "none");
    // SVG has one stroke width for both axes, so the pen is scaled by the geometric mean: scales
    // of 2 and 8 widen it by 4. The absolute value keeps the root real when one axis is mirrored.
    const double scale = std::sqrt(std::abs(scaleX() * scaleY()));
    // A pen of width 0 is one device unit wide whatever the mapping, as `Pen` demands.
    const double width = pen.width <= 0 ? 1.0 : pen.width * scale;
    return attribute("stroke", hex(pen.color)) + attribute("stroke-width", num(width));
}

std::string SvgSurface::fillAttributes() const {
    if (brush().style == Brush::Style::Null) return attribute("fill", "none");
    return attribute("fill", hex(brush().color));
}

// Moves the lines gathered by `lineTo` into the body as one path element. Whatever else writes to
// the body or changes the mapping calls this first, so that elements keep the order in which they
// were drawn. It strokes with `pathPen_`, since another pen may have been selected in the
// meantime.
void SvgSurface::closePath() {
    if (path_.empty()) return;
    body_ += "<path d=\"" + path_ + "\" fill=\"none\"" + strokeAttributes(pathPen_) + "/>\n";
    path_.clear();
}

// The mapping changes what the open path's stroke width means: it is written first.
void SvgSurface::setMapMode(MapMode mode) {
    closePath();
    DeviceContextSurface::setMapMode(mode);
}

void SvgSurface::setWindowOrg(int32_t x, int32_t y) {
    closePath();
    DeviceContextSurface::setWindowOrg(x, y);
}

void SvgSurface::setWindowExt(int32_t cx, int32_t cy) {
    closePath();
    DeviceContextSurface::setWindowExt(cx, cy);
}

void SvgSurface::setViewportOrg(int32_t x, int32_t y) {
    closePath();
    DeviceContextSurface::setViewportOrg(x, y);
}

void SvgSurface::setViewportExt(int32_t cx, int32_t cy) {
    closePath();
    DeviceContextSurface::setViewportExt(cx, cy);
}

// Gathers lines instead of writing each one: with an unscaled mapping, lines from 0,0 to 10,0 and
// on to 10,5 become the single path "M0 0 L10 0 L10 5", whose corner is then a real join.
void SvgSurface::lineTo(int32_t x, int32_t y) {
    // Has to be read before the position moves on.
    const Point from = position();
    setPosition({x, y});
    // The position has already moved, so a null pen still advances it, as the gaps of a dashed
    // line need.
    if (pen().style == Pen::Style::Null) return;
    // A path element has one stroke, so a different pen starts a new one. Selecting another pen
    // and returning to the first without drawing does not split the path.
    if (!path_.empty() && !(pathPen_ == pen())) closePath();
    pathPen_ = pen();
    const Mapped a = map(from.x, from.y), b = map(x, y);
    // A line that goes on from the end of the last one continues its subpath.
    if (path_.empty() || !(pathEnd_ == from)) {
        path_ += path_.empty() ? "M" : " M";
        path_ += num(a.x) + " " + num(a.y);
    }
    path_ += " L" + num(b.x) + " " + num(b.y);
    // Kept in logical units; that stays comparable because every mapping change closes the path.
    pathEnd_ = position();
}

void SvgSurface::polyline(std::span<const Point> points) {
    // Leaves before `closePath`, so a call that draws nothing does not split an open path.
    if (points.size() < 2 || pen().style == Pen::Style::Null) return;
    closePath();
    std::string list;
    for (const Point& p : points) {
        const Mapped m = map(p.x, p.y);
        list += (list.empty() ? "" : " ") + num(m.x) + "," + num(m.y);
    }
    body_ += "<polyline points=\"" + list + "\" fill=\"none\"" + strokeAttributes(pen()) + "/>\n";
}

// A null pen is no reason to leave here, because the fill may still show. SVG joins the last point
// to the first by itself.
void SvgSurface::polygon(std::span<const Point> points) {
    if (points.size() < 2) return;
    closePath();
    std::string list;
    for (const Point& p : points) {
        const Mapped m = map(p.x, p.y);
        list += (list.empty() ? "" : " ") + num(m.x) + "," + num(m.y);
    }
    body_ += "<polygon points=\"" + list + "\" fill-rule=\"evenodd\"" + fillAttributes() +
             strokeAttributes(pen()) + "/>\n";
}

void SvgSurface::rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    closePath();
    const Mapped a = map(left, top), b = map(right, bottom);
    // A mirroring mapping or swapped corners can put `b` left of or above `a`, while a rect needs
    // its top-left corner and positive sizes.
    const double x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    const double w = std::abs(b.x - a.x), h = std::abs(b.y - a.y);
    // A box without width or height draws nothing, not even its outline.
    if (w == 0 || h == 0) return;
    body_ += "<rect" + attribute("x", num(x)) + attribute("y", num(y)) +
             attribute("width", num(w)) + attribute("height", num(h)) + fillAttributes() +
             strokeAttributes(pen()) + "/>\n";
}

void SvgSurface::ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    closePath();
    const Mapped a = map(left, top), b = map(right, bottom);
    // The radii must be positive whichever way round the corners come; the centre is the same
    // either way.
    const double rx = std::abs(b.x - a.x) / 2, ry = std::abs(b.y - a.y) / 2;
    if (rx == 0 || ry == 0) return;
    body_ += "<ellipse" + attribute("cx", num((a.x + b.x) / 2)) +
             attribute("cy", num((a.y + b.y) / 2)) + attribute("rx", num(rx)) +
             attribute("ry", num(ry)) + fillAttributes() + strokeAttributes(pen()) + "/>\n";
}

// Angles are parametric, increasing clockwise on the screen (y down), as SVG's sweep flag 1
// runs.
void SvgSurface::arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xs,
                     int32_t ys, int32_t xe, int32_t ye) {
    // An arc has no fill, so without a pen nothing would show.
    if (pen().style == Pen::Style::Null) return;
    closePath();
    const Mapped a = map(left, top), b = map(right, bottom);
    const double cx = (a.x + b.x) / 2, cy = (a.y + b.y) / 2;
    const double rx = std::abs(b.x - a.x) / 2, ry = std::abs(b.y - a.y) / 2;
    if (rx == 0 || ry == 0) return;
    // The parametric angle of the radial through a point, which need not lie on the ellipse.
    // Multiplying by the opposite radius stands for dividing by the own one: with radii 20 and 10,
    // the offset 20,10 gives atan2(200, 200), 45 degrees, not the geometric 26.6.
    const auto angle = [&](int32_t x, int32_t y) {
        const Mapped p = map(x, y);
        return std::atan2((p.y - cy) * rx, (p.x - cx) * ry);
    };
    const double from = angle(xs, ys), to = angle(xe, ye);
    // Counter-clockwise as seen in logical space; a mirroring mapping turns it round.
    const bool ccw =
        (arcDirection() == ArcDirection::CounterClockwise) == (scaleX() * scaleY() > 0);
    constexpr double turn = 2 * std::numbers::pi;
    // `fmod` keeps the sign of its argument, so a negative result gets a turn added and the sweep
    // ends above 0 and at most one turn. Counter-clockwise from 0 to 90 degrees, for example,
    // gives -90 and then 270.
    double sweep = std::fmod(ccw ? from - to : to - from, turn);
    if (sweep <= 0) sweep += turn; // equal radials draw the whole ellipse
    // The inverse of `angle`: the point on the ellipse at parametric angle t.
    const auto at = [&](double t) {
        return num(cx + rx * std::cos(t)) + " " + num(cy + ry * std::sin(t));
    };
    // Angles grow clockwise, so a counter-clockwise arc steps backwards.
    const double step = ccw ? -sweep : sweep;
    // An arc command takes the radii, the rotation (0 here), the large-arc flag, the sweep flag
    // and the end point. The large-arc flag is 1 for a sweep above half a turn, as the end points
    // alone would fit the shorter arc too.
    const std::string radii = " A" + num(rx) + " " + num(ry) + " 0 ";
    const std::string flag = ccw ? " 0 " : " 1 ";
    // A whole turn is two half turns: one arc command cannot end where it starts.
    const std::string d = sweep > turn - 1e-9
                              ? "M" + at(from) + radii + "0" + flag + at(from + step / 2) + radii +
                                    "0" + flag + at(from)
                              : "M" + at(from) + radii + (sweep > std::numbers::pi ? "1" : "0") +
                                    flag + at(from + step);
    body_ += "<path d=\"" + d + "\" fill=\"none\"" + strokeAttributes(pen()) + "/>\n";
}

// Captures all that a piece of text needs at the time of the call: place, font, colours and the
// text itself. A label's pieces are written only at `endLabel`, when the selected font or colours
// may be different.
SvgSurface::Piece SvgSurface::piece(int32_t x, int32_t y, std::string_view bytes, TextShift shift) {
    // The measuring below goes through `metrics_`, which must have this surface's font selected.
    const SelectedFont selected(metrics_, font());
    const Mapped at = map(x, y);
    const double sy = std::abs(scaleY());
    Piece p;
    p.x = at.x;
    p.top = at.y;
    // SVG places text by its baseline, the caller by its top edge: top 10 with an ascent of 80 at
    // scale 0.1 gives 18.
    p.baseline = at.y + metrics_.charAscent() * sy;
    p.width = metrics_.textAdvance(bytes) * std::abs(scaleX());
    p.height = metrics_.charHeight() * sy;
    p.utf8 = bytesToUtf8(bytes, codePageForCharset(font().charset));
    p.font = font();
    // A height below 1 counts as 1, and the scaled size is capped at `maxOutputFontHeight`.
    p.size = std::min(std::max(1, font().height) * sy, double(maxOutputFontHeight));
    p.color = textColor();
    // Left unset in transparent mode, which tells `writeText` to draw no box behind the piece.
    if (bkMode() == BkMode::Opaque) p.background = bkColor();
    p.shift = shift;
    return p;
}

void SvgSurface::textOut(int32_t x, int32_t y, std::string_view bytes) {
    if (bytes.empty()) return;
    closePath();
    const Piece p = piece(x, y, bytes, TextShift::None);
    writeText({&p, 1});
}

void SvgSurface::beginLabel() {
    // Lines drawn before the label go into the body ahead of its text.
    closePath();
    labelOpen_ = true;
    label_.clear();
}

void SvgSurface::labelText(int32_t x, int32_t y, std::string_view bytes, TextShift shift) {
    // Outside `beginLabel` and `endLabel` a piece is written at once as plain text, without its
    // shift.
    if (!labelOpen_) {
        textOut(x, y, bytes);
        return;
    }
    if (!bytes.empty()) label_.push_back(piece(x, y, bytes, shift));
}

void SvgSurface::endLabel() {
    // The sort below is stable, so pieces that start at the same x stay in drawing order.
    labelOpen_ = false;
    // Right-aligned labels are drawn from their last character: the text reads left to right.
    std::stable_sort(label_.begin(), label_.end(),
                     [](const Piece& a, const Piece& b) { return a.x < b.x; });
    writeText(label_);
    label_.clear();
}

// One <text> on the baseline of the first piece on the line; each piece that differs from it
// in font, colour or place is a <tspan>, neighbours alike joined into one.
void SvgSurface::writeText(std::span<const Piece> pieces) {
    if (pieces.empty()) return;
    const auto onLine = std::find_if(pieces.begin(), pieces.end(),
                                     [](const Piece& p) { return p.shift == TextShift::None; });
    // With nothing but subscripts and superscripts, the first piece serves as the reference.
    const Piece& main = onLine != pieces.end() ? *onLine : pieces.front();
    // All boxes come before the text, so that the box of one piece cannot cover the letters of its
    // neighbour.
    for (const Piece& p : pieces)
        if (p.background)
            body_ += "<rect" + attribute("x", num(p.x)) + attribute("y", num(p.top)) +
                     attribute("width", num(p.width)) + attribute("height", num(p.height)) +
                     attribute("fill", hex(*p.background)) + "/>\n";

    // x comes from the leftmost piece, y from the main one, which may be different pieces. No
    // other x is written: later pieces follow wherever the text before them ends.
    std::string text =
        "<text" + attribute("x", num(pieces.front().x)) + attribute("y", num(main.baseline)) +
        fontAttributes(main.font, main.size, nullptr, 0) + attribute("fill", hex(main.color)) +
        attribute("stroke", "none") + attribute("xml:space", "preserve") + ">";
    // Compares the baselines reached, not the `shift` values; the tolerance absorbs rounding in
    // the mapping.
    const auto same = [](const Piece& a, const Piece& b) {
        return a.font == b.font && a.size == b.size && a.color == b.color &&
               std::abs(a.baseline - b.baseline) < 1e-9;
    };
    // Each round takes one run of like pieces and continues after it. An H, a subscript 2 and an O
    // give plain H, a tspan with the 2, and plain O again.
    for (size_t i = 0; i < pieces.size();) {
        size_t end = i + 1;
        std::string run = pieces[i].utf8;
        while (end < pieces.size() && same(pieces[end], pieces[i]))
            run += pieces[end++].utf8;
        const Piece& p = pieces[i];
        if (same(p, main)) {
            text += xmlEscaped(run);
        } else {
            std::string span = "<tspan" + fontAttributes(p.font, p.size, &main.font, main.size);
            if (p.color != main.color) span += attribute("fill", hex(p.color));
            // y grows downward, so a raised piece gives a positive shift: main baseline 20 and
            // superscript baseline 16 give 4, which `baseline-shift` reads as upward.
            const double shift = main.baseline - p.baseline;
            if (std::abs(shift) >= 1e-9) span += attribute("baseline-shift", num(shift));
            text += span + ">" + xmlEscaped(run) + "</tspan>";
        }
        i = end;
    }
    body_ += text + "</text>\n";
}

// The three metric queries answer in logical units, unscaled by the mapping, and select this
// surface's font first, since `metrics_` has a selected font of its own.
int32_t SvgSurface::charHeight() {
    const SelectedFont selected(metrics_, font());
    return metrics_.charHeight();
}

int32_t SvgSurface::charAscent() {
    const SelectedFont selected(metrics_, font());
    return metrics_.charAscent();
}

int32_t SvgSurface::textAdvance(std::string_view bytes) {
    const SelectedFont selected(metrics_, font());
    return metrics_.textAdvance(bytes);
}

std::string SvgSurface::document(const SvgFrame& frame) {
    // Lines still gathered in the open path would otherwise be missing from the result.
    closePath();
    // The page size is in points while the viewBox keeps the frame's own units: at 100 units an
    // inch, a width of 200 becomes 144pt. `unitsPerInch` must not be zero.
    const double points = 72.0 / frame.unitsPerInch;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Round caps and joins are set once here, and the elements inside inherit them.
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"" +
           attribute("width", num(frame.width * points) + "pt") +
           attribute("height", num(frame.height * points) + "pt") +
           attribute("viewBox", num(frame.left) + " " + num(frame.top) + " " + num(frame.width) +
                                    " " + num(frame.height)) +
           attribute("stroke-linecap", "round") + attribute("stroke-linejoin", "round") + ">\n";
    if (!frame.title.empty()) out += "<title>" + xmlEscaped(frame.title) + "</title>\n";
    // Unlike the title, the metadata goes in unescaped, so it has to be well-formed XML already.
    if (!frame.metadata.empty())
        out += "<metadata>" + std::string(frame.metadata) + "</metadata>\n";
    // Comes before the body because SVG paints in document order, which puts it behind the
    // drawing.
    if (frame.background)
        out += "<rect" + attribute("x", num(frame.left)) + attribute("y", num(frame.top)) +
               attribute("width", num(frame.width)) + attribute("height", num(frame.height)) +
               attribute("fill", hex(*frame.background)) + "/>\n";
    // The body is copied and not cleared, so drawing may go on and a later call returns everything
    // so far.
    out += body_;
    out += "</svg>\n";
    return out;
}

} // namespace kestro
