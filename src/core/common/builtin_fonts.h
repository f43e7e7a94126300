// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Text measured without a font system: the Liberation faces that stand in for Arial,
/// Arial Narrow, Times New Roman and Courier New, as the editor's fonts measure them.
#pragma once

#include "core/common/text_metrics.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kestro {

struct KernPair {
    uint32_t pair; ///< first << 16 | second, as indices into the face's characters
    int16_t units; ///< shaped otherwise than as two glyphs side by side when notSideBySide
};

inline constexpr int16_t notSideBySide = -32768;

/// One face and style: design advances of its label characters, and where the hinted advance
/// at a pixel size differs from the design advance rounded.
struct BuiltinFace {
    std::string_view name;
    bool bold, italic;
    int32_t unitsPerEm, ascender, descender;
    std::span<const char16_t> chars; ///< sorted
    std::span<const uint16_t> advances;
    /// pixels << 24 | char index << 8 | delta (signed byte), sorted
    std::span<const uint32_t> exceptions;
    std::span<const KernPair> kerning; ///< sorted by pair
};

extern const std::array<BuiltinFace, 12> builtinFaces;

/// Pixel sizes the tables hold.
inline constexpr int32_t builtinMaxPixels = 128;

/// Measures with the built-in tables. A font, size or character they do not hold is measured
/// roughly and marks the metrics as missed: the caller then measures again with the font
/// system.
class BuiltinMetrics : public TextMetrics {
  public:
    BuiltinMetrics();

    Font selectFont(const Font& font) override;
    int32_t charHeight() override;
    int32_t charAscent() override;
    int32_t textAdvance(std::string_view bytes) override;

    /// Whether anything was measured that the tables do not hold.
    bool missed() const { return missed_; }

  private:
    /// The index of a byte's character in the selected face, -1 when the tables lack it.
    int32_t charIndex(uint8_t byte) const;
    /// The advance of the character at `index` at the selected size.
    int32_t advanceOf(int32_t index) const;
    /// Kerning between two characters in 26.6 fixed point, as the shaper scales it; marks a
    /// miss for a pair that is not shaped side by side.
    int32_t kerning64(int32_t first, int32_t second);

    Font font_;
    const BuiltinFace* face_ = nullptr; ///< of font_, null when not built in
    int32_t pixels_ = 1;
    bool missed_ = false;
};

} // namespace kestro
