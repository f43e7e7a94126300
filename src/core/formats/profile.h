// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief INI ("profile") files read and written with the rules of the Windows private-profile
/// functions.
///
/// A line is a section header "[Name]", a key line "Key=Value", a comment (";...") or anything
/// else. Section and key names match without regard to ASCII case; names and values are taken
/// with the blanks (space, tab) around them trimmed. Only the first section of a name counts, and
/// in it the first line of a key. Lines end in LF or CR LF; a UTF-8 byte order mark before the
/// first line is skipped. A write changes only the value of the one key (or adds one line, or a
/// section of two lines): every other byte of the file stays as it was. Added lines end like the
/// first line of the file that has a line break, in CR LF when none has.
#pragma once

#include "core/formats/io_result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestro {

/// The leading decimal number of the value (optional sign, saturating): "12abc" gives 12, "abc"
/// gives 0. A missing section or key, or an empty value, gives `fallback`.
int32_t profileInt(std::string_view text, std::string_view section, std::string_view key,
                   int32_t fallback);

/// The value, or `fallback` when the section or key is missing, cut to fit a buffer of
/// `bufferSize` bytes with its terminating zero: at most `bufferSize` - 1 characters.
std::string profileString(std::string_view text, std::string_view section, std::string_view key,
                          std::string_view fallback, size_t bufferSize);

/// Sets the key in the text: replaces the value of its line, or adds "Key=Value" after the last
/// key line of the section (after the header when it has none), or adds "[Section]" and the key
/// line at the end. The value is stored without the blanks around it. Returns false, leaving
/// the text alone, for names and values that would not read back: an empty section or key,
/// blanks around a name, line breaks, a ']' in the section, a '=' in the key, or a key opening
/// with ';' or '['.
bool setProfileString(std::string& text, std::string_view section, std::string_view key,
                      std::string_view value);

/// The whole file into `text`; empty when it does not exist. Fails when it exists but cannot be
/// read. The editor keeps quiet about the failures of profile files.
IoResult readProfileFile(const std::string& path, std::string& text);

/// Sets one key in the file and replaces the file whole: a temporary file beside it, then a
/// rename. Creates the file when missing. Fails when the file cannot be read or written, or the
/// names are refused (see setProfileString); the old file then stays as it was.
IoResult writeProfileString(const std::string& path, std::string_view section, std::string_view key,
                            std::string_view value);

/// Replaces the file whole with `text`, or fails leaving it as it was.
IoResult writeProfileFile(const std::string& path, std::string_view text);

} // namespace kestro
