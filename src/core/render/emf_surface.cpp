// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/emf_surface.h"

#include "core/common/codepage.h"
#include "core/render/output_limits.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

namespace kestro {
namespace {

// Record types.
constexpr uint32_t EMR_HEADER = 1, EMR_POLYGON = 3, EMR_POLYLINE = 4, EMR_SETWINDOWEXTEX = 9,
                   EMR_SETWINDOWORGEX = 10, EMR_SETVIEWPORTEXTEX = 11, EMR_SETVIEWPORTORGEX = 12,
                   EMR_EOF = 14, EMR_SETMAPMODE = 17, EMR_SETBKMODE = 18, EMR_SETTEXTCOLOR = 24,
                   EMR_SETBKCOLOR = 25, EMR_MOVETOEX = 27, EMR_SELECTOBJECT = 37,
                   EMR_CREATEPEN = 38, EMR_CREATEBRUSHINDIRECT = 39, EMR_DELETEOBJECT = 40,
                   EMR_ELLIPSE = 42, EMR_RECTANGLE = 43, EMR_ARC = 45, EMR_LINETO = 54,
                   EMR_SETARCDIRECTION = 57, EMR_COMMENT = 70, EMR_EXTCREATEFONTINDIRECTW = 82,
                   EMR_EXTTEXTOUTW = 84, EMR_POLYGON16 = 86, EMR_POLYLINE16 = 87;

// This bit in the operand of EMR_SELECTOBJECT marks a stock object number rather than a slot of
// the object table.
constexpr uint32_t stockObject = 0x80000000;
constexpr uint32_t WHITE_BRUSH = 0, BLACK_BRUSH = 4, NULL_BRUSH = 5, BLACK_PEN = 7, NULL_PEN = 8;
constexpr uint32_t PS_SOLID = 0, PS_NULL = 5, BS_SOLID = 0, BS_NULL = 1;
constexpr uint32_t MM_TEXT = 1, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8;
constexpr uint32_t GM_COMPATIBLE = 1;

// fileBytes writes exactly this many bytes ahead of the description, so the value also serves as
// the description's offset. A field added to the header must be counted here.
constexpr uint32_t headerSize = 108; // with the pixel format and micrometre extensions
using namespace std::string_view_literals;
// The sv suffix takes the length from the literal, so both nulls count: 11 units, 22 bytes, padded
// to 24 in the file. A view built from a bare pointer would end at the first null.
constexpr std::u16string_view description = u"Kestrobel\0\0"sv; // the application, no title
// Offsets inside the record count from its start, so this is also where the string begins.
constexpr uint32_t textHeaderSize = 76;                         // EMR_EXTTEXTOUTW up to its string

// Low byte first whatever the byte order of the host: 0x464D4520 comes out as 20 45 4D 46, the
// text " EMF".
void put32(std::string& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>(v >> shift));
}

void put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v));
    out.push_back(static_cast<char>(v >> 8));
}

// The outer modulo adds nothing when the size is already a multiple of 4. It looks at the whole
// buffer, which aligns a single record because each record starts on such a multiple.
void padTo4(std::string& out) {
    out.append((4 - out.size() % 4) % 4, '\0');
}

uint32_t u(int32_t v) {
    return static_cast<uint32_t>(v);
}

// The recorded pen and the bounds in pixels() both take their width from here, so that they agree.
int32_t heldPenWidth(int32_t width) {
    return std::clamp(width, 0, maxOutputCoordinate);
}

// Red goes in the low byte, as in a COLORREF: r 255, g 128, b 0 gives 0x000080FF.
uint32_t colorRef(Rgb c) {
    return c.r | c.g << 8 | c.b << 16;
}

// Clamped while still a double, since converting an out-of-range double to an integer is
// undefined.
int32_t clampToInt(double v) {
    return static_cast<int32_t>(std::clamp(v, double(std::numeric_limits<int32_t>::min()),
                                           double(std::numeric_limits<int32_t>::max())));
}

// A single point outside the 16-bit range makes poly write the whole shape with 32-bit points.
bool fits16(Point p) {
    constexpr int32_t lo = std::numeric_limits<int16_t>::min();
    constexpr int32_t hi = std::numeric_limits<int16_t>::max();
    return p.x >= lo && p.x <= hi && p.y >= lo && p.y <= hi;
}

} // namespace

