// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The atom a label names, as a chemist writes it: an optional mass number, an element
/// symbol, its hydrogens before or after it and a charge ("13CH4", "H3N+", "Fe2+", "D").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestro {

struct LabelAtom {
    int32_t element = 0; ///< atomic number
    int32_t isotope = 0; ///< mass number, 0 for the natural mixture
    int32_t charge = 0;
    int32_t hydrogens = 0;       ///< hydrogens written with the symbol
    bool hydrogensFirst = false; ///< "H2N" rather than "NH2"
    /// False when more follows the first atom ("SO3H", "CH2OH", "OMe"): the label names a
    /// group and this is the atom that bonds to it.
    bool whole = true;

    friend bool operator==(const LabelAtom&, const LabelAtom&) = default;
};

/// The atom a label names; nothing when its text names no element ("R1", "Ph", "Et", "X").
/// Symbols match the periodic table exactly, a lower-case letter belonging to the symbol before
/// it. Blanks around the text are ignored.
std::optional<LabelAtom> readLabelAtom(std::string_view text);

/// The label text of a single atom: mass number, symbol and hydrogens (before it when
/// `hydrogensFirst`), then the charge; deuterium and tritium as "D" and "T".
std::string labelAtomText(const LabelAtom& atom);

} // namespace kestro
