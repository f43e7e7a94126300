// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The Surface on QPainter: screen and PNG (QImage), SVG, PDF and the printer.
///
/// What this backend supports:
/// - pens: solid and null (the interface has no dashes); width 0 is one pixel on pixel devices
///   (a pixel of the device's own ratio on high-density images: that many device pixels) and
///   1/96 inch on paper and vector devices (PDF, SVG, printer), never a hairline; no pen is
///   drawn thinner than that. Thin pens have flat ends and, aliased on pixel devices of ratio 1,
///   leave out the end pixel of each line; wider pens are in logical units with round ends and
///   joins. Antialiased on pixel devices, and on high-density images, lines of an odd number of
///   pixels run through pixel centres, so that level and upright lines stay sharp, and a box's
///   outline lies inside it whatever its width, as a one-pixel outline does.
/// - brushes: solid and null; stock objects are drawn as their values say.
/// - shapes: lines from the current position, polylines, polygons (alternate fill), rectangles
///   and ellipses with exclusive right and bottom edges, arcs in either direction.
/// - text: top-left reference, face, character height, weight, italic, underline, strike-out;
///   bytes decoded from the charset's code page (1252, 1251, 1253), control characters shown as
///   U+FFFD; opaque mode fills the text cell. Faces missing on the system fall back to Qt's font
///   matching; Arial, Arial Narrow, Times New Roman and Courier New try their metric-compatible
///   Liberation faces first. Each font is made once per surface with its metrics and the advance of
///   each byte; on pixel devices a byte drawn alone is shaped once and drawn from its glyphs after
///   that.
/// - numbers held to the ranges of core/render/output_limits.h: device coordinates, pen widths
///   and character heights (from 1).
/// - clip box: the device's area, in logical units.
/// - map modes: text, isotropic (square device pixels assumed) and anisotropic, on the painter's
///   world transform. Arc directions are as seen in logical space.
/// - aliased on every device unless antialiasing is asked for; it changes no geometry.
#pragma once

#include "core/render/device_context_surface.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QTransform>

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>

namespace kestro {

class QPainterSurface : public DeviceContextSurface {
  public:
    enum class Rendering { Aliased, Antialiased };

    /// Paints on `device` from construction to destruction (SVG and PDF files are complete when
    /// the surface is gone). It starts as a fresh device context does: black one-pixel pen, white
    /// brush, Arial 12, black text on an opaque white background, counter-clockwise arcs, the
    /// text map mode.
    explicit QPainterSurface(QPaintDevice* device, Rendering rendering = Rendering::Aliased);
    ~QPainterSurface() override;
    QPainterSurface(const QPainterSurface&) = delete;
    QPainterSurface& operator=(const QPainterSurface&) = delete;

    /// False when the device could not be opened for painting (e.g. an unwritable PDF file).
    bool isActive() const { return painter_.isActive(); }

    Pen selectPen(const Pen& pen) override;
    Brush selectBrush(const Brush& brush) override;
    Font selectFont(const Font& font) override;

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

    /// The device, widened by the thinnest pen and a pixel for rounding.
    ClipBox clipBox() const override;

    int32_t charHeight() override;
    int32_t charAscent() override;
    int32_t textAdvance(std::string_view bytes) override;

  private:
    /// The pen changed or the mapping did: the painter's pen is made again when next needed.
    void penChanged();
    /// Gives the painter the selected pen.
    void usePen();
    void applyMapping();
    void fixIsotropic();
    /// Where `p` maps, held to the range every output can hold.
    QPointF devicePoint(QPoint p) const;
    /// The device pixel nearest to where `p` maps, and the logical point that maps onto it.
    QPointF devicePixel(QPoint p) const;
    QPointF snapped(QPoint p) const;
    /// The logical point from which the selected pen strokes through the pixel `device`.
    QPointF stroked(QPointF device) const;
    /// Unsmoothed on a device whose coordinates are its pixels: drawn as GDI draws.
    bool exactPixels() const;
    /// A box with its right and bottom device pixels taken off, normalised; empty boxes give
    /// nothing.
    std::optional<QRectF> innerBox(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
    /// Each pair of neighbours as one line that leaves out its end pixel.
    void strokeSegments(std::span<const QPoint> points);
    QString decode(std::string_view bytes) const;

    /// A font as Qt draws and measures it, made once per surface.
    struct FontEntry {
        QFont font;
        QFontMetrics metrics;
        int32_t height;
        std::array<int32_t, 256> advances; ///< of each byte alone, -1 until measured
        /// Each byte alone as Qt shapes it, baseline at 0, once it has been drawn.
        std::array<std::optional<QList<QGlyphRun>>, 256> glyphs;
    };
    struct FontHash {
        size_t operator()(const Font& font) const;
    };
    FontEntry& entryFor(const Font& font);
    /// The selected font, set on the painter when text is drawn.
    const FontEntry& paintedFont();
    const QList<QGlyphRun>& glyphsOf(uint8_t byte);

    QPaintDevice* device_;
    QPainter painter_;
    bool pixelDevice_ = false;
    double pixelRatio_ = 1;  ///< device pixels per pixel of the device's coordinates
    double minPenWidth_ = 1; ///< in device units
    double centring_ = 0;    ///< moves strokes onto pixel centres, in device units
    int32_t outline_ = 0;    ///< the pen's width in whole pixels when boxes are outlined inside
    bool thinPen_ = true;
    bool painterHasPen_ = false;
    uchar* pixels_ = nullptr; ///< the image's pixels, when thin lines may be written there
    qsizetype bytesPerLine_ = 0;
    QTransform transform_, inverse_;
    std::unordered_map<Font, FontEntry, FontHash> fonts_;
    FontEntry* fontEntry_ = nullptr;         ///< of the selected font
    const FontEntry* painterFont_ = nullptr; ///< the one the painter has
};

/// The QFont that text in `font` is drawn and measured with.
QFont qtFontOf(const Font& font);

/// A surface that only measures text, with the metrics of text drawn on screen.
std::unique_ptr<Surface> makeMeasuringSurface();

} // namespace kestro
