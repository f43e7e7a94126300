// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/builtin_fonts.h"

#include "core/common/codepage.h"

#include <algorithm>
#include <utility>

namespace kestro {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) == (y >= 'A' && y <= 'Z' ? y - 'A' + 'a' : y);
    });
}

/// Design units at a pixel size in 26.6 fixed point, rounded as the font system rounds them.
int64_t scaled64(int64_t units, int32_t pixels, int32_t em) {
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
    return roundedPixels(face_->ascender, pixels_, face_->unitsPerEm) +
           roundedPixels(face_->descender, pixels_, face_->unitsPerEm);
}

int32_t BuiltinMetrics::byteAdvance(uint8_t byte) const {
    if (!face_ || pixels_ > builtinMaxPixels) return -1;
    const char32_t c = decodeByte(codePageForCharset(font_.charset), byte);
    const auto found = std::lower_bound(face_->chars.begin(), face_->chars.end(), c);
    if (found == face_->chars.end() || *found != c || c < 0x20 || c == 0x7F) return -1;
    const auto index = static_cast<uint32_t>(found - face_->chars.begin());
    const int64_t units = face_->advances[index];
    int32_t advance = static_cast<int32_t>((units * pixels_ * 2 + face_->unitsPerEm) /
                                           (2 * face_->unitsPerEm));
    const uint32_t key = static_cast<uint32_t>(pixels_) << 24 | index << 8;
    const auto exception = std::lower_bound(face_->exceptions.begin(), face_->exceptions.end(), key);
    if (exception != face_->exceptions.end() && (*exception & ~0xFFu) == key)
        advance += static_cast<int8_t>(*exception & 0xFF);
    return advance;
}

int32_t BuiltinMetrics::textAdvance(std::string_view bytes) {
    if (bytes.empty()) return 0;
    int32_t sum = 0;
    for (const char b : bytes) {
        const int32_t advance = byteAdvance(static_cast<uint8_t>(b));
        if (advance < 0) missed_ = true;
        sum += advance < 0 ? pixels_ / 2 : advance;
    }
    // Strings are kerned by the font system.
    if (bytes.size() > 1) missed_ = true;
    return sum;
}

} // namespace kestro
