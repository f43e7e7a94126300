// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The state of a device context, kept as GDI keeps it, for the surfaces to build on.
///
/// Each `select*` and `set*` stores its value and returns the one it replaces; moveTo moves the
/// current position. The mapping follows GDI's rules: the text mode keeps both extents 1:1, and
/// extents are set only in the other modes and never to zero. A surface overrides what it has to
/// emit and calls the function here for the state.
#pragma once

#include "core/render/surface.h"

#include <utility>

namespace kestro {

class DeviceContextSurface : public Surface {
  public:
    Pen selectPen(const Pen& pen) override { return std::exchange(pen_, pen); }
    Brush selectBrush(const Brush& brush) override { return std::exchange(brush_, brush); }
    Font selectFont(const Font& font) override { return std::exchange(font_, font); }
    Rgb setTextColor(Rgb color) override { return std::exchange(textColor_, color); }
    Rgb setBkColor(Rgb color) override { return std::exchange(bkColor_, color); }
    BkMode setBkMode(BkMode mode) override { return std::exchange(bkMode_, mode); }
    ArcDirection setArcDirection(ArcDirection direction) override {
        return std::exchange(arcDirection_, direction);
    }

    void setMapMode(MapMode mode) override;
    void setWindowOrg(int32_t x, int32_t y) override { windowOrg_ = {x, y}; }
    void setWindowExt(int32_t cx, int32_t cy) override;
    void setViewportOrg(int32_t x, int32_t y) override { viewportOrg_ = {x, y}; }
    void setViewportExt(int32_t cx, int32_t cy) override;

    void moveTo(int32_t x, int32_t y) override { position_ = {x, y}; }

    const Pen& pen() const { return pen_; }
    const Brush& brush() const { return brush_; }
    const Font& font() const { return font_; }
    Rgb textColor() const { return textColor_; }
    Rgb bkColor() const { return bkColor_; }
    BkMode bkMode() const { return bkMode_; }
    ArcDirection arcDirection() const { return arcDirection_; }
    MapMode mapMode() const { return mapMode_; }
    Point position() const { return position_; }

  protected:
    /// Where drawing has left the current position (lineTo).
    void setPosition(Point p) { position_ = p; }
    /// Device units per logical unit on each axis; the isotropic mode shrinks the viewport on
    /// one axis so that both scale alike.
    std::pair<double, double> scale() const;
    /// Where a logical point maps, in device units.
    std::pair<double, double> toDevice(double x, double y) const;
    Point windowOrg() const { return windowOrg_; }
    Point viewportOrg() const { return viewportOrg_; }
    Point windowExt() const { return windowExt_; }
    Point viewportExt() const { return viewportExt_; }
    /// For a surface that shrinks the viewport extent itself to make a mapping isotropic.
    void shrinkViewportExt(Point extent) { viewportExt_ = extent; }

  private:
    // Defaults of a fresh device context.
    Pen pen_ = Pen::stockBlack();
    Brush brush_ = Brush::stockWhite();
    Font font_;
    Rgb textColor_{0, 0, 0};
    Rgb bkColor_{255, 255, 255};
    BkMode bkMode_ = BkMode::Opaque;
    ArcDirection arcDirection_ = ArcDirection::CounterClockwise;
    MapMode mapMode_ = MapMode::Text;
    Point windowOrg_, viewportOrg_;
    Point windowExt_{1, 1}, viewportExt_{1, 1};
    Point position_;
};

} // namespace kestro
