// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The change-type tool: one press advances the element of an atom or the order of a
/// bond.
#pragma once

#include "core/canvas/edit_result.h"

#include <cstdint>

namespace kestro {

struct EditContext;
struct HoverTarget;

/// Carbon, nitrogen, oxygen, sulfur, fluorine, chlorine, bromine, then carbon again; any type
/// from bromine up starts again at carbon.
constexpr int32_t nextElement(int32_t type) {
    return type >= 7 ? 1 : type + 1;
}

/// Single, double, triple, then single again. An aromatic bond (and any type outside 1..3)
/// becomes single, the first step of the cycle, as the aromatic bonds of an erased ring do.
constexpr int32_t nextBondType(int32_t type) {
    return type == 1 || type == 2 ? type + 1 : 1;
}

/// Press of the change-type tool. An atom, or the atom that a label shows, takes the next
/// element with its label; a bond takes the next order and its non-carbon atoms' labels follow
/// the new order of implied hydrogens. Free labels and structures are left alone.
EditResult changeType(EditContext& ctx, const HoverTarget& hover);

} // namespace kestro
