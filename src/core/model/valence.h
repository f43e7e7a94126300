// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Atoms drawn with more bonds and hydrogens than their element and charge can hold, and
/// the sentence that says so.
///
/// Bonds count their orders. Aromatic bonds count one and a half each, rounded down, as a ring
/// atom with one double bond among them; a ring heteroatom may give its lone pair to the ring
/// instead (pyrrole, furan), so for it they count as single when the first count does not fit.
/// Hydrogens count when a label writes them; an unlabelled atom or one with the label the editor
/// generates has as many as its valence leaves. Labels naming a group or no element ("OMe",
/// "R1", "Ph") and elements with no standard valence are never over their valence.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestro {

struct Document;

/// What an atom holds beyond its valence.
struct ValenceExcess {
    int32_t element = 0;   ///< atomic number
    int32_t charge = 0;    ///< as its label writes it
    int32_t bonds = 0;     ///< sum of the bond orders, as counted
    int32_t hydrogens = 0; ///< written in its label
    int64_t limit = 0;     ///< the most bonds and hydrogens its element and charge hold

    friend bool operator==(const ValenceExcess&, const ValenceExcess&) = default;
};

/// The excess of a live atom; nothing when its valence is possible.
std::optional<ValenceExcess> valenceExcess(const Document& doc, int32_t atom);

/// "Carbon with 5 bonds: at most 4" in the language (0 English, 1 Russian).
std::string valenceExcessText(const ValenceExcess& excess, int32_t language);

} // namespace kestro
