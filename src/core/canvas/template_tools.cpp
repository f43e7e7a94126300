// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/template_tools.h"

namespace kestro {

namespace {

TemplateTool bond(int32_t type, int32_t typeex, bool replaces) {
    TemplateTool t;
    t.kind = TemplateKind::Bond;
    t.bondType = type;
    t.typeex = typeex;
    t.replaces = replaces;
    return t;
}

TemplateTool ring(int32_t structureType, int32_t members, int32_t omitted,
                  RingKind kind = RingKind::Plain) {
    TemplateTool t;
    t.kind = TemplateKind::Ring;
    t.structureType = structureType;
    t.members = members;
    t.omitted = omitted;
    t.ring = kind;
    return t;
}

TemplateTool object(TemplateKind kind, int32_t structureType, bool boxDefault = false) {
    TemplateTool t;
    t.kind = kind;
    t.structureType = structureType;
    t.boxDefault = boxDefault;
    return t;
}

TemplateTool line(int32_t structureType) {
    return object(TemplateKind::TwoPoint, structureType);
}
TemplateTool box(int32_t structureType) {
    return object(TemplateKind::TwoPoint, structureType, true);
}
TemplateTool sign(int32_t structureType) {
    return object(TemplateKind::OnePoint, structureType);
}

} // namespace

TemplateTool templateTool(int32_t tool) {
    switch (tool) {
    case 3:
        return ring(4, 6, -1, RingKind::Benzene1);
    case 4:
        return bond(2, 0, true);
    case 5:
        return ring(1, 6, -1, RingKind::Benzene2);
    case 6:
        return bond(1, 0, false);
    case 9:
        return ring(3, 5, -1);
    case 10:
        return ring(3, 6, 4);
    case 11:
        return ring(2, 6, -1);
    case 12:
        return bond(3, 0, false);
    case 13:
        return sign(5);
    case 15:
        return sign(6);
    case 16:
        return line(7);
    case 18:
        return line(8);
    case 19:
        return bond(1, 1, true);
    case 20:
        return bond(1, 2, true);
    case 21:
        return line(9);
    case 22:
        return line(10);
    case 23:
        return box(11);
    case 24:
        return box(12);
    case 25:
        return ring(13, 3, -1);
    case 26:
        return ring(14, 4, -1);
    case 27:
        return bond(1, 3, true);
    case 28:
        return bond(1, 4, true);
    case 29:
        return ring(3, 6, 2);
    case 30:
        return line(15);
    case 31:
        return line(16);
    case 32:
        return line(17);
    case 33:
        return line(18);
    case 34:
        return line(19);
    case 35:
        return sign(21);
    case 36:
        return sign(22);
    case 37:
        return line(20);
    case 38:
        return box(24);
    case 39:
        return bond(1, 5, true);
    case 40:
        return box(23);
    default:
        return {};
    }
}

} // namespace kestro
