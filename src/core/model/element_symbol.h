// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace kestro {

/// The element code that a symbol's first two letters name, case as written: "Br", "Cl",
/// any other "C", "F", "N", "O", "S"; `fallback` for anything else.
int32_t elementOfSymbol(std::string_view symbol, int32_t fallback);

} // namespace kestro
