// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief A Surface that records a Windows enhanced metafile (.emf) into a byte buffer.
///
/// Supported:
///   [x] pens: solid and null, any width (LOGPEN); stock black and null pens
///   [x] brushes: solid and null (LOGBRUSH); stock white, black and null brushes
///   [x] fonts: face, height, weight, italic, underline, strike-out, charset (LOGFONTW)
///   [x] text: Unicode (EMR_EXTTEXTOUTW) from the label's code page, with per-character advances
///   [x] lines, polylines and polygons (16-bit point records when the points fit)
///   [x] rectangles, ellipses, arcs in either arc direction
///   [x] text and background colour, background mode
///   [x] map modes text, isotropic, anisotropic with window and viewport origin and extent
///   [x] header bounds and frame computed from what was drawn, pen widths included
///   [x] a picture box for clipBox(), not recorded
///   [ ] dashed pens, hatched or pattern brushes, bitmaps, paths, clipping, world transforms
///
/// Coordinates are recorded as the caller passes them, in logical units, held to the range of
/// core/render/output_limits.h as pen widths (from 0) and character heights are; the metafile
/// carries the mapping records. Control characters in text are recorded as U+FFFD. Created pens
/// and brushes are deleted as soon as another object replaces them, and their handle slots are
/// reused. Each distinct font is created once and selected again by its handle whenever it is
/// wanted; fonts live until the end of the picture.
///
/// Reference device: a 96 dpi screen of 1920 x 1440 pixels, 508 x 381 mm (an exact 96 dpi on
/// both axes). The header's bounds are the drawn pixels of that device, inclusive; the frame is
/// the area of those pixels in 0.01 mm.
///
/// The core cannot measure fonts: a measuring surface passed to the constructor gives the
/// character height and advances. It is asked with this surface's font selected on it for the
/// duration of each question and is otherwise left as it was.
#pragma once

#include "core/common/box.h"
#include "core/render/device_context_surface.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestro {

inline constexpr int32_t emfDevicePixelsX = 1920, emfDevicePixelsY = 1440;
inline constexpr int32_t emfDeviceMillimetersX = 508, emfDeviceMillimetersY = 381;

class EmfSurface : public DeviceContextSurface {
  public:
    explicit EmfSurface(Surface& metrics);

    Pen selectPen(const Pen& pen) override;
    Brush selectBrush(const Brush& brush) override;
    Font selectFont(const Font& font) override;
    Rgb setTextColor(Rgb color) override;
    Rgb setBkColor(Rgb color) override;
    BkMode setBkMode(BkMode mode) override;
    ArcDirection setArcDirection(ArcDirection direction) override;

    void setMapMode(MapMode mode) override;
    void setWindowOrg(int32_t x, int32_t y) override;
    void setWindowExt(int32_t cx, int32_t cy) override;
    void setViewportOrg(int32_t x, int32_t y) override;
    void setViewportExt(int32_t cx, int32_t cy) override;

    void moveTo(int32_t x, int32_t y) override;
    void lineTo(int32_t x, int32_t y) override;
    void polyline(std::span<const Point> points) override;
    void polygon(std::span<const Point> points) override;
    void rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xs, int32_t ys,
             int32_t xe, int32_t ye) override;
    void textOut(int32_t x, int32_t y, std::string_view bytes) override;

    int32_t charHeight() override;
    int32_t charAscent() override;
    int32_t textAdvance(std::string_view bytes) override;

    /// The picture is this box, in the logical units of the mapping in force; clipBox() gives it
    /// in the mapping of the moment, so that drawing can leave out what lies outside. Records
    /// nothing; without it the box is unbounded.
    void setPictureBox(int32_t left, int32_t top, int32_t right, int32_t bottom);
    ClipBox clipBox() const override;

    /// A comment record (EMR_COMMENT) holding `data`, which players skip.
    void comment(std::string_view data);

    /// The whole file: the header, every record so far and the end-of-file record. Recording
    /// may go on afterwards.
    std::string fileBytes() const;

    /// The device pixels drawn so far, edges included; nothing when nothing was drawn.
    std::optional<Box> drawnPixels() const;

  private:
    /// Logical extents of drawn geometry, before mapping.
    struct Extent {
        double left, top, right, bottom;
        /// The extent of two corners in any order.
        static Extent spanning(double x0, double y0, double x1, double y1);
    };
    /// Device pixels or hundredths of a millimetre, inclusive on every side.
    struct IntBox {
        int32_t left, top, right, bottom;
    };

    void record(uint32_t type, std::initializer_list<uint32_t> fields);
    size_t beginRecord(uint32_t type);
    void endRecord(size_t start);

    uint32_t acquireHandle();
    void selectObject(uint32_t object, uint32_t& handleInUse);
    /// Selects font_, creating it when it was never created.
    void recordFont();

    static Extent arcExtent(const Extent& box, Point start, Point end, ArcDirection direction);
    /// `exclusive` when the extent's right and bottom edges are not drawn (boxes and text).
    IntBox pixels(const Extent& e, bool exclusive, bool outlined) const;
    void addBounds(const IntBox& box);
    void poly(uint32_t type16, uint32_t type32, std::span<const Point> points, bool filled);
    void box(uint32_t type, int32_t left, int32_t top, int32_t right, int32_t bottom);

    Surface& metrics_;
    std::string records_;
    uint32_t recordCount_ = 0;

    // The font of a fresh device context is recorded when first selected or used.
    bool fontRecorded_ = false;

    // Object table: slot 0 is the metafile itself; 0 below means "a stock object".
    std::vector<bool> slotUsed_{true};
    uint32_t penHandle_ = 0, brushHandle_ = 0;
    std::map<Font, uint32_t> fonts_; ///< every font created, by handle

    bool drawn_ = false;
    IntBox bounds_{0, 0, -1, -1};
    Extent pictureBox_; ///< in device pixels
    bool pictureBoxSet_ = false;
};

} // namespace kestro
