// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/hover_texts.h"

#include <array>

namespace kestro {

namespace {

// Turns stored type numbers into bilingual names for the status bar. Elements and bonds come from
// fixed tables whose row order must follow the type numbers, while graphic objects carry their
// names in their traits.
constexpr std::array<Text, 7> elements{{
    {"Carbon", "Углерод"},
    {"Nitrogen", "Азот"},
    {"Oxygen", "Кислород"},
    {"Sulfur", "Сера"},
    {"Fluorine", "Фтор"},
    {"Chlorine", "Хлор"},
    {"Bromine", "Бром"},
}};

constexpr std::array<Text, 4> bonds{{
    {"Single bond", "Одинарная связь"},
    {"Double bond", "Двойная связь"},
    {"Triple bond", "Тройная связь"},
    {"Aromatic bond", "Ароматическая связь"},
}};

// Types count from 1: type 7 reads row 6 of the elements, while 0 and 8 give an empty text.
template <size_t N> Text entry(const std::array<Text, N>& table, int32_t type) {
    if (type < 1 || type > static_cast<int32_t>(N)) return {};
    return table[static_cast<size_t>(type - 1)];
}

} // namespace

Text elementName(int32_t type) {
    return entry(elements, type);
}

Text bondName(int32_t type) {
    return entry(bonds, type);
}

Text structureName(ObjectType type, bool secondPoint) {
    const ObjectTraits& kind = traitsOf(type);
    // Kinds without a separate second name fall back to the main one.
    return secondPoint && !kind.secondName.en.empty() ? kind.secondName : kind.name;
}

} // namespace kestro