EmfSurface::Extent EmfSurface::Extent::spanning(double x0, double y0, double x1, double y1) {
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

EmfSurface::EmfSurface(Surface& metrics) : metrics_(metrics) {}

void EmfSurface::record(uint32_t type, std::initializer_list<uint32_t> fields) {
    const size_t start = beginRecord(type);
    for (uint32_t field : fields)
        put32(records_, field);
    endRecord(start);
}

// Returns an offset, not a pointer, because records_ may move as it grows. Each call needs its
// endRecord before another record begins.
size_t EmfSurface::beginRecord(uint32_t type) {
    const size_t start = records_.size();
    put32(records_, type);
    put32(records_, 0); // size, set by endRecord
    return start;
}

// Pads first so that the size includes the padding, then patches it in after the type. A comment
// of 5 bytes takes 8 + 4 + 5 = 17 bytes and is recorded as 20.
void EmfSurface::endRecord(size_t start) {
    padTo4(records_);
    const auto size = static_cast<uint32_t>(records_.size() - start);
    for (int i = 0; i < 4; ++i)
        records_[start + 4 + i] = static_cast<char>(size >> (8 * i));
    ++recordCount_;
}

// Gives the lowest free slot from 1 on, or a new one at the end. slotUsed_ never shrinks, so its
// size is the largest table needed so far, which fileBytes puts in the header.
uint32_t EmfSurface::acquireHandle() {
    const auto free = std::find(slotUsed_.begin() + 1, slotUsed_.end(), false);
    // Worked out before push_back, which may invalidate the iterator. With no free slot it equals
    // the old size, the index the new slot gets.
    const auto handle = static_cast<uint32_t>(free - slotUsed_.begin());
    if (free == slotUsed_.end())
        slotUsed_.push_back(true);
    else
        *free = true;
    return handle;
}

/// Selects `object` in place of the object of `handleInUse`, which is deleted when it was created
/// here; `handleInUse` then names the new object (0 for a stock one).
void EmfSurface::selectObject(uint32_t object, uint32_t& handleInUse) {
    // The new object is selected before the old one is deleted, since GDI does not delete an
    // object still selected. The old one therefore holds its slot while the new one is created:
    // successive created pens, with nothing else taking slots, get 1, 2, 1, 2.
    record(EMR_SELECTOBJECT, {object});
    if (handleInUse != 0) {
        record(EMR_DELETEOBJECT, {handleInUse});
        slotUsed_[handleInUse] = false;
    }
    // Zero keeps the next call from deleting a stock object, which has no slot.
    handleInUse = (object & stockObject) != 0 ? 0 : object;
}

Pen EmfSurface::selectPen(const Pen& pen) {
    const bool null = pen.style == Pen::Style::Null;
    uint32_t object;
    // A stock pen is named by its style alone; its width and colour are not recorded.
    if (pen.stock) {
        object = stockObject | (null ? NULL_PEN : BLACK_PEN);
    } else {
        object = acquireHandle();
        // The width of a LOGPEN is a point of which GDI reads just x, hence the 0 after it.
        record(EMR_CREATEPEN, {object, null ? PS_NULL : PS_SOLID, u(heldPenWidth(pen.width)), 0,
                               colorRef(pen.color)});
    }
    selectObject(object, penHandle_);
    return DeviceContextSurface::selectPen(pen);
}

Brush EmfSurface::selectBrush(const Brush& brush) {
    const bool null = brush.style == Brush::Style::Null;
    uint32_t object;
    // Null wins over colour, and any stock colour other than white becomes the black brush.
    if (brush.stock) {
        const bool white = brush.color == Rgb{255, 255, 255};
        object = stockObject | (null ? NULL_BRUSH : white ? WHITE_BRUSH : BLACK_BRUSH);
    } else {
        object = acquireHandle();
        record(EMR_CREATEBRUSHINDIRECT,
               {object, null ? BS_NULL : BS_SOLID, colorRef(brush.color), 0});
    }
    selectObject(object, brushHandle_);
    return DeviceContextSurface::selectBrush(brush);
}

Font EmfSurface::selectFont(const Font& font) {
    // The base class goes first because recordFont reads the new font back through font().
    Font previous = DeviceContextSurface::selectFont(font);
    recordFont();
    return previous;
}

/// Creates the selected font as a LOGFONTW the first time, then selects it; the face is in the code
/// page of its charset.
void EmfSurface::recordFont() {
    // Set on both paths below, so textOut does not record the font a second time.
    fontRecorded_ = true;
    // A font's handle stays good for the rest of the picture: selectObject frees the slots of pens
    // and brushes, but nothing frees a font's.
    if (const auto known = fonts_.find(font()); known != fonts_.end()) {
        record(EMR_SELECTOBJECT, {known->second});
        return;
    }
    const uint32_t handle = acquireHandle();
    fonts_.emplace(font(), handle);
    const size_t start = beginRecord(EMR_EXTCREATEFONTINDIRECTW);
    put32(records_, handle);
    // A negative LOGFONT height asks for the height of the characters, a positive one for that of
    // the cell with its internal leading.
    put32(records_, u(-heldFontHeight(font().height)));
    put32(records_, 0); // width: the font's own
    put32(records_, u(font().escapement));
    put32(records_, u(font().escapement)); // orientation: the characters turn with the line
    put32(records_, u(font().weight));
    records_.push_back(font().italic ? 1 : 0);
    records_.push_back(font().underline ? 1 : 0);
    records_.push_back(font().strikeout ? 1 : 0);
    records_.push_back(static_cast<char>(font().charset));
    put32(records_, 0); // output and clip precision, quality, pitch and family: defaults
    constexpr size_t faceUnits = 32;
    const CodePage page = codePageForCharset(font().charset);
    // One unit is left for the closing null, so a face of 40 bytes loses its last 9. The loop
    // fills the rest with zeros, as the field has a fixed 32 units.
    const size_t faceLength = std::min(font().face.size(), faceUnits - 1);
    for (size_t i = 0; i < faceUnits; ++i) {
        const bool inFace = i < faceLength;
        put16(records_,
              inFace ? static_cast<uint16_t>(decodeByte(page, static_cast<uint8_t>(font().face[i])))
                     : 0);
    }
    endRecord(start);
    record(EMR_SELECTOBJECT, {handle});
}

// The count is the length of the data without padding, so a reader gets back exactly these bytes.
// Bounds are untouched.
void EmfSurface::comment(std::string_view data) {
    const size_t start = beginRecord(EMR_COMMENT);
    put32(records_, static_cast<uint32_t>(data.size()));
    records_ += data;
    endRecord(start);
}

std::optional<Box> EmfSurface::drawnPixels() const {
    // Keeps the initial 0, 0, -1, -1 from being taken for a drawn area.
    if (!drawn_) return std::nullopt;
    return Box{bounds_.left, bounds_.top, bounds_.right, bounds_.bottom};
}

Rgb EmfSurface::setTextColor(Rgb color) {
    record(EMR_SETTEXTCOLOR, {colorRef(color)});
    return DeviceContextSurface::setTextColor(color);
}

Rgb EmfSurface::setBkColor(Rgb color) {
    record(EMR_SETBKCOLOR, {colorRef(color)});
    return DeviceContextSurface::setBkColor(color);
}

BkMode EmfSurface::setBkMode(BkMode mode) {
    record(EMR_SETBKMODE, {mode == BkMode::Transparent ? 1u : 2u});
    return DeviceContextSurface::setBkMode(mode);
}

ArcDirection EmfSurface::setArcDirection(ArcDirection direction) {
    record(EMR_SETARCDIRECTION, {direction == ArcDirection::CounterClockwise ? 1u : 2u});
    return DeviceContextSurface::setArcDirection(direction);
}

// Like the origin and extent setters below, this both records the change and forwards it. The
// player maps by the records while pixels() maps through the base class, so a change given to one
// alone would make the bounds disagree with the picture.
void EmfSurface::setMapMode(MapMode mode) {
    record(EMR_SETMAPMODE, {mode == MapMode::Text        ? MM_TEXT
                            : mode == MapMode::Isotropic ? MM_ISOTROPIC
                                                         : MM_ANISOTROPIC});
    DeviceContextSurface::setMapMode(mode);
}

void EmfSurface::setWindowOrg(int32_t x, int32_t y) {
    record(EMR_SETWINDOWORGEX, {u(x), u(y)});
    DeviceContextSurface::setWindowOrg(x, y);
}

void EmfSurface::setWindowExt(int32_t cx, int32_t cy) {
    record(EMR_SETWINDOWEXTEX, {u(cx), u(cy)});
    DeviceContextSurface::setWindowExt(cx, cy);
}

void EmfSurface::setViewportOrg(int32_t x, int32_t y) {
    record(EMR_SETVIEWPORTORGEX, {u(x), u(y)});
    DeviceContextSurface::setViewportOrg(x, y);
}

void EmfSurface::setViewportExt(int32_t cx, int32_t cy) {
    record(EMR_SETVIEWPORTEXTEX, {u(cx), u(cy)});
    DeviceContextSurface::setViewportExt(cx, cy);
}

// Maps a logical extent to the inclusive device pixels it covers, under the mapping and pen in
// force at the call.
EmfSurface::IntBox EmfSurface::pixels(const Extent& e, bool exclusive, bool outlined) const {
    const double sx = scale().first;
    const auto [left, top] = toDevice(e.left, e.top);
    const auto [right, bottom] = toDevice(e.right, e.bottom);
    double x0 = std::round(left), x1 = std::round(right);
    double y0 = std::round(top), y1 = std::round(bottom);
    // An extent of negative sign flips an axis, so the edges are ordered again after mapping.
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    // Done after the swap so that the right and bottom edges as seen on the device are the ones
    // dropped: 10 to 20 becomes 10 to 19. The max keeps an empty span of 10 to 10 from turning
    // inside out.
    if (exclusive) {
        x1 = std::max(x0, x1 - 1);
        y1 = std::max(y0, y1 - 1);
    }
    if (outlined) {
        // A pen of w pixels reaches w/2 pixels beyond the geometry; width 0 is one pixel.
        const int32_t width = pen().stock ? 0 : heldPenWidth(pen().width);
        // A width of 30 at 0.1 pixel per unit is 3 pixels and grows each side by 1. Width 0 counts
        // as 1 pixel and grows by 0. The horizontal scale serves both directions.
        const double grow = std::floor(std::max(1.0, std::round(width * std::abs(sx))) / 2);
        x0 -= grow;
        y0 -= grow;
        x1 += grow;
        y1 += grow;
    }
    return {clampToInt(x0), clampToInt(y0), clampToInt(x1), clampToInt(y1)};
}

// Kept in device pixels, so a later change of mapping leaves the box where it is on the device.
void EmfSurface::setPictureBox(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const auto [x0, y0] = toDevice(left, top);
    const auto [x1, y1] = toDevice(right, bottom);
    pictureBox_ = Extent::spanning(x0, y0, x1, y1);
    pictureBoxSet_ = true;
}

// One device pixel more on each side for the thinnest pen.
ClipBox EmfSurface::clipBox() const {
    if (!pictureBoxSet_) return ClipBox::unbounded();
    const auto [sx, sy] = scale();
    const Point window = windowOrg(), viewport = viewportOrg();
    // Inverts the mapping: take off the viewport origin, divide by the scale, add the window
    // origin. With both origins 0 and a scale of 0.1, device 0 to 100 becomes logical -10 to 1010.
    // spanning puts the corners in order when a scale is negative.
    const Extent logical = Extent::spanning((pictureBox_.left - 1 - viewport.x) / sx + window.x,
                                            (pictureBox_.top - 1 - viewport.y) / sy + window.y,
                                            (pictureBox_.right + 1 - viewport.x) / sx + window.x,
                                            (pictureBox_.bottom + 1 - viewport.y) / sy + window.y);
    return {logical.left, logical.top, logical.right, logical.bottom};
}

void EmfSurface::addBounds(const IntBox& box) {
    // The first box replaces the bounds instead of joining them; otherwise the initial 0, 0 would
    // stretch a first box at 50 to 60 back to the origin.
    if (!drawn_) {
        bounds_ = box;
        drawn_ = true;
        return;
    }
    bounds_.left = std::min(bounds_.left, box.left);
    bounds_.top = std::min(bounds_.top, box.top);
    bounds_.right = std::max(bounds_.right, box.right);
    bounds_.bottom = std::max(bounds_.bottom, box.bottom);
}

// Draws nothing, so the bounds stay. The base class gets the held values, so position() matches
// what was recorded.
void EmfSurface::moveTo(int32_t x, int32_t y) {
    x = heldCoordinate(x);
    y = heldCoordinate(y);
    record(EMR_MOVETOEX, {u(x), u(y)});
    DeviceContextSurface::moveTo(x, y);
}

void EmfSurface::lineTo(int32_t x, int32_t y) {
    x = heldCoordinate(x);
    y = heldCoordinate(y);
    record(EMR_LINETO, {u(x), u(y)});
    if (pen().style != Pen::Style::Null) {
        // Must come before setPosition, because position() is still the start of the line here.
        addBounds(pixels(Extent::spanning(position().x, position().y, x, y), false, true));
    }
    // The position moves on under a null pen too, since the line is recorded either way.
    setPosition({x, y});
}

void EmfSurface::poly(uint32_t type16, uint32_t type32, std::span<const Point> given, bool filled) {
    // Drops the whole call: no record and no change to the bounds.
    if (given.size() < 2) return; // GDI refuses these
    std::vector<Point> points(given.begin(), given.end());
    for (Point& p : points)
        p = {heldCoordinate(p.x), heldCoordinate(p.y)};
    Extent e{double(points[0].x), double(points[0].y), double(points[0].x), double(points[0].y)};
    for (const Point& p : points) {
        e.left = std::min(e.left, double(p.x));
        e.top = std::min(e.top, double(p.y));
        e.right = std::max(e.right, double(p.x));
        e.bottom = std::max(e.bottom, double(p.y));
    }
    const bool outlined = pen().style != Pen::Style::Null;
    // Needed even when nothing shows, as the record carries its own bounds.
    const IntBox box = pixels(e, false, outlined);
    // Tested on the held points, the ones written below.
    const bool small = std::all_of(points.begin(), points.end(), fits16);
    const size_t start = beginRecord(small ? type16 : type32);
    for (int32_t v : {box.left, box.top, box.right, box.bottom})
        put32(records_, u(v));
    put32(records_, static_cast<uint32_t>(points.size()));
    for (const Point& p : points) {
        if (small) {
            put16(records_, static_cast<uint16_t>(p.x));
            put16(records_, static_cast<uint16_t>(p.y));
        } else {
            put32(records_, u(p.x));
            put32(records_, u(p.y));
        }
    }
    endRecord(start);
    // A polygon under a null pen still counts through its brush, whereas a polyline has no
    // interior and counts by its pen alone.
    if (outlined || (filled && brush().style != Brush::Style::Null)) addBounds(box);
}

void EmfSurface::polyline(std::span<const Point> points) {
    poly(EMR_POLYLINE16, EMR_POLYLINE, points, false);
}

void EmfSurface::polygon(std::span<const Point> points) {
    poly(EMR_POLYGON16, EMR_POLYGON, points, true);
}

/// A rectangle or an ellipse: outlined by the pen, filled by the brush.
void EmfSurface::box(uint32_t type, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    left = heldCoordinate(left);
    top = heldCoordinate(top);
    right = heldCoordinate(right);
    bottom = heldCoordinate(bottom);
    record(type, {u(left), u(top), u(right), u(bottom)});
    const bool outlined = pen().style != Pen::Style::Null;
    // With a null pen and a null brush the shape is recorded but leaves the bounds as they were.
    if (outlined || brush().style != Brush::Style::Null)
        addBounds(pixels(Extent::spanning(left, top, right, bottom), true, outlined));
}

void EmfSurface::rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    box(EMR_RECTANGLE, left, top, right, bottom);
}

