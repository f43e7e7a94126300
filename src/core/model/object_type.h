// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The kinds of graphic object (`Structure::type`) and one row of traits for each.
///
/// The values are the ones the KSB file writes. A file may hold any other value; such an object
/// is kept and written back as it came, is drawn by nothing and takes the traits of no kind.
#pragma once

#include "core/common/texts.h"

#include <array>
#include <cstdint>

namespace kestro {

enum class ObjectType : int32_t {
    BenzeneCircle = 1, ///< benzene ring drawn with a circle inside
    Cyclohexane = 2,
    Cyclopentane = 3,
    Benzene = 4, ///< benzene ring drawn with three double bonds
    CircledPlus = 5,
    CircledMinus = 6,
    TwoArrows = 7,
    Arrow = 8,
    Line = 9,
    DashedLine = 10,
    Rectangle = 11,
    DashedRectangle = 12,
    Cyclopropane = 13,
    Cyclobutane = 14,
    DashedArrow = 15,
    TwinArrow = 16,
    CrossArrow = 17,
    CounterclockwiseArrow = 18,
    ClockwiseArrow = 19,
    WavyLine = 20,
    Plus = 21,
    Minus = 22,
    Brackets = 23,
    Circle = 24,
};

constexpr int32_t fileValue(ObjectType type) {
    return static_cast<int32_t>(type);
}
constexpr ObjectType objectTypeOf(int32_t fileValue) {
    return static_cast<ObjectType>(fileValue);
}

/// How far an object reaches from its points, for the selection box and for what is drawn.
enum class Extent : uint8_t {
    FirstPoint, ///< drawn at its first point only
    Segment,    ///< drawn between its two points
    HalfCircle, ///< a half circle on the chord between its points
    Brackets,   ///< a box between its points with serifs beyond it
    Circle,     ///< a circle around its first point through its second
};

/// The mark the overlay puts on an object under the pointer.
enum class ObjectMark : uint8_t {
    Outline,   ///< the outline of the segment between its points
    RingAtoms, ///< a circle on each atom of the ring
    Square,    ///< a square around its first point
    Corners,   ///< a box on each corner of the box its points span
    Ends,      ///< a box on each of its points
};

struct ObjectTraits {
    ObjectType type{};
    Text name{};                  ///< shown when the pointer is over its first point
    Text secondName{};            ///< shown over its second point when that is named otherwise
    bool ring = false;            ///< made with ring atoms bound to it (`Atom::structure`)
    bool removedWhenBare = false; ///< a ring removed once no atom is bound to it
    Extent extent = Extent::FirstPoint;
    bool endPoint = false;         ///< its second point is an end of its own, snapped and moved
    bool dragsFirstPoint = false;  ///< the position tool always moves its first point
    bool grabsFirstPoint = false;  ///< the pointer over its first point takes that point
    bool selectedByItself = false; ///< selected as an object, not through ring atoms
    ObjectMark mark = ObjectMark::Outline;

