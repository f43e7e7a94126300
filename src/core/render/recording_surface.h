// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief A Surface that writes every call as one line of text, for exact drawing tests.
///
/// Line format (numbers in decimal, colours as r,g,b, points as x,y):
///   SelectPen solid <width> <r,g,b> | null <width> <r,g,b> | stock-null | stock-black
///   SelectBrush solid <r,g,b> | null | stock-null | stock-black | stock-white
///   SelectFont "<face>" <height> <weight> i<0|1> u<0|1> s<0|1> cs<charset>
///   SetTextColor <r,g,b>
///   SetBkColor <r,g,b>
///   SetBkMode transparent | opaque
///   SetArcDirection ccw | cw
///   SetMapMode text | isotropic | anisotropic
///   SetWindowOrg <x> <y>, SetWindowExt <cx> <cy>, and the same for SetViewportOrg/Ext
///   MoveTo <x> <y>
///   LineTo <x> <y>
///   Polyline <x,y> <x,y> ...
///   Polygon <x,y> <x,y> ...
///   Rectangle <l> <t> <r> <b>
///   Ellipse <l> <t> <r> <b>
///   Arc <l> <t> <r> <b> <xs> <ys> <xe> <ye>
///   TextOut <x> <y> "<bytes>"   (the bytes as they are, no escaping)
/// Metric queries (charHeight, charAscent, textAdvance) are not recorded. Label pieces
/// (labelText) are recorded as the TextOut they draw.
///
/// Metrics are those of HeightMetrics: deterministic, from the selected font's height alone.
#pragma once

#include "core/render/device_context_surface.h"
#include "core/render/height_metrics.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestro {

class RecordingSurface : public DeviceContextSurface {
  public:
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

    /// Unbounded until set; setting it records nothing.
    ClipBox clipBox() const override { return clip_; }
    void setClipBox(const ClipBox& clip) { clip_ = clip; }

    const std::vector<std::string>& lines() const { return lines_; }
    /// The lines recorded so far; the record starts empty again.
    std::vector<std::string> take();
    void clear() { lines_.clear(); }
    /// The recorded lines that start with `prefix`, in order.
    std::vector<std::string> linesStartingWith(std::string_view prefix) const;

  private:
    HeightMetrics metrics_;
    ClipBox clip_ = ClipBox::unbounded();
    std::vector<std::string> lines_;
};

} // namespace kestro
