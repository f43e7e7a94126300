// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/template_tools.h"

namespace kestro {

namespace {

// Maps a tool number to the template it draws. The small builders each set the fields of one kind
// of figure and leave the rest at their defaults, and the switch picks a builder and its values
// for each number.
TemplateTool bond(int32_t type, int32_t typeex, bool replaces) {
    TemplateTool t;
    t.kind = TemplateKind::Bond;
    t.bondType = type;
    t.typeex = typeex;
    t.replaces = replaces;
    return t;
}

// With omitted at -1 no vertex index matches, so the whole polygon is drawn.
TemplateTool ring(ObjectType structureType, int32_t members, int32_t omitted,
                  RingKind kind = RingKind::Plain) {
    TemplateTool t;
    t.kind = TemplateKind::Ring;
    t.structureType = structureType;
    t.members = members;
    t.omitted = omitted;
    t.ring = kind;
    return t;
}

TemplateTool object(TemplateKind kind, ObjectType structureType, bool boxDefault = false) {
    TemplateTool t;
    t.kind = kind;
    t.structureType = structureType;
    t.boxDefault = boxDefault;
    return t;
}

TemplateTool line(ObjectType structureType) {
    return object(TemplateKind::TwoPoint, structureType);
}
// Differs from line only in boxDefault; both hold a press point and a pointer.
TemplateTool box(ObjectType structureType) {
    return object(TemplateKind::TwoPoint, structureType, true);
}
TemplateTool sign(ObjectType structureType) {
    return object(TemplateKind::OnePoint, structureType);
}

} // namespace

TemplateTool templateTool(int32_t tool) {
    switch (tool) {
    case 3:
        return ring(ObjectType::Benzene, 6, -1, RingKind::Benzene1);
    case 4:
        return bond(2, 0, true);
    case 5:
        return ring(ObjectType::BenzeneCircle, 6, -1, RingKind::Benzene2);
    case 6:
        return bond(1, 0, false);
    case 9:
        return ring(ObjectType::Cyclopentane, 5, -1);
    // A five-membered ring made from a hexagon: dropping vertex 4 leaves 0, 1, 2, 3 and 5, and the
    // edge from 3 goes straight to 5.
    case 10:
        return ring(ObjectType::Cyclopentane, 6, 4);
    case 11:
        return ring(ObjectType::Cyclohexane, 6, -1);
    case 12:
        return bond(3, 0, false);
    case 13:
        return sign(ObjectType::CircledPlus);
    case 15:
        return sign(ObjectType::CircledMinus);
    case 16:
        return line(ObjectType::TwoArrows);
    case 18:
        return line(ObjectType::Arrow);
    // Tools 19, 20, 27, 28 and 39 share bond type 1 and are told apart by typeex 1 to 5. They
    // replace an existing bond, unlike the plain single bond of tool 6.
    case 19:
        return bond(1, 1, true);
    case 20:
        return bond(1, 2, true);
    case 21:
        return line(ObjectType::Line);
    case 22:
        return line(ObjectType::DashedLine);
    case 23:
        return box(ObjectType::Rectangle);
    case 24:
        return box(ObjectType::DashedRectangle);
    case 25:
        return ring(ObjectType::Cyclopropane, 3, -1);
    case 26:
        return ring(ObjectType::Cyclobutane, 4, -1);
    case 27:
        return bond(1, 3, true);
    case 28:
        return bond(1, 4, true);
    // The same hexagon with vertex 2 dropped, so the long edge joins vertices 1 and 3.
    case 29:
        return ring(ObjectType::Cyclopentane, 6, 2);
    case 30:
        return line(ObjectType::DashedArrow);
    case 31:
        return line(ObjectType::TwinArrow);
    case 32:
        return line(ObjectType::CrossArrow);
    case 33:
        return line(ObjectType::CounterclockwiseArrow);
    case 34:
        return line(ObjectType::ClockwiseArrow);
    case 35:
        return sign(ObjectType::Plus);
    case 36:
        return sign(ObjectType::Minus);
    case 37:
        return line(ObjectType::WavyLine);
    case 38:
        return box(ObjectType::Circle);
    case 39:
        return bond(1, 5, true);
    case 40:
        return box(ObjectType::Brackets);
    // Numbers without a figure, such as 1 or 14, give kind None, for which buildPreview and
    // commitTemplate do nothing.
    default:
        return {};
    }
}

} // namespace kestro