    /// Drawn between its two points; the pointer can take the second.
    constexpr bool twoPoints() const { return extent != Extent::FirstPoint; }
    /// The position tool takes it.
    constexpr bool positioned() const { return endPoint || dragsFirstPoint; }
};

inline constexpr std::array<ObjectTraits, 25> objectKinds{{
    {},
    {.type = ObjectType::BenzeneCircle,
     .name = {"Benzene", "Бензол"},
     .ring = true,
     .removedWhenBare = true,
     .mark = ObjectMark::RingAtoms},
    {.type = ObjectType::Cyclohexane,
     .name = {"Cyclohexane", "Циклогексан"},
     .ring = true,
     .removedWhenBare = true,
     .mark = ObjectMark::RingAtoms},
    {.type = ObjectType::Cyclopentane,
     .name = {"Cyclopentane", "Циклопентан"},
     .ring = true,
     .removedWhenBare = true,
     .mark = ObjectMark::RingAtoms},
    {.type = ObjectType::Benzene,
     .name = {"Benzene", "Бензол"},
     .ring = true,
     .removedWhenBare = true,
     .mark = ObjectMark::RingAtoms},
    {.type = ObjectType::CircledPlus,
     .name = {"Plus", "Плюс"},
     .dragsFirstPoint = true,
     .selectedByItself = true,
     .mark = ObjectMark::Square},
    {.type = ObjectType::CircledMinus,
     .name = {"Minus", "Минус"},
     .dragsFirstPoint = true,
     .selectedByItself = true,
     .mark = ObjectMark::Square},
    {.type = ObjectType::TwoArrows,
     .name = {"Two arrows", "Две стрелки"},
     .extent = Extent::Segment,
     .endPoint = true,
     .grabsFirstPoint = true,
     .selectedByItself = true,
     .mark = ObjectMark::Ends},
    {.type = ObjectType::Arrow,
     .name = {"Arrow", "Стрелка"},
     .extent = Extent::Segment,
     .endPoint = true,
     .grabsFirstPoint = true,
     .selectedByItself = true,
     .mark = ObjectMark::Ends},
    {.type = ObjectType::Line,
     .name = {"Line", "Линия"},
     .extent = Extent::Segment,
     .endPoint = true,
     .grabsFirstPoint = true,
     .selectedByItself = true,
     .mark = ObjectMark::Ends},
    {.type = ObjectType::DashedLine,
     .name = {"Dashed line", "Прерывистая линия"},
     .extent = Extent::Segment,
     .endPoint = true,
     .grabsFirstPoint = true,
     .selectedByItself = true,
     .mark = ObjectMark::Ends},
    {.type = ObjectType::Rectangle,
     .name = {"Rectangle", "Прямоугольник"},
     .extent = Extent::Segment,
     .endPoint = true,
     .grabsFirstPoint = true,
     .selectedByItself = true,
     .mark = ObjectMark::Corners},
    {.type = ObjectType::DashedRectangle,
     .name = {"Dashed rectangle", "Прерывистый прямоугольник"},
     .secondName = {"Dashed Rectangle", "Прерывистый прямоугольник"},
     .extent = Extent::Segment,
     .endPoint = true,
     .grabsFirstPoint = true,
     .selectedByItself = true,
     .mark = ObjectMark::Corners},
    {.type = ObjectType::Cyclopropane,
     .name = {"Cyclopropane", "Циклопропан"},
     .ring = true,
     .grabsFirstPoint = true,
     .mark = ObjectMark::RingAtoms},
    {.type = ObjectType::Cyclobutane,
     .name = {"Cyclobutane", "Циклобутан"},
     .ring = true,
     .grabsFirstPoint = true,
     .mark = ObjectMark::RingAtoms},
    {.type = ObjectType::DashedArrow,
     .name = {"Dashed arrow", "Прерывистая стрелка"},
     .extent = Extent::Segment,
     .endPoint = true,
     .grabsFirstPoint = true,
     .selectedByItself = true,
     .mark = ObjectMark::Ends},
    {.type = ObjectType::TwinArrow,
     .name = {"Twin arrow", "Двойная стрелка"},
     .extent = Extent::Segment,
     .endPoint = true,
     .grabsFirstPoint = true,
     .selectedByItself = true,
     .mark = ObjectMark::Ends},
    {.type = ObjectType::CrossArrow,
     .name = {"Cross arrow", "Перечеркнутая стрелка"},
     .extent = Extent::Segment,
     .endPoint = true,
     .grabsFirstPoint = true,
     .selectedByItself = true,
     .mark = ObjectMark::Ends},
    {.type = ObjectType::CounterclockwiseArrow,
     .name = {"Counterclockwise circle arrow", "Круглая стрелка против часовой стрелки"},
     .extent = Extent::HalfCircle,
     .endPoint = true,
     .grabsFirstPoint = true,
     .selectedByItself = true,
     .mark = ObjectMark::Ends},
    {.type = ObjectType::ClockwiseArrow,
     .name = {"Clockwise circle arrow", "Круглая стрелка по часовой стрелке"},
     .extent = Extent::HalfCircle,
     .endPoint = true,
     .grabsFirstPoint = true,
     .selectedByItself = true,
     .mark = ObjectMark::Ends},
    {.type = ObjectType::WavyLine,
     .name = {"Wavy line", "Волнистая линия"},
     .extent = Extent::Segment,
     .endPoint = true,
     .grabsFirstPoint = true,
     .selectedByItself = true,
     .mark = ObjectMark::Ends},
    {.type = ObjectType::Plus,
     .name = {"Plus", "Плюс"},
     .grabsFirstPoint = true,
     .selectedByItself = true,
     .mark = ObjectMark::Square},
    {.type = ObjectType::Minus,
     .name = {"Minus", "Минус"},
     .grabsFirstPoint = true,
     .selectedByItself = true,
     .mark = ObjectMark::Square},
    {.type = ObjectType::Brackets,
     .name = {"Brackets", "Скобки"},
     .extent = Extent::Brackets,
     .grabsFirstPoint = true,
     .selectedByItself = true,
     .mark = ObjectMark::Corners},
    {.type = ObjectType::Circle,
     .name = {"Cricle", "Круг"},
     .secondName = {"Circle", "Круг"},
     .extent = Extent::Circle,
     .endPoint = true,
     .grabsFirstPoint = true,
     .selectedByItself = true,
     .mark = ObjectMark::Ends},
}};

consteval bool rowsInValueOrder() {
    for (size_t i = 1; i < objectKinds.size(); ++i)
        if (fileValue(objectKinds[i].type) != static_cast<int32_t>(i)) return false;
    return true;
}
static_assert(rowsInValueOrder(), "objectKinds: row i is the kind of value i");

/// The row of a kind; a value of no kind gets the first row, which has no trait.
constexpr const ObjectTraits& traitsOf(ObjectType type) {
    const int32_t v = fileValue(type);
    return v >= 1 && v < static_cast<int32_t>(objectKinds.size()) ? objectKinds[size_t(v)]
                                                                  : objectKinds[0];
}

} // namespace kestro
