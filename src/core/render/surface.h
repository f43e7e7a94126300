// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The one drawing interface, with the conventions of a GDI device context.
///
/// Coordinates are integers in logical units (callers truncate toward zero). The surface holds a
/// current position, one selected pen, brush and font, the text and background colours, the
/// background mode, the arc direction and the mapping from logical to device units. `select*`
/// returns the object it replaces so the caller can select it back, as GDI code does.
/// Label text is bytes in the Windows code page of the selected font's charset.
#pragma once

#include "core/common/geometry.h"
#include "core/common/rgb.h"
#include "core/common/text_metrics.h"

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

namespace kestro {

/// A pen. Width 0 draws one device pixel whatever the mapping. Stock pens are the system's
/// shared objects (a metafile refers to them by number instead of creating them).
struct Pen {
    enum class Style : uint8_t { Solid, Null };
    Style style = Style::Solid;
    int32_t width = 0;
    Rgb color;
    bool stock = false;

    static Pen solid(int32_t width, Rgb color) { return {Style::Solid, width, color, false}; }
    static Pen stockNull() { return {Style::Null, 0, {}, true}; }
    static Pen stockBlack() { return {Style::Solid, 0, {}, true}; }
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
    enum class Style : uint8_t { Solid, Null };
    Style style = Style::Solid;
    Rgb color;
    bool stock = false;

    static Brush solid(Rgb color) { return {Style::Solid, color, false}; }
    static Brush stockNull() { return {Style::Null, {}, true}; }
    static Brush stockBlack() { return {Style::Solid, {0, 0, 0}, true}; }
    static Brush stockWhite() { return {Style::Solid, {255, 255, 255}, true}; }
    friend bool operator==(const Brush&, const Brush&) = default;
};

/// A box in logical units, edges included.
struct ClipBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    static ClipBox unbounded() {
        constexpr double inf = std::numeric_limits<double>::infinity();
        return {-inf, -inf, inf, inf};
    }
    friend bool operator==(const ClipBox&, const ClipBox&) = default;
};

enum class BkMode : uint8_t { Transparent, Opaque };
enum class MapMode : uint8_t { Text, Isotropic, Anisotropic };
enum class ArcDirection : uint8_t { CounterClockwise, Clockwise };
/// Where a piece of label text sits on the label's line.
enum class TextShift : uint8_t { None, Subscript, Superscript };

class Surface : public TextMetrics {
  public:
    virtual Pen selectPen(const Pen& pen) = 0;
    virtual Brush selectBrush(const Brush& brush) = 0;
    virtual Rgb setTextColor(Rgb color) = 0;
    virtual Rgb setBkColor(Rgb color) = 0;
    virtual BkMode setBkMode(BkMode mode) = 0;
    virtual ArcDirection setArcDirection(ArcDirection direction) = 0;

    virtual void setMapMode(MapMode mode) = 0;
    virtual void setWindowOrg(int32_t x, int32_t y) = 0;
    virtual void setWindowExt(int32_t cx, int32_t cy) = 0;
    virtual void setViewportOrg(int32_t x, int32_t y) = 0;
    virtual void setViewportExt(int32_t cx, int32_t cy) = 0;

    virtual void moveTo(int32_t x, int32_t y) = 0;
    /// Draws from the current position to (x, y), which becomes the current position; the end
    /// pixel itself is not drawn.
    virtual void lineTo(int32_t x, int32_t y) = 0;
    virtual void polyline(std::span<const Point> points) = 0;
    /// Filled with the brush and outlined with the pen.
    virtual void polygon(std::span<const Point> points) = 0;
    /// Boxes exclude their right and bottom edges.
    virtual void rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    virtual void ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    /// Arc of the ellipse in the box, from where the radial through (xs, ys) meets it to where
    /// the radial through (xe, ye) does, in the current arc direction.
    virtual void arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xs,
                     int32_t ys, int32_t xe, int32_t ye) = 0;
    /// Text with its top-left corner at (x, y) in the selected font.
    virtual void textOut(int32_t x, int32_t y, std::string_view bytes) = 0;

    /// The box, in the logical units of the mapping in force, outside of which nothing drawn can
    /// be seen (GetClipBox's box, widened by the thinnest line the surface draws; callers add the
    /// widths of their own pens). Unbounded unless the surface says otherwise.
    virtual ClipBox clipBox() const { return ClipBox::unbounded(); }
    /// The pieces of one label are drawn between beginLabel and endLabel. A backend that keeps
    /// text as text (SVG) joins them into one run; the others draw each piece as textOut does.
    virtual void beginLabel() {}
    virtual void endLabel() {}
    virtual void labelText(int32_t x, int32_t y, std::string_view bytes, TextShift shift) {
        (void)shift;
        textOut(x, y, bytes);
    }
};

} // namespace kestro
