// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The rules every edit, file load and undo step must leave the store keeping; checked by
/// the tests, the fuzzers and, in debug builds, after a document is read.
#pragma once

#include <string>

namespace kestro {

struct Document;

/// The first rule the store breaks, in words ("bond 3: end 7 is no live atom"); empty when it
/// keeps them all: tables at least as long as their counts and one neighbour list per atom
/// entry; bond ends live and distinct, each bond found from both ends; neighbour lists sorted
/// and as long as the atom's bonds; every atom's ring a live ring structure; `Atom.label` and
/// `Label.atom` naming each other; and the entries past each count holding free values.
std::string storeInconsistency(const Document& doc);

} // namespace kestro
