// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Ring and shape templates: what the draw window calls for a template tool at the
/// press (buildPreview), at every move (updateDragAngle, buildPreview) and at the release
/// (commitTemplate).
#pragma once

#include "core/canvas/drag_angle.h"
#include "core/canvas/object_commit.h"
#include "core/canvas/ring_commit.h"
#include "core/canvas/template_preview.h"
#include "core/canvas/template_store.h"
#include "core/canvas/template_tools.h"
#include "core/model/store.h"

#include <cstdint>

namespace kestro {

/// Writes the figure of `tool` into the store and clears the preview. Does nothing while the
/// preview is inactive or for a tool without a template. Relies on the headroom ensured at the
/// press (at most 6 atoms, 6 bonds and 1 structure are added).
void commitTemplate(Document& doc, TemplatePreview& preview, DragAngle& drag, Tool tool,
                    const BondStyle& style);

} // namespace kestro
