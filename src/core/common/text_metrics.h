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
    friend bool operator==(const Font&, const Font&) = default;
};

/// One selected font and its measurements. `selectFont` returns the font it replaces so the
/// caller can select it back.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;

    virtual Font selectFont(const Font& font) = 0;
    /// tmHeight of the selected font.
    virtual int32_t charHeight() = 0;
    /// Advance width of the bytes in the selected font (GetTextExtentPoint32's cx).
    virtual int32_t textAdvance(std::string_view bytes) = 0;
};

} // namespace kestro
