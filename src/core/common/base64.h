// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Base64 (RFC 4648, with padding): bytes carried as text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestro {

/// In lines of at most 76 characters, each ended by a line feed.
std::string base64Encode(std::string_view bytes);
/// Whitespace between characters is skipped; anything else that is not Base64, or missing or
/// misplaced padding, gives nothing.
std::optional<std::string> base64Decode(std::string_view text);

} // namespace kestro
