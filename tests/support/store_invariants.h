// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The store's invariants, checked after an edit.
#pragma once

namespace kestro {
struct Document;
}

namespace kestro::test {

/// Bond ends live and distinct, neighbour lists sorted and naming the bonds, degrees matching,
/// every atom's ring a live ring structure, `Atom.text` and `Label.atom` naming each other, and
/// the entries past each count holding free values.
void expectConsistent(const Document& d);

} // namespace kestro::test
