// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace kestro {

/// Writes the bytes to a temporary file beside `path`, then renames it over `path`: the target
/// is replaced whole or left as it was. Returns false when anything fails.
[[nodiscard]] bool writeFileAtomically(const std::string& path, std::string_view bytes);

} // namespace kestro
