// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Ring commits: a ring figure becomes atoms, bonds and a ring structure, fusing onto
/// the atoms it lands on.
#pragma once

#include "core/canvas/drag_angle.h"
#include "core/canvas/template_preview.h"
#include "core/canvas/template_store.h"
#include "core/model/store.h"

#include <cstdint>

namespace kestro {

/// Cyclopropane, cyclobutane, cyclopentanes and cyclohexane: single bonds, none added between
/// two atoms already bonded; every atom on a vertex joins the new structure.
void commitRing(Document& doc, TemplatePreview& preview, DragAngle& drag, ObjectType structureType,
                const BondStyle& style);
/// Benzene with alternating bonds; reused atoms keep their structure and no bond is added
/// between two of them.
void commitBenzene1(Document& doc, TemplatePreview& preview, DragAngle& drag,
                    const BondStyle& style);
/// Benzene with aromatic bonds; a bond between two reused atoms is replaced by an aromatic one.
void commitBenzene2(Document& doc, TemplatePreview& preview, DragAngle& drag,
                    const BondStyle& style);

/// Removes every ring structure of type 1..4 that no atom names. Types 13 and 14 always stay.
void cleanUpRings(Document& doc);

} // namespace kestro
