// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The periodic table: symbols, the most common isotope and the standard valences that
/// decide how many hydrogens an atom carries when nothing says otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestro {

inline constexpr int32_t lastElement = 118;
inline constexpr int32_t hydrogen = 1, carbon = 6;

/// The atomic number of a symbol written exactly ("Na", not "NA" or "na"); 0 for none.
int32_t atomicNumberOf(std::string_view symbol);
/// The symbol of an atomic number 1..118; empty outside.
std::string_view elementSymbol(int32_t element);
/// Mass number of the element's most common isotope, which a Molfile's mass difference counts
/// from; 0 outside the table.
int32_t commonIsotope(int32_t element);

/// Hydrogens an atom carries by the standard valences when only its bonds (`bondOrders`, the
/// sum of their orders) and its charge are given: the least standard valence that holds the
/// bonds, less the bonds. Elements left of carbon lose a hydrogen to each positive charge,
/// the others gain one; charged carbon has one fewer. Elements with no standard valence (the
/// transition metals, lanthanides and actinides) carry none.
int32_t impliedHydrogens(int32_t element, int32_t charge, int32_t bondOrders);
/// The largest total of bonds and hydrogens a standard valence of the charged element holds
/// (negative for a charge that leaves none); nothing for elements with no standard valence or
/// that take more than their largest one.
std::optional<int64_t> valenceLimit(int32_t element, int32_t charge);
/// Whether bonds and hydrogens of this total fit a standard valence of the charged element;
/// always true for elements with no standard valence.
bool valenceHolds(int32_t element, int32_t charge, int32_t total);

/// The atomic number of an atom type of the store (1 C ... 7 Br); 0 for no element.
int32_t atomicNumberOfType(int32_t type);
/// The store's atom type of an element, 0 for the elements it has no type for.
int32_t atomTypeOf(int32_t element);

} // namespace kestro