void EmfSurface::ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    box(EMR_ELLIPSE, left, top, right, bottom);
}

// Finds the extent of the arc itself, often smaller than its ellipse's box. start and end give the
// directions of two radials and need not lie on the ellipse.
EmfSurface::Extent EmfSurface::arcExtent(const Extent& box, Point start, Point end,
                                         ArcDirection direction) {
    const double cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    const double rx = (box.right - box.left) / 2, ry = (box.bottom - box.top) / 2;
    // A flat box has no angles to work with, and the divisions by rx and ry below would fail.
    if (rx <= 0 || ry <= 0) return box;
    // Angles on the ellipse drawn as a circle, counter-clockwise as seen with y downward.
    const auto angle = [&](Point p) { return std::atan2((cy - p.y) / ry, (p.x - cx) / rx); };
    double from = angle(start), to = angle(end);
    // Clockwise from start to end covers the same curve as counter-clockwise from end to start, so
    // the rest handles one direction.
    if (direction == ArcDirection::Clockwise) std::swap(from, to);
    constexpr double quarter = std::numbers::pi / 2;
    double sweep = to - from;
    // Brings the sweep above zero: from 90 to 0 degrees gives -90, which becomes 270.
    while (sweep <= 0)
        sweep += 4 * quarter; // equal radials draw the whole ellipse
    const auto at = [&](double t) {
        const double x = cx + rx * std::cos(t), y = cy - ry * std::sin(t);
        return Extent{x, y, x, y};
    };
    Extent e = at(from);
    const auto include = [&](double t) {
        const Extent p = at(t);
        e = {std::min(e.left, p.left), std::min(e.top, p.top), std::max(e.right, p.right),
             std::max(e.bottom, p.bottom)};
    };
    include(from + sweep);
    // Between its ends an arc can reach an extreme only at a multiple of 90 degrees. An arc from
    // 45 to 135 degrees passes 90, so its top is cy - ry, while its sides come from the two ends.
    for (double t = std::ceil(from / quarter) * quarter; t < from + sweep; t += quarter)
        include(t);
    return e;
}

