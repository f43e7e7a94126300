// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief A Surface that writes a clean SVG picture: vector shapes in the units of the viewport,
/// labels as text.
///
/// Supported:
///   [x] pens: solid and null, any width; a width-0 pen is one viewport unit wide
///   [x] brushes: solid and null
///   [x] lines from the current position (lines in a row with equal pens make one path), polylines,
///       polygons (even-odd fill), rectangles, ellipses, arcs in either direction
///   [x] text: one <text> per textOut; the pieces of one label (beginLabel to endLabel) become
///       one <text> with a <tspan> for each change of size, colour or place, sub- and
///       superscripts raised or lowered with baseline-shift; face, size, weight, italic,
///       underline, strike-out, colour; an opaque background as a rectangle behind the piece
///   [x] map modes text, isotropic, anisotropic with window and viewport origin and extent
///   [ ] dashed pens, hatched brushes, bitmaps, clipping, rotated text
///
/// Coordinates are mapped to the viewport and written as decimals: the picture's user units are
/// viewport units, so strokes and text scale with the picture. Text is measured by the
/// measuring surface given to the constructor, with this surface's font selected on it for the
/// duration of each question.
#pragma once

#include "core/render/device_context_surface.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

/// The frame of the picture, in viewport units.
struct SvgFrame {
    double left = 0, top = 0, width = 0, height = 0;
    double unitsPerInch = 100;     ///< sets the physical size (width and height in points)
    std::string_view title;        ///< UTF-8; no <title> when empty
    std::string_view metadata;     ///< XML put inside <metadata>; none when empty
    std::optional<Rgb> background; ///< a rectangle over the whole frame; none: transparent
};

class SvgSurface : public DeviceContextSurface {
  public:
    explicit SvgSurface(TextMetrics& metrics);

    void setMapMode(MapMode mode) override;
    void setWindowOrg(int32_t x, int32_t y) override;
    void setWindowExt(int32_t cx, int32_t cy) override;
    void setViewportOrg(int32_t x, int32_t y) override;
    void setViewportExt(int32_t cx, int32_t cy) override;

    void lineTo(int32_t x, int32_t y) override;
    void polyline(std::span<const Point> points) override;
    void polygon(std::span<const Point> points) override;
    void rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xs, int32_t ys,
             int32_t xe, int32_t ye) override;
    void textOut(int32_t x, int32_t y, std::string_view bytes) override;

    void beginLabel() override;
    void endLabel() override;
    void labelText(int32_t x, int32_t y, std::string_view bytes, TextShift shift) override;

    int32_t charHeight() override;
    int32_t charAscent() override;
    int32_t textAdvance(std::string_view bytes) override;

    /// The whole file: what was drawn so far inside the frame.
    std::string document(const SvgFrame& frame);

  private:
    struct Mapped {
        double x, y;
    };
    /// One piece of text with the state it was drawn in; positions in viewport units.
    struct Piece {
        double x, top, baseline, width, height;
        std::string utf8;
        Font font;
        double size; ///< font size in viewport units
        Rgb color;
        std::optional<Rgb> background;
        TextShift shift;
    };

    Mapped map(double x, double y) const;
    double scaleX() const;
    double scaleY() const;
    std::string strokeAttributes(const Pen& pen) const;
    std::string fillAttributes() const;
    void closePath();
    Piece piece(int32_t x, int32_t y, std::string_view bytes, TextShift shift);
    void writeText(std::span<const Piece> pieces);

    TextMetrics& metrics_;
    std::string body_;
    std::string path_; ///< lines drawn one after another with one pen, not yet written
    Pen pathPen_;      ///< their pen
    Point pathEnd_;    ///< where the last of them ends, in logical units
    bool labelOpen_ = false;
    std::vector<Piece> label_;
};

/// Text made safe for XML character data and attribute values: markup characters escaped,
/// characters XML does not allow left out.
std::string xmlEscaped(std::string_view utf8);

} // namespace kestro
