// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Measuring text: what label layout needs of a drawing surface. Label text is bytes in
/// the Windows code page of the selected font's charset.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestro {

/// A font as CreateFont takes it: `height` is the character height h (CreateFont's -h).
struct Font {
    std::string face = "Arial";
    int32_t height = 12;
    int32_t weight = 400;
    bool italic = false, underline = false, strikeout = false;
    int32_t charset = 1;
    int32_t escapement = 0; ///< tenths of a degree counter-clockwise; 900 writes upwards
    friend auto operator<=>(const Font&, const Font&) = default;
};

/// One selected font and its measurements. `selectFont` returns the font it replaces so the
/// caller can select it back.
class TextMetrics {
  public:
    virtual ~TextMetrics() = default;

    virtual Font selectFont(const Font& font) = 0;
    /// tmHeight of the selected font.
    virtual int32_t charHeight() = 0;
    /// tmAscent of the selected font: from the top of the character cell to the baseline.
    virtual int32_t charAscent() = 0;
    /// Advance width of the bytes in the selected font (GetTextExtentPoint32's cx).
    virtual int32_t textAdvance(std::string_view bytes) = 0;
};

/// Selects a font on a surface for the lifetime of the object, then the previous one again.
class SelectedFont {
  public:
    SelectedFont(TextMetrics& metrics, const Font& font)
        : metrics_(metrics), previous_(metrics.selectFont(font)) {}
    ~SelectedFont() { metrics_.selectFont(previous_); }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

  private:
    TextMetrics& metrics_;
    Font previous_;
};

} // namespace kestro