void EmfSurface::arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xs,
                     int32_t ys, int32_t xe, int32_t ye) {
    // Changes the parameters in place, so the record and the bounds use the same held values.
    for (int32_t* v : {&left, &top, &right, &bottom, &xs, &ys, &xe, &ye})
        *v = heldCoordinate(*v);
    record(EMR_ARC, {u(left), u(top), u(right), u(bottom), u(xs), u(ys), u(xe), u(ye)});
    // The record is already made; an arc has no fill, so under a null pen it adds nothing to the
    // bounds.
    if (pen().style == Pen::Style::Null) return;
    const Extent box = Extent::spanning(left, top, right, bottom);
    addBounds(pixels(arcExtent(box, {xs, ys}, {xe, ye}, arcDirection()), true, true));
}

void EmfSurface::textOut(int32_t x, int32_t y, std::string_view bytes) {
    if (bytes.empty()) return;
    x = heldCoordinate(x);
    y = heldCoordinate(y);
    // Covers a caller that never selected a font. It must precede beginRecord below, because
    // records cannot nest.
    if (!fontRecorded_) recordFont();

    // Each character advances by what it adds to the measured prefix, so the advances sum to
    // textAdvance and the glyphs sit where the measuring surface would put them.
    std::vector<int32_t> dx;
    int32_t advance = 0, height = 0;
    {
        const SelectedFont selected(metrics_, font());
        // Prefix widths of 6, 13 and 19 give advances of 6, 7 and 6.
        for (size_t i = 1; i <= bytes.size(); ++i) {
            const int32_t prefix = metrics_.textAdvance(bytes.substr(0, i));
            dx.push_back(prefix - advance);
            advance = prefix;
        }
        height = metrics_.charHeight();
    }

    // The sums are made in double so that they cannot overflow. The pen plays no part in text,
    // hence no outline.
    const IntBox box =
        pixels(Extent::spanning(x, y, double(x) + advance, double(y) + height), true, false);
    const auto [sx, sy] = scale();
    const auto count = static_cast<uint32_t>(bytes.size());
    // Two bytes for each character, rounded up to a multiple of 4: 3 characters take 6 bytes,
    // stored as 8, so the advances start at 76 + 8 = 84.
    const uint32_t stringBytes = (2 * count + 3) / 4 * 4;

    const size_t start = beginRecord(EMR_EXTTEXTOUTW);
    for (int32_t v : {box.left, box.top, box.right, box.bottom})
        put32(records_, u(v));
    put32(records_, GM_COMPATIBLE);
    // Logical units to 0.01 mm on the reference device.
    put32(records_, std::bit_cast<uint32_t>(static_cast<float>(
                        std::abs(sx) * 100 * emfDeviceMillimetersX / emfDevicePixelsX)));
    // At 0.1 pixel per unit this is 0.1 * 100 * 381 / 1440, about 2.646, and the horizontal value
    // is the same because both axes have 96 dpi.
    put32(records_, std::bit_cast<uint32_t>(static_cast<float>(
                        std::abs(sy) * 100 * emfDeviceMillimetersY / emfDevicePixelsY)));
    put32(records_, u(x));
    put32(records_, u(y));
    put32(records_, count);
    put32(records_, textHeaderSize);
    put32(records_, 0); // no options: the rectangle below neither clips nor fills
    for (int32_t v : {0, 0, -1, -1})
        put32(records_, u(v));
    put32(records_, textHeaderSize + stringBytes);
    const CodePage page = codePageForCharset(font().charset);
    // Each byte becomes one UTF-16 unit, so count holds for the bytes, the units and the advances
    // alike.
    for (char c : bytes)
        put16(records_, static_cast<uint16_t>(displayChar(page, static_cast<uint8_t>(c))));
    // Brings the record to the offset promised above for the advances, as the record and its fixed
    // part both end on multiples of 4.
    padTo4(records_);
    for (int32_t d : dx)
        put32(records_, u(d));
    endRecord(start);
    addBounds(box);
}

