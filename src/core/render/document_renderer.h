// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Drawing a whole document: the page, grid, bonds, graphic objects and labels.
#pragma once

#include "core/model/store.h"
#include "core/render/primitives.h"
#include "core/render/screen_view.h"

namespace kestro {

class DrawingIndex;
class Surface;
struct Settings;

inline constexpr int32_t pageWidth = 827, pageHeight = 1169;
inline constexpr Rgb drawWindowBackground{206, 243, 206};
inline constexpr Rgb gridColor{180, 180, 180};

enum class RenderMode : int32_t { Screen = 0, Paper = 1 };

/// The whole drawing with its origin (ox, oy) in document units. On screen: scale 1, the page
/// rectangle and, with `DrawGrid`, the grid; on paper: scale 10 under the caller's mapping, no
/// page or grid. Labels are drawn one logical unit per document unit, coloured by role with
/// `ColorFormulae`. With an index in step with the drawing, the screen pass looks only at the
/// entries near the surface's clip box.
void documentPass(Surface& s, const Document& doc, RenderMode mode, int32_t ox, int32_t oy,
                  const Settings& settings, const DrawingIndex* index = nullptr);

/// The whole drawing as the draw window shows it. At the actual size this is the screen's
/// document pass scrolled by the view; at any other scale the page, its grid and every object
/// are drawn at that scale, labels in fonts of the scaled size, and the lines of the page and
/// the grid one pixel wide. With an index in step with the drawing, only the entries near the
/// surface's clip box are looked at.
void screenPass(Surface& s, const Document& doc, const ScreenView& view, const Settings& settings,
                const DrawingIndex* index = nullptr);

/// The selected bonds (both atoms selected), structures and labels at scale 10, for metafiles.
void selectionPass(Surface& s, const Document& doc, double ox, double oy, const Settings& settings);

/// A document coordinate in the logical units of a pass drawn at `scale`: (v - origin) * scale,
/// in single precision when the scale is not 1.
double mapToLogical(float v, double origin, double scale);

/// Where a bond end meets its atom: the atom centre, or the edge of the atom's label.
/// `a` and `b` are the mapped centres of this end and the other one.
PointF clipBondEnd(const Document& doc, int32_t atom, PointF a, PointF b, double ox, double oy,
                   double scale);

} // namespace kestro
