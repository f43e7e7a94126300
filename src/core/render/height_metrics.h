// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Text measured from the selected font's height h alone, the same on every machine:
/// charHeight() is h, charAscent() is trunc(h * 0.8), and every byte advances charWidth(h) =
/// max(1, trunc(h * 0.6)). The recording surface measures so, and so can anything that needs no
/// real font (the fuzzers).
#pragma once

#include "core/common/text_metrics.h"

#include <utility>

namespace kestro {

class HeightMetrics : public TextMetrics {
  public:
    /// The advance of one byte in a font of height h.
    static int32_t charWidth(int32_t height);

    Font selectFont(const Font& font) override { return std::exchange(font_, font); }
    int32_t charHeight() override;
    int32_t charAscent() override;
    int32_t textAdvance(std::string_view bytes) override;

  private:
    Font font_;
};

} // namespace kestro
