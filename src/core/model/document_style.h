// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief House styles for journals: the numbers of a style in points, and what they are in
/// the drawing's own terms. This is the one place where points become document units.
///
/// The page has 100 document units an inch and an inch has 72 points, so a point is 100/72
/// units. The drawing rules fix the shapes' proportions to the bond's width w and spacing rate:
/// lines are w wide, the second line of a double bond lies 4.94 * rate away, stereo wedges and
/// bands are 4.6 * w wide and hashes 2.3 * w apart. A style therefore sets w from its line width
/// and rate from its double-bond spacing; its bold width and hash spacing are kept for what they
/// are, and the wedges and hashes follow from w.
#pragma once

#include <cstdint>

namespace kestro {

struct Document;
struct Settings;
class TextMetrics;

/// A style as journals state it.
struct StyleInPoints {
    double bondLength, lineWidth, boldWidth;
    double doubleSpacing; ///< the share of the bond length between the lines of a double bond
    double hashSpacing;
    int32_t font;     ///< index into the font table
    double labelSize; ///< points
};

/// ACS 1996: bond length 14.4 pt, line width 0.6 pt, bold width 2.0 pt, double-bond spacing
/// 18 % of the bond length, hash spacing 2.5 pt, Arial 10 pt labels.
inline constexpr StyleInPoints acs1996{14.4, 0.6, 2.0, 0.18, 2.5, 1, 10};

/// The same in document units and drawing values.
struct DocumentStyle {
    float bondLength;  ///< document units
    float bondWidth;   ///< Bond.width: the line width
    float bondRate;    ///< Bond.rate: the double-bond spacing / 4.94
    float boldWidth;   ///< document units; the wedges follow w
    float hashSpacing; ///< document units; the hashes follow w
    int32_t font;
    int32_t labelSize; ///< the character height of labels, from the label size list
    int32_t fontItem;  ///< its index in the list
};

inline constexpr double unitsPerPoint = 100.0 / 72.0;

DocumentStyle documentStyle(const StyleInPoints& style);

/// New drawing follows the style: bond length, width and spacing, label font and size.
void applyStyle(Settings& settings, const DocumentStyle& style);

/// The selection takes the style: its bonds (both atoms selected) their width and spacing,
/// its labels the font and size (atom labels laid out again), and its atoms, structures and
/// free labels move about the selection's centre so that its mean bond length becomes the
/// style's. Returns whether anything was selected.
bool applyStyleToSelection(Document& doc, const DocumentStyle& style, TextMetrics& metrics);

} // namespace kestro
