// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Drawings of any size for the benchmarks: rings with chains, labels and arrows.
#pragma once

#include "core/model/store.h"

#include <cstddef>

namespace kestro::bench {

/// About `atoms` atoms: hexagonal rings with a three-atom chain ending in a labelled nitrogen,
/// one arrow and one free label per ring, laid out over (and beyond) the page.
Document generatedDrawing(int32_t atoms);

/// Bytes held by the store's tables and neighbour lists.
size_t storeBytes(const Document& doc);

} // namespace kestro::bench