// This and the next two put their question to the measuring surface and record nothing, so
// measuring leaves the file unchanged.
int32_t EmfSurface::charHeight() {
    const SelectedFont selected(metrics_, font());
    return metrics_.charHeight();
}

int32_t EmfSurface::charAscent() {
    const SelectedFont selected(metrics_, font());
    return metrics_.charAscent();
}

int32_t EmfSurface::textAdvance(std::string_view bytes) {
    const SelectedFont selected(metrics_, font());
    return metrics_.textAdvance(bytes);
}

// Builds the header afresh around the records at each call, since the sizes, counts and bounds in
// it are known only from what has been recorded.
std::string EmfSurface::fileBytes() const {
    const auto descriptionSize = static_cast<uint32_t>((2 * description.size() + 3) / 4 * 4);
    const uint32_t headerRecordSize = headerSize + descriptionSize;
    constexpr uint32_t eofSize = 20;
    // The description makes the header record 108 + 24 = 132 bytes, so a picture without records
    // takes 132 + 20 = 152.
    const auto total = static_cast<uint32_t>(headerRecordSize + records_.size() + eofSize);

    // The frame covers the bounds' pixels, 100 * mm / pixels hundredths of a millimetre each.
    const double kx = 100.0 * emfDeviceMillimetersX / emfDevicePixelsX;
    const double ky = 100.0 * emfDeviceMillimetersY / emfDevicePixelsY;
    // One pixel is added before scaling and one unit taken off after, because both boxes are
    // inclusive. Pixels 0 to 9 end at round(10 * 26.458) - 1 = 264. With nothing drawn the empty
    // bounds serve as the frame.
    const IntBox frame = drawn_ ? IntBox{clampToInt(std::round(bounds_.left * kx)),
                                         clampToInt(std::round(bounds_.top * ky)),
                                         clampToInt(std::round((bounds_.right + 1.0) * kx) - 1.0),
                                         clampToInt(std::round((bounds_.bottom + 1.0) * ky) - 1.0)}
                                : bounds_;

    std::string out;
    out.reserve(total);
    put32(out, EMR_HEADER);
    put32(out, headerRecordSize);
    for (int32_t v : {bounds_.left, bounds_.top, bounds_.right, bounds_.bottom})
        put32(out, u(v));
    for (int32_t v : {frame.left, frame.top, frame.right, frame.bottom})
        put32(out, u(v));
    put32(out, 0x464D4520); // " EMF"
    put32(out, 0x10000);    // version
    put32(out, total);
    put32(out, recordCount_ + 2); // with the header and the end-of-file record
    // Counts slot 0 and slots since freed: a picture that used slots 1 and 2 writes 3.
    put16(out, static_cast<uint16_t>(slotUsed_.size()));
    put16(out, 0);
    put32(out, static_cast<uint32_t>(description.size()));
    put32(out, headerSize);
    put32(out, 0); // palette entries
    put32(out, emfDevicePixelsX);
    put32(out, emfDevicePixelsY);
    put32(out, emfDeviceMillimetersX);
    put32(out, emfDeviceMillimetersY);
    put32(out, 0); // no pixel format
    put32(out, 0);
    put32(out, 0); // no OpenGL
    put32(out, emfDeviceMillimetersX * 1000);
    put32(out, emfDeviceMillimetersY * 1000);
    for (char16_t c : description)
        put16(out, c);
    // Takes 108 + 22 = 130 bytes to the 132 given as the record's size.
    padTo4(out);

    // Can be copied as it is, since the offsets inside the records count from each record's own
    // start.
    out += records_;

    put32(out, EMR_EOF);
    put32(out, eofSize);
    put32(out, 0);       // no palette entries
    put32(out, 16);      // where they would start
    put32(out, eofSize); // this record's size, repeated at its end
    return out;
}

} // namespace kestro
