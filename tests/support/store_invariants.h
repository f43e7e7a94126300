// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The store's invariants, checked after an edit.
#pragma once

namespace kestro {
struct Document;
}

namespace kestro::test {

/// Expects the store to keep every rule of storeInconsistency.
void expectConsistent(const Document& d);

} // namespace kestro::test
