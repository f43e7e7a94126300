// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief A Surface that draws nothing and measures text with the metrics it is given: label
/// layout, the readers and the metafile writer measure through it where no screen exists, and
/// the fuzzers draw on it (with HeightMetrics) where only the drawing code matters.
#pragma once

#include "core/render/device_context_surface.h"

namespace kestro {

class MeasuringSurface : public DeviceContextSurface {
  public:
    explicit MeasuringSurface(TextMetrics& metrics) : metrics_(metrics) {}

    /// The font is the metrics' own: selected on them and answered by them.
    Font selectFont(const Font& font) override { return metrics_.selectFont(font); }
    int32_t charHeight() override { return metrics_.charHeight(); }
    int32_t charAscent() override { return metrics_.charAscent(); }
    int32_t textAdvance(std::string_view bytes) override { return metrics_.textAdvance(bytes); }

    void lineTo(int32_t x, int32_t y) override { setPosition({x, y}); }
    void polyline(std::span<const Point>) override {}
    void polygon(std::span<const Point>) override {}
    void rectangle(int32_t, int32_t, int32_t, int32_t) override {}
    void ellipse(int32_t, int32_t, int32_t, int32_t) override {}
    void arc(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
    void textOut(int32_t, int32_t, std::string_view) override {}

  private:
    TextMetrics& metrics_;
};

} // namespace kestro
