// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief A surface that draws nothing and measures text with the metrics it is given: label
/// layout and the metafile writer measure through it where no screen exists.
#pragma once

#include "core/render/surface.h"

#include <utility>

namespace kestro {

// Answers measuring calls from a TextMetrics object and turns every drawing and mapping call into
// nothing. Pens, brushes, colours and modes are stored only so that each setter can return the
// previous value, which callers use to restore state. The font is not stored here: it lives in the
// TextMetrics object, so a selection must come before the measuring calls that depend on it.
class MetricsSurface : public Surface {
  public:
    explicit MetricsSurface(TextMetrics& metrics) : metrics_(metrics) {}

    // The font returned is the one the metrics object held, so a selection made here also changes
    // what other users of that object measure.
    Font selectFont(const Font& font) override { return metrics_.selectFont(font); }
    int32_t charHeight() override { return metrics_.charHeight(); }
    int32_t charAscent() override { return metrics_.charAscent(); }
    int32_t textAdvance(std::string_view bytes) override { return metrics_.textAdvance(bytes); }

    Pen selectPen(const Pen& pen) override { return std::exchange(pen_, pen); }
    Brush selectBrush(const Brush& brush) override { return std::exchange(brush_, brush); }
    Rgb setTextColor(Rgb color) override { return std::exchange(textColor_, color); }
    Rgb setBkColor(Rgb color) override { return std::exchange(bkColor_, color); }
    BkMode setBkMode(BkMode mode) override { return std::exchange(bkMode_, mode); }
    ArcDirection setArcDirection(ArcDirection direction) override {
        return std::exchange(arcDirection_, direction);
    }

    // Mapping is ignored, so measures stay in the metrics object's units whatever mode or extents
    // a caller sets.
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

  private:
    // Held by reference and not owned; it must outlive this surface.
    TextMetrics& metrics_;
    Pen pen_ = Pen::stockBlack();
    Brush brush_ = Brush::stockWhite();
    Rgb textColor_{0, 0, 0}, bkColor_{255, 255, 255};
    BkMode bkMode_ = BkMode::Opaque;
    ArcDirection arcDirection_ = ArcDirection::CounterClockwise;
};

} // namespace kestro
