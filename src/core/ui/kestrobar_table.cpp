// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui/kestrobar_table.h"

#include "core/common/texts.h"

#include <initializer_list>

namespace kestro {

namespace {

constexpr ButtonGroup group(std::initializer_list<int32_t> tools) {
    ButtonGroup g;
    for (const int32_t t : tools)
        g.tools[static_cast<size_t>(g.size++)] = t;
    return g;
}

constexpr std::array<ButtonGroup, buttonCount> groups{
    group({1}),
    group({17}),
    group({3, 5}),
    group({6, 4, 12}),
    group({7}),
    group({8}),
    group({9, 10, 29, 25, 26, 11}),
    group({13, 15, 35, 36, 41, 42}),
    group({14}),
    group({18, 16, 30, 31, 32, 33, 34}),
    group({19, 20, 27, 28, 39}),
    group({21, 22, 37}),
    group({23, 24, 38}),
    group({40}),
};

/// Row t - 1 for tool t.
constexpr std::array<Text, toolCount> hints{{
    {"Select/move", "Выделить/переместить"},
    {"Show atoms numbers", "Показать номера атомов"},
    {"Draw benzene type1", "Нарисовать бензол тип1"},
    {"Draw double bond", "Нарисовать двойную связь"},
    {"Draw benzene type2", "Нарисовать бензол тип2"},
    {"Draw single bond", "Нарисовать одинарную связь"},
    {"Change type of selected atom/bond: select and press key",
     "Изменить тип выделенного атома/связи: выделите и нажмите клавишу"},
    {"Eraser tool", "Ластик"},
    {"Draw cyclopentane type1", "Нарисовать циклопентан тип1"},
    {"Draw cyclopentane type2", "Нарисовать циклопентан тип2"},
    {"Draw cyclohexane", "Нарисовать циклогексан"},
    {"Draw triple bond", "Нарисовать тройную связь"},
    {"Draw plus in circle", "Нарисовать плюс в круге"},
    {"Add/edit label", "Добавить/изменить текст"},
    {"Draw minus in circle", "Нарисовать минус в круге"},
    {"Draw two arrows", "Нарисовать две стрелки"},
    {"Change position of selected atom/bond/arrows/line",
     "Изменить положение выделенного атома/связи/объекта"},
    {"Draw arrow", "Нарисовать стрелку"},
    {"Draw stereo-up wedge bond", "Нарисовать стерео-вверх клиновидную связь"},
    {"Draw stereo-down wedge bond", "Нарисовать стерео-вниз клиновидную связь"},
    {"Draw line", "Нарисовать линию"},
    {"Draw dashed line", "Нарисовать прерывистую линию"},
    {"Draw rectangle", "Нарисовать прямоугольник"},
    {"Draw dashed rectangle", "Нарисовать прерывистый прямоугольник"},
    {"Draw cyclopropane", "Нарисовать циклопропан"},
    {"Draw cyclobutane", "Нарисовать циклобутан"},
    {"Draw stereo-up bond", "Нарисовать стерео-вверх связь"},
    {"Draw stereo-down bond", "Нарисовать стерео-вниз связь"},
    {"Draw cyclopentane type2", "Нарисовать циклопентан тип2"},
    {"Draw dashed arrow", "Нарисовать прерывистую стрелку"},
    {"Draw twin arrow", "Нарисовать двойную стрелку"},
    {"Draw cross arrow", "Нарисовать перечеркнутую стрелку"},
    {"Draw counterclockwise circle arrow", "Нарисовать круговую стрелку против часов"},
    {"Draw clockwise circle arrow", "Нарисовать круговую стрелку по часам"},
    {"Draw plus", "Нарисовать плюс"},
    {"Draw minus", "Нарисовать минус"},
    {"Draw wavy line", "Нарисовать волнистую линию"},
    {"Draw circle", "Нарисовать круг"},
    {"Draw dashed bond", "Нарисовать прерывистую связь"},
    {"Draw brackets", "Нарисовать скобки"},
    {"Plus delta charge", ""},
    {"Minus delta charge", ""},
    {"", ""},
}};

bool within(int32_t v, int32_t lo, int32_t hi) {
    return v >= lo && v <= hi;
}

} // namespace

const std::array<ButtonGroup, buttonCount>& buttonGroups() {
    return groups;
}

std::array<int32_t, buttonCount> initialFaces() {
    std::array<int32_t, buttonCount> faces{};
    for (size_t i = 0; i < faces.size(); ++i)
        faces[i] = groups[i].tools[0];
    return faces;
}

bool toolEnabled(int32_t tool, bool documentOpen) {
    return documentOpen && tool >= 1 && tool <= 42;
}

std::string_view toolHint(int32_t tool, int32_t language) {
    if (tool < 1 || tool > toolCount || (language != English && language != Russian)) return {};
    return hints[static_cast<size_t>(tool - 1)].in(language);
}

WindowGeometry stripPlacement(int32_t clientLeft, int32_t toolbarTop) {
    return {clientLeft + 194, toolbarTop + 2, stripWidth, stripHeight};
}

WindowGeometry flyoutPlacement(const WindowGeometry& strip, int32_t button, int32_t groupSize) {
    return {strip.x + 22 * button + 12, strip.y + strip.height, flyoutWidth, 22 * groupSize + 21};
}

int32_t buttonAt(int32_t x, int32_t y, const std::array<int32_t, buttonCount>& faces,
                 bool documentOpen) {
    if (!within(y, 2, 22)) return -1;
    int32_t hit = -1;
    for (int32_t i = 0; i < buttonCount; ++i)
        if (within(x, 15 + 22 * i, 37 + 22 * i) &&
            toolEnabled(faces[static_cast<size_t>(i)], documentOpen))
            hit = i;
    return hit;
}

int32_t flyoutItemAt(int32_t x, int32_t y, const ButtonGroup& group, bool documentOpen) {
    if (!within(x, 2, 22)) return -1;
    int32_t hit = -1;
    for (int32_t i = 0; i < group.size; ++i)
        if (within(y, 15 + 22 * i, 37 + 22 * i) &&
            toolEnabled(group.tools[static_cast<size_t>(i)], documentOpen))
            hit = i;
    return hit;
}

bool insideStrip(int32_t x, int32_t y) {
    return x > 0 && x < stripWidth && y > 0 && y < stripHeight;
}

bool insideFlyout(int32_t x, int32_t y, int32_t groupSize) {
    return within(x, 0, flyoutWidth) && within(y, 0, 22 * groupSize + 21);
}

} // namespace kestro
