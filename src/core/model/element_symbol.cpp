// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/element_symbol.h"

#include "core/model/store.h"

namespace kestro {

// Reads at most two letters, so "Cu" comes out as C and "Si" as S, while a plain "B", a lower-case
// symbol or an empty one gives `fallback`.
int32_t elementOfSymbol(std::string_view symbol, int32_t fallback) {
    const char c0 = symbol.empty() ? '\0' : symbol[0], c1 = symbol.size() > 1 ? symbol[1] : '\0';
    switch (c0) {
    case 'B':
        return c1 == 'r' ? Element::Br : fallback;
    case 'C':
        return c1 == 'l' ? Element::Cl : Element::C;
    case 'F':
        return Element::F;
    case 'N':
        return Element::N;
    case 'O':
        return Element::O;
    case 'S':
        return Element::S;
    default:
        return fallback;
    }
}

} // namespace kestro
