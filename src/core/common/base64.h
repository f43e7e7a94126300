// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Base64 (RFC 4648, with padding): bytes carried as text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestro {

/// Puts the text of `bytes` at the end of `out`, in lines of at most 76 characters, each ended
/// by a line feed; `out` grows by base64Size(bytes.size()).
void appendBase64(std::string& out, std::string_view bytes);
size_t base64Size(size_t bytes);
/// Whitespace between characters is skipped; anything else that is not Base64, or missing or
/// misplaced padding, gives nothing.
std::optional<std::string> base64Decode(std::string_view text);

} // namespace kestro
