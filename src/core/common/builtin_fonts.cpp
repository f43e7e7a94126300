// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/builtin_fonts.h"

#include "core/common/codepage.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace kestro {

namespace {

// Measures text from built-in font tables. Selecting a font fixes the face and pixel size that
// later measurements use; a text's width is then the sum of glyph advances, each corrected for
// hinting and for kerning towards the next glyph. What the tables lack gets a rough value and sets
// a flag that nothing here clears, not even selecting another font.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) ==
               (y >= 'A' && y <= 'Z' ? y - 'A' + 'a' : y);
    });
}

/// Design units at a pixel size in 26.6 fixed point, rounded as the font system rounds them.
int64_t scaled64(int64_t units, int32_t pixels, int32_t em) {
    // Adding em before dividing by 2 * em rounds to nearest: 1854 units of 2048 at 16 pixels give
    // 927, or 14.48 pixels, which roundedPixels makes 14.
    return (units * pixels * 128 + em) / (2 * em);
}

int32_t roundedPixels(int64_t units, int32_t pixels, int32_t em) {
    return static_cast<int32_t>((scaled64(units, pixels, em) + 32) >> 6);
}

const BuiltinFace* faceFor(const Font& font) {
    // Weight 0 is drawn as normal; other weights between normal and bold are not built in.
    const bool bold = font.weight == 700;
    if (!(bold || font.weight == 400 || font.weight == 0)) return nullptr;
    for (const BuiltinFace& face : builtinFaces)
        if (face.bold == bold && face.italic == font.italic && sameName(face.name, font.face))
            return &face;
    return nullptr;
}

} // namespace

BuiltinMetrics::BuiltinMetrics() {
    selectFont(Font{});
}

Font BuiltinMetrics::selectFont(const Font& font) {
    face_ = faceFor(font);
    pixels_ = std::max(1, font.height);
    return std::exchange(font_, font);
}

int32_t BuiltinMetrics::charHeight() {
    if (!face_ || pixels_ > builtinMaxPixels) {
        missed_ = true;
        return pixels_;
    }
    // Rounded apart, not as a sum: parts of 10.4 and 2.4 pixels make 12, not 13.
    return roundedPixels(face_->ascender, pixels_, face_->unitsPerEm) +
           roundedPixels(face_->descender, pixels_, face_->unitsPerEm);
}

int32_t BuiltinMetrics::charAscent() {
    if (!face_ || pixels_ > builtinMaxPixels) {
        missed_ = true;
        return pixels_;
    }
    return roundedPixels(face_->ascender, pixels_, face_->unitsPerEm);
}

int32_t BuiltinMetrics::charIndex(uint8_t byte) const {
    if (!face_ || pixels_ > builtinMaxPixels) return -1;
    const char32_t c = decodeByte(codePageForCharset(font_.charset), byte);
    const auto found = std::lower_bound(face_->chars.begin(), face_->chars.end(), c);
    // Control characters count as absent even where the table has them. Recording the miss is left
    // to textAdvance.
    if (found == face_->chars.end() || *found != c || c < 0x20 || c == 0x7F) return -1;
    return static_cast<int32_t>(found - face_->chars.begin());
}

int32_t BuiltinMetrics::advanceOf(int32_t index) const {
    const int64_t units = face_->advances[static_cast<size_t>(index)];
    int32_t advance =
        static_cast<int32_t>((units * pixels_ * 2 + face_->unitsPerEm) / (2 * face_->unitsPerEm));
    // With its delta byte zero, the key sorts no later than the entry for this size and character.
    // At 12 pixels and index 5 it is 0x0C000500, and an entry 0x0C0005FF takes one pixel off.
    const uint32_t key = static_cast<uint32_t>(pixels_) << 24 | static_cast<uint32_t>(index) << 8;
    const auto exception =
        std::lower_bound(face_->exceptions.begin(), face_->exceptions.end(), key);
    if (exception != face_->exceptions.end() && (*exception & ~0xFFu) == key)
        advance += static_cast<int8_t>(*exception & 0xFF);
    return advance;
}

int32_t BuiltinMetrics::kerning64(int32_t first, int32_t second) {
    const uint32_t pair = static_cast<uint32_t>(first) << 16 | static_cast<uint32_t>(second);
    const auto found = std::lower_bound(face_->kerning.begin(), face_->kerning.end(), pair,
                                        [](const KernPair& k, uint32_t p) { return k.pair < p; });
    if (found == face_->kerning.end() || found->pair != pair) return 0;
    if (found->units == notSideBySide) {
        missed_ = true;
        return 0;
    }
    // A 16.16 factor from design units to 1/64 pixel: at 16 pixels and 2048 units per em it is
    // 32768, one half, so -152 units become -76.
    const int64_t scale = (int64_t{pixels_} * 64 << 16) / face_->unitsPerEm;
    return static_cast<int32_t>((found->units * scale + 32768) >> 16);
}

// Each glyph of a string advances by its own advance and the kerning towards the next, rounded
// to a whole pixel.
int32_t BuiltinMetrics::textAdvance(std::string_view bytes) {
    int64_t sum = 0; // a hostile font size must not overflow: the total saturates
    int32_t next = bytes.empty() ? -1 : charIndex(static_cast<uint8_t>(bytes[0]));
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int32_t index = next;
        next = i + 1 < bytes.size() ? charIndex(static_cast<uint8_t>(bytes[i + 1])) : -1;
        // Without a usable face or size every index is -1, so advanceOf and kerning64 never meet a
        // null face_.
        if (index < 0) {
            missed_ = true;
            sum += pixels_ / 2;
            continue;
        }
        const int32_t kern = next >= 0 ? kerning64(index, next) : 0;
        // An advance of 11 pixels with kerning -76 gives 704 - 76 + 32 = 660, cut to 640, so 10
        // pixels.
        sum += ((int64_t{advanceOf(index)} * 64 + kern + 32) & ~int64_t{63}) / 64;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

} // namespace kestro
