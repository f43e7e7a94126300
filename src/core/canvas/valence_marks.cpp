// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/valence_marks.h"

#include "core/canvas/hover.h"
#include "core/canvas/saturating.h"
#include "core/common/numbers.h"
#include "core/common/settings.h"
#include "core/host.h"
#include "core/model/store.h"
#include "core/model/valence.h"
#include "core/render/drawing_index.h"
#include "core/render/surface.h"
#include "core/status_parts.h"

#include <cmath>
#include <optional>
#include <vector>

namespace kestro {

namespace {

// Finds atoms whose valence is exceeded and points them out on the screen, leaving the document
// unchanged. The mark pass narrows the atoms to those near the clip box and rings each one for
// which valenceExcess returns a value. The status text puts the same question to the pointed atom
// alone. The mark pass checks the user's setting itself, while showValenceReason leaves that to
// its caller.
size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

constexpr Rgb markColor{230, 0, 0};
/// Screen pixels, at every zoom.
constexpr int32_t markRadius = 9, markWidth = 2;

/// The atoms whose centres lie within `margin` pixels of the clip box, ascending.
std::vector<int32_t> atomsInView(const Document& doc, const ClipBox& clip, const ScreenView& view,
                                 double margin, const DrawingIndex* index) {
    // Screen pixels become document units by adding the scroll and dividing by the scale: a clip
    // edge at 0 with margin 11, scroll 200 and scale 2 gives 94.5.
    const AreaD area{(clip.left - margin + view.scrollX) / view.scale,
                     (clip.top - margin + view.scrollY) / view.scale,
                     (clip.right + margin + view.scrollX) / view.scale,
                     (clip.bottom + margin + view.scrollY) / view.scale};
    std::vector<int32_t> ids;
    // Bounds that are infinite or not a number are kept from the index; every atom is then a
    // candidate for the test below.
    if (index && std::isfinite(area.left) && std::isfinite(area.top) && std::isfinite(area.right) &&
        std::isfinite(area.bottom)) {
        index->atoms().query(area, ids);
    } else {
        ids.resize(idx(doc.atomCount));
        for (int32_t a = 0; a < doc.atomCount; ++a)
            ids[idx(a)] = a;
    }
    // A position that is not a number fails every comparison and is left out.
    std::erase_if(ids, [&](int32_t a) {
        const Atom& atom = doc.atoms[idx(a)];
        return !(atom.x >= area.left && atom.x <= area.right && atom.y >= area.top &&
                 atom.y <= area.bottom);
    });
    return ids;
}

/// The atom the pointer is on: a bare atom, or the atom a label under it shows.
std::optional<int32_t> pointedAtom(const HoverTarget& hover, const Document& doc) {
    switch (pointedKind(hover, doc)) {
    case HoverKind::Atom:
        return hover.atom;
    case HoverKind::Label: {
        // A label whose atom number is outside the document's range has no valence to report.
        const int32_t a = doc.labels[idx(hover.label)].atom;
        if (a >= 0 && a < doc.atomCount) return a;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

void valenceMarkPass(Surface& s, const Document& doc, const Settings& settings,
                     const ScreenView& view, const DrawingIndex* index) {
    if (!settings.valenceWarnings) return;
    const std::vector<int32_t> atoms =
        atomsInView(doc, s.clipBox(), view, markRadius + markWidth, index);
    // The null brush leaves the ring hollow, so the atom's drawing stays visible inside it.
    const Pen previousPen = s.selectPen(Pen::solid(markWidth, markColor));
    const Brush previousBrush = s.selectBrush(Brush::stockNull());
    for (const int32_t a : atoms) {
        if (!valenceExcess(doc, a)) continue;
        const Atom& atom = doc.atoms[idx(a)];
        // Scaled, truncated, then scrolled: 100.4 at scale 1.5 and scroll 30 gives 150, then 120.
        // Widening the scroll before negating it keeps even the lowest 32-bit value from
        // overflowing.
        const int32_t x = shifted(truncToInt(atom.x * view.scale), -int64_t{view.scrollX});
        const int32_t y = shifted(truncToInt(atom.y * view.scale), -int64_t{view.scrollY});
        s.ellipse(shifted(x, -markRadius), shifted(y, -markRadius), shifted(x, markRadius + 1),
                  shifted(y, markRadius + 1));
    }
    s.selectBrush(previousBrush);
    s.selectPen(previousPen);
}

void showValenceReason(const HoverTarget& hover, const Document& doc, int32_t language,
                       Host& host) {
    const std::optional<int32_t> atom = pointedAtom(hover, doc);
    // Without a pointed atom, or without an excess, the status text is left as it stands.
    if (!atom) return;
    if (const std::optional<ValenceExcess> excess = valenceExcess(doc, *atom))
        host.setStatusText(statusMessagePart, valenceExcessText(*excess, language));
}

} // namespace kestro
