// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Store writes shared by the template commits: the match window, new atoms, new
/// structures and new bonds.
#pragma once

#include "core/common/geometry.h"
#include "core/model/store.h"

#include <cstdint>

namespace kestro {

/// What every new bond of a template takes from the settings and the Color menu.
struct BondStyle {
    float width = 1.3f;                         ///< bond width setting
    float rate = 1.0f;                          ///< bond spacing setting
    int32_t colorr = 0, colorg = 0, colorb = 0; ///< current drawing colour
};

/// True when the atom lies strictly within ±4 units of p in both coordinates.
bool inMatchWindow(const Atom& atom, DocPoint p);
/// The last atom in the match window of p, -1 for none.
int32_t lastAtomAt(const Document& doc, DocPoint p);

/// Appends a carbon atom at p bound to `structure`; returns its index.
int32_t appendCarbon(Document& doc, DocPoint p, int32_t structure);
/// Appends a structure of `type` at (x, y) with `angle`; returns its index.
int32_t appendStructure(Document& doc, ObjectType type, float x, float y, double angle);
/// Adds a bond with the style's width and colour and rate 1.0; false where addBond refuses.
bool addStyledBond(Document& doc, int32_t start, int32_t end, int32_t type, int32_t typeex,
                   const BondStyle& style);

} // namespace kestro
