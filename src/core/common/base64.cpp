// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/base64.h"

#include <algorithm>
#include <cstdint>

namespace kestro {
namespace {

// Writes bytes as Base64 text in lines of at most 76 characters, and reads such text back.
// appendBase64 grows the output once, by base64Size, with line feeds as filler, and then
// overwrites all but the line ends, so both functions must count lines alike. base64Decode drops
// whitespace first, so it doesn't depend on where lines break, and then works through groups of
// four.
constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t lineLength = 76;

int valueOf(char c) {
    const size_t at = alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

size_t base64Size(size_t bytes) {
    const size_t groups = (bytes + 2) / 3;
    // The second term is one line feed per started line: 58 bytes make 20 groups, so 80 characters
    // and 2 line feeds, 82 in all. Zero bytes give 0.
    return groups * 4 + (groups * 4 + lineLength - 1) / lineLength;
}

void appendBase64(std::string& out, std::string_view bytes) {
    // 57 bytes, a multiple of 3, so only the last line can end in a short group and '=' stays at
    // the very end.
    constexpr size_t bytesPerLine = lineLength / 4 * 3;
    const size_t start = out.size();
    out.resize(start + base64Size(bytes.size()), '\n');
    char* to = out.data() + start;
    const auto* from = reinterpret_cast<const uint8_t*>(bytes.data());
    for (size_t left = bytes.size(); left > 0;) {
        const size_t line = std::min(left, bytesPerLine);
        size_t i = 0;
        for (; i + 3 <= line; i += 3, to += 4) {
            const uint32_t v = uint32_t{from[i]} << 16 | uint32_t{from[i + 1]} << 8 | from[i + 2];
            to[0] = alphabet[v >> 18];
            to[1] = alphabet[(v >> 12) & 63];
            to[2] = alphabet[(v >> 6) & 63];
            to[3] = alphabet[v & 63];
        }
        if (const size_t n = line - i; n > 0) {
            const uint32_t v = uint32_t{from[i]} << 16 | (n > 1 ? uint32_t{from[i + 1]} << 8 : 0u);
            to[0] = alphabet[v >> 18];
            to[1] = alphabet[(v >> 12) & 63];
            to[2] = n > 1 ? alphabet[(v >> 6) & 63] : '=';
            to[3] = '=';
            to += 4;
        }
        ++to; // the line's end
        from += line;
        left -= line;
    }
}

std::optional<std::string> base64Decode(std::string_view text) {
    std::string chars;
    chars.reserve(text.size());
    for (char c : text)
        if (!isSpace(c)) chars += c;
    if (chars.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(chars.size() / 4 * 3);
    for (size_t i = 0; i < chars.size(); i += 4) {
        const bool last = i + 4 == chars.size();
        // "QQ==" counts 2 and gives one byte, "QUI=" counts 1 and gives two. An '=' not counted
        // here, as in "QQ=A" or an earlier group, reaches valueOf and fails the whole text.
        const int padding =
            last ? (chars[i + 3] == '=') + (chars[i + 2] == '=' && chars[i + 3] == '=') : 0;
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            const bool padded = static_cast<int>(k) >= 4 - padding;
            const int d = padded ? 0 : valueOf(chars[i + k]);
            if (d < 0) return std::nullopt;
            v = v << 6 | static_cast<uint32_t>(d);
        }
        for (int k = 0; k < 3 - padding; ++k)
            out += static_cast<char>((v >> (16 - 8 * k)) & 0xFF);
    }
    return out;
}

} // namespace kestro
