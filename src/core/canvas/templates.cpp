// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/templates.h"

namespace kestro {

// Sends a finished drag to the commit function for the tool's kind of figure. The template is
// looked up again from the tool, so the tool must be the one the preview was built for.
void commitTemplate(Document& doc, TemplatePreview& preview, DragAngle& drag, Tool tool,
                    const BondStyle& style) {
    const TemplateTool t = templateTool(tool);
    switch (t.kind) {
    case TemplateKind::Ring:
        // Only plain rings pass a structure type, as they cover several ring sizes.
        switch (t.ring) {
        case RingKind::Plain:
            commitRing(doc, preview, drag, t.structureType, style);
            break;
        case RingKind::Benzene1:
            commitBenzene1(doc, preview, drag, style);
            break;
        case RingKind::Benzene2:
            commitBenzene2(doc, preview, drag, style);
            break;
        }
        // The breaks above leave only the inner switch; without this one a ring would also be
        // committed as a bond.
        break;
    case TemplateKind::Bond:
        commitBond(doc, preview, drag, t.bondType, t.typeex, t.replaces, style);
        break;
    case TemplateKind::TwoPoint:
        commitTwoPoint(doc, preview, drag, t.structureType, t.boxDefault);
        break;
    case TemplateKind::OnePoint:
        commitOnePoint(doc, preview, drag, t.structureType);
        break;
    case TemplateKind::None:
        break;
    }
}

} // namespace kestro
