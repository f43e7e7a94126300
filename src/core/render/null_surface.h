// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief A Surface that draws nothing and measures text as RecordingSurface does: a fast
/// stand-in where only the drawing code matters, as in the fuzzers.
#pragma once

#include "core/render/surface.h"

#include <utility>

namespace kestro {

// Keeps the selected objects, colours and modes but discards all drawing and mapping. Each setter
// swaps in the new value and returns the old one, so code that selects, draws and restores runs as
// on a real surface. Of the stored state, only the font affects a result: the three measuring
// methods read its height, so they follow the latest selectFont.
class NullSurface : public Surface {
  public:
    Pen selectPen(const Pen& pen) override { return std::exchange(pen_, pen); }
    Brush selectBrush(const Brush& brush) override { return std::exchange(brush_, brush); }
    // The font is held here, so no metrics object is needed; one selected for measuring stays in
    // force until the caller selects the returned one again.
    Font selectFont(const Font& font) override { return std::exchange(font_, font); }
    Rgb setTextColor(Rgb color) override { return std::exchange(textColor_, color); }
    Rgb setBkColor(Rgb color) override { return std::exchange(bkColor_, color); }
    BkMode setBkMode(BkMode mode) override { return std::exchange(bkMode_, mode); }
    ArcDirection setArcDirection(ArcDirection direction) override {
        return std::exchange(arcDirection_, direction);
    }

    // The mapping is dropped, so measures are in the font's own units under any map mode.
    void setMapMode(MapMode) override {}
    void setWindowOrg(int32_t, int32_t) override {}
    void setWindowExt(int32_t, int32_t) override {}
    void setViewportOrg(int32_t, int32_t) override {}
    void setViewportExt(int32_t, int32_t) override {}

    void moveTo(int32_t, int32_t) override {}
    void lineTo(int32_t, int32_t) override {}
    void polyline(std::span<const Point>) override {}
    void polygon(std::span<const Point>) override {}
    void rectangle(int32_t, int32_t, int32_t, int32_t) override {}
    void ellipse(int32_t, int32_t, int32_t, int32_t) override {}
    void arc(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
    void textOut(int32_t, int32_t, std::string_view) override {}

    int32_t charHeight() override;
    int32_t charAscent() override;
    int32_t textAdvance(std::string_view bytes) override;

  private:
    // Write-only apart from the value handed back by the next selection; nothing is drawn with it.
    Pen pen_ = Pen::stockBlack();
    Brush brush_ = Brush::stockWhite();
    Font font_;
    Rgb textColor_{0, 0, 0};
    Rgb bkColor_{255, 255, 255};
    BkMode bkMode_ = BkMode::Opaque;
    ArcDirection arcDirection_ = ArcDirection::CounterClockwise;
};

} // namespace kestro
