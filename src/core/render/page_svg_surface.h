// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The screen's page as an SVG file, written without a toolkit: byte for byte the file
/// the Qt surface writes through QSvgGenerator, for the drawings whose every part it can write.
///
/// It keeps the state of a painter on an SVG generator: a new group of attributes begins at the
/// first thing drawn after the pen, brush, font or mapping was set; the drawing calls become the
/// generator's polylines, paths, circles, rectangles and text in whole device units.
/// Supported: solid and null pens and brushes, lines, polygons, rectangles, ellipses, and text in
/// printable ASCII on one line, in the text mapping. Anything else (arcs, text that is turned,
/// underlined, struck out or outside ASCII, a mapping that scales) marks the page as declined:
/// the caller then draws it with Qt.
#pragma once

#include "core/render/device_context_surface.h"

#include <string>
#include <string_view>

namespace kestro {

struct Document;
struct Settings;

class PageSvgSurface : public DeviceContextSurface {
  public:
    explicit PageSvgSurface(TextMetrics& metrics);

    Pen selectPen(const Pen& pen) override;
    Brush selectBrush(const Brush& brush) override;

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
    ClipBox clipBox() const override;

    int32_t charHeight() override;
    int32_t charAscent() override;
    int32_t textAdvance(std::string_view bytes) override;

    /// Whether something was drawn that this surface cannot write as Qt does.
    bool declined() const { return declined_; }
    /// The whole file, with `title` (UTF-8) as its title.
    std::string document(std::string_view title);

  private:
    /// The painter's pen: Qt's QPen as far as the generator writes it.
    struct PainterPen {
        bool none = false;
        Rgb color;
        double width = 1;
        bool cosmetic = false;
        enum class Cap : uint8_t { Flat, Square, Round } cap = Cap::Square;
        enum class Join : uint8_t { Bevel, Round } join = Join::Bevel;
        friend bool operator==(const PainterPen&, const PainterPen&) = default;
    };
    static PainterPen noPen();
    /// The pen text is drawn with: one unit wide in the text's colour.
    static PainterPen textPen(Rgb color);

    void usePen();
    void setPainterPen(const PainterPen& pen);
    void setPainterBrushColor(Rgb color);
    void setPainterBrushNone();
    void beginDrawing();
    void drawLine(Point a, Point b);
    void drawPolygon(std::span<const Point> device);
    bool innerBox(int32_t left, int32_t top, int32_t right, int32_t bottom, Point& a,
                  Point& b) const;
    static Point devicePixel(int32_t x, int32_t y);

    TextMetrics& metrics_;
    std::string body_;
    bool declined_ = false;
    bool dirty_ = true, grouped_ = false;

    // What the painter holds.
    PainterPen painterPen_;
    bool painterBrushNone_ = false;
    Rgb painterBrush_{255, 255, 255};
    Font painterFont_;
    bool painterHasPen_ = false;
};

/// The page as writeSvg writes it with the default options, without the document it carries;
/// empty when the page needs Qt. Text is measured by `metrics`.
std::string screenPageSvgText(const Document& doc, const Settings& settings, TextMetrics& metrics);

} // namespace kestro
