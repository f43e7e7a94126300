// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/hover_texts.h"

#include <array>

namespace kestro {

namespace {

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

constexpr std::array<Text, 24> structures{{
    {"Benzene", "Бензол"},
    {"Cyclohexane", "Циклогексан"},
    {"Cyclopentane", "Циклопентан"},
    {"Benzene", "Бензол"},
    {"Plus", "Плюс"},
    {"Minus", "Минус"},
    {"Two arrows", "Две стрелки"},
    {"Arrow", "Стрелка"},
    {"Line", "Линия"},
    {"Dashed line", "Прерывистая линия"},
    {"Rectangle", "Прямоугольник"},
    {"Dashed rectangle", "Прерывистый прямоугольник"},
    {"Cyclopropane", "Циклопропан"},
    {"Cyclobutane", "Циклобутан"},
    {"Dashed arrow", "Прерывистая стрелка"},
    {"Twin arrow", "Двойная стрелка"},
    {"Cross arrow", "Перечеркнутая стрелка"},
    {"Counterclockwise circle arrow", "Круглая стрелка против часовой стрелки"},
    {"Clockwise circle arrow", "Круглая стрелка по часовой стрелке"},
    {"Wavy line", "Волнистая линия"},
    {"Plus", "Плюс"},
    {"Minus", "Минус"},
    {"Brackets", "Скобки"},
    {"Cricle", "Круг"},
}};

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

Text structureName(int32_t type, bool secondPoint) {
    if (secondPoint && type == 12) return {"Dashed Rectangle", "Прерывистый прямоугольник"};
    if (secondPoint && type == 24) return {"Circle", "Круг"};
    return entry(structures, type);
}

} // namespace kestro
