// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Label bytes to and from UTF-8, in the Windows code page of the label's charset.
///
/// Bytes below 0x80 are ASCII in every code page. A byte the code page leaves undefined decodes
/// to U+FFFD; a character the code page lacks (or malformed UTF-8, one byte at a time) encodes
/// as '?'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestro {

enum class CodePage : uint8_t { Windows1252, Windows1251, Windows1253 };

/// Charset 204 is Cyrillic (1251), 161 Greek (1253); 0, 1 and every other charset read as 1252.
CodePage codePageForCharset(int32_t charset);

char32_t decodeByte(CodePage page, uint8_t byte);
/// The byte for `c`, or '?' when the code page has none.
char encodeChar(CodePage page, char32_t c);

std::string bytesToUtf8(std::string_view bytes, CodePage page);

/// The character a picture shows for the byte: the decoded one, except that control characters
/// (below U+0020), which XML and so SVG cannot hold, show as U+FFFD.
char32_t displayChar(CodePage page, uint8_t byte);
std::string bytesToDisplayUtf8(std::string_view bytes, CodePage page);
std::string utf8ToBytes(std::string_view utf8, CodePage page);

} // namespace kestro
