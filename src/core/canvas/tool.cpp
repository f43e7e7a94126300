// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/tool.h"

#include <array>

namespace kestro {

namespace {

// Describes every tool in one compile-time table: its hint, figure, preview style, button picture
// and a few extras. The small builders above the table fill in the figure and picture of a row.
// Rows stand in tool order, which is checked while compiling, so traitsOf can index the table
// directly instead of searching. templateTool hands out the figure part, and buildPreview and
// commitTemplate both take it from there, so what is dragged and what is stored come from the same
// row.
constexpr TemplateTool bond(int32_t type, int32_t typeex, bool replaces) {
    TemplateTool t;
    t.kind = TemplateKind::Bond;
    t.bondType = type;
    t.typeex = typeex;
    t.replaces = replaces;
    return t;
}

// A ring lies on a regular polygon of the given number of members, with one vertex left out unless
// omitted is -1. Cyclopentane appears in both forms: type 1 is a true pentagon (5, -1), while type
// 2 is a hexagon without vertex 4 (6, 4) and its mirrored form one without vertex 2 (6, 2). Keep
// members at 6 or less, because buildRingPreview collects the vertices in an array of six.
constexpr TemplateTool ring(ObjectType structureType, int32_t members, int32_t omitted,
                            RingKind kind = RingKind::Plain) {
    // The struct's default initialisers cover the fields not set below, so a ring has bond type 0
    // and replaces nothing.
    TemplateTool t;
    t.kind = TemplateKind::Ring;
    t.structureType = structureType;
    t.members = members;
    t.omitted = omitted;
    // Decides both the edge types in the preview and which commit function runs. Plain rings get
    // single edges throughout.
    t.ring = kind;
    return t;
}

// Shared by line, box and sign, which fix the kind so that a row cannot mix them up. The kind has
// to be TwoPoint or OnePoint, since members, ring and bond fields stay at their defaults and would
// give a ring no vertices.
constexpr TemplateTool object(TemplateKind kind, ObjectType structureType, bool boxDefault) {
    TemplateTool t;
    t.kind = kind;
    t.structureType = structureType;
    t.boxDefault = boxDefault;
    return t;
}

// For figures that run from the press point to the pointer, such as arrows and the wavy line. With
// boxDefault false, a plain click gives a line and not a box.
constexpr TemplateTool line(ObjectType structureType) {
    return object(TemplateKind::TwoPoint, structureType, false);
}
// For figures spanned by two points, including the circle and the brackets. They take the same
// preview and commit path as lines; only the size given by a plain click differs.
constexpr TemplateTool box(ObjectType structureType) {
    return object(TemplateKind::TwoPoint, structureType, true);
}
// For figures placed by the press alone: buildOnePointPreview takes no pointer, so dragging does
// not change them.
constexpr TemplateTool sign(ObjectType structureType) {
    return object(TemplateKind::OnePoint, structureType, false);
}

// For pictures that need nothing but their kind, such as the eraser or a ring. The members not
// named here take their defaults.
constexpr ToolPicture own(PictureKind kind) {
    return {.kind = kind};
}
// Carries no end points, only the stroke. The rows vary it by bond: width 1.2 for the triple bond,
// 1.5 for the hashed wedge, and width 1 with dash 3 for the dashed bond.
constexpr ToolPicture bondPicture(double width, double dash = 0) {
    return {.kind = PictureKind::Bond, .width = width, .dash = dash};
}
// The two points are given in the picture's own small coordinates, and their order matters: the
// counterclockwise arrow goes from x 19 to 3, the clockwise one from 1 to 17. The circle goes from
// the centre to (17, 10), 7 units away. Plus and Minus need only the centre and pass an empty
// second point.
constexpr ToolPicture objectPicture(PointF from, PointF to, double width, double dash = 0) {
    // Designated initialisers must follow the order in which the struct declares its members, so
    // reordering ToolPicture means changing this line too.
    return {.kind = PictureKind::Object, .from = from, .to = to, .width = width, .dash = dash};
}

/// Pictures of signs and circles are centred on this point.
constexpr PointF centre{10, 10};

// Stands in for tool numbers outside the table. As a namespace-scope constant it outlives each
// call, so traitsOf can return a reference to it.
constexpr ToolTraits unknown{};

/// Row t - 1 for tool t.
constexpr std::array<ToolTraits, toolCount> tools{{
    {.tool = Tool::Select,
     .hint = {"Select/move", "Выделить/переместить"},
     .enabled = true,
     .picture = own(PictureKind::Pointer)},
    {.tool = Tool::AtomNumbers,
     .hint = {"Show atoms numbers", "Показать номера атомов"},
     .enabled = true},
    {.tool = Tool::BenzeneType1,
     .hint = {"Draw benzene type1", "Нарисовать бензол тип1"},
     .enabled = true,
     .figure = ring(ObjectType::Benzene, 6, -1, RingKind::Benzene1),
     .preview = ToolPreview::Segments,
     .picture = own(PictureKind::Ring)},
    {.tool = Tool::DoubleBond,
     .hint = {"Draw double bond", "Нарисовать двойную связь"},
     .enabled = true,
     .figure = bond(2, 0, true),
     .preview = ToolPreview::Segments,
     .picture = bondPicture(1)},
    {.tool = Tool::BenzeneType2,
     .hint = {"Draw benzene type2", "Нарисовать бензол тип2"},
     .enabled = true,
     .figure = ring(ObjectType::BenzeneCircle, 6, -1, RingKind::Benzene2),
     .preview = ToolPreview::Segments,
     .picture = own(PictureKind::Ring)},
    {.tool = Tool::SingleBond,
     .hint = {"Draw single bond", "Нарисовать одинарную связь"},
     .enabled = true,
     .figure = bond(1, 0, false),
     .preview = ToolPreview::Segments,
     .picture = bondPicture(1)},
    {.tool = Tool::ChangeType,
     .hint = {"Change type of selected atom/bond: select and press key",
              "Изменить тип выделенного атома/связи: выделите и нажмите клавишу"},
     .enabled = true,
     .picture = own(PictureKind::ChangeType)},
    {.tool = Tool::Eraser,
     .hint = {"Eraser tool", "Ластик"},
     .enabled = true,
     .picture = own(PictureKind::Eraser)},
    {.tool = Tool::CyclopentaneType1,
     .hint = {"Draw cyclopentane type1", "Нарисовать циклопентан тип1"},
     .enabled = true,
     .figure = ring(ObjectType::Cyclopentane, 5, -1),
     .preview = ToolPreview::Segments,
     .snapStep = 18,
     .picture = own(PictureKind::Ring)},
    {.tool = Tool::CyclopentaneType2,
     .hint = {"Draw cyclopentane type2", "Нарисовать циклопентан тип2"},
     .enabled = true,
     .figure = ring(ObjectType::Cyclopentane, 6, 4),
     .preview = ToolPreview::Segments,
     .picture = own(PictureKind::Ring)},
    {.tool = Tool::Cyclohexane,
     .hint = {"Draw cyclohexane", "Нарисовать циклогексан"},
     .enabled = true,
     .figure = ring(ObjectType::Cyclohexane, 6, -1),
     .preview = ToolPreview::Segments,
     .picture = own(PictureKind::Ring)},
    {.tool = Tool::TripleBond,
     .hint = {"Draw triple bond", "Нарисовать тройную связь"},
     .enabled = true,
     .figure = bond(3, 0, false),
     .preview = ToolPreview::Segments,
     .picture = bondPicture(1.2)},
    {.tool = Tool::CircledPlus,
     .hint = {"Draw plus in circle", "Нарисовать плюс в круге"},
     .enabled = true,
     .figure = sign(ObjectType::CircledPlus),
     .preview = ToolPreview::Object,
     .picture = {.kind = PictureKind::FilledObject, .from = centre, .width = 1.5}},
    {.tool = Tool::Label,
     .hint = {"Add/edit label", "Добавить/изменить текст"},
     .enabled = true,
     .picture = own(PictureKind::Label)},
    {.tool = Tool::CircledMinus,
     .hint = {"Draw minus in circle", "Нарисовать минус в круге"},
     .enabled = true,
     .figure = sign(ObjectType::CircledMinus),
     .preview = ToolPreview::Object,
     .picture = {.kind = PictureKind::FilledObject, .from = centre, .width = 1.5}},
    {.tool = Tool::TwoArrows,
     .hint = {"Draw two arrows", "Нарисовать две стрелки"},
     .enabled = true,
     .figure = line(ObjectType::TwoArrows),
     .preview = ToolPreview::Object,
     .picture = objectPicture({2, 6}, {19, 6}, 1.2)},
    {.tool = Tool::Position,
     .hint = {"Change position of selected atom/bond/arrows/line",
              "Изменить положение выделенного атома/связи/объекта"},
     .enabled = true,
     .picture = own(PictureKind::MoveCross)},
    {.tool = Tool::Arrow,
     .hint = {"Draw arrow", "Нарисовать стрелку"},
     .enabled = true,
     .figure = line(ObjectType::Arrow),
     .preview = ToolPreview::Object,
     .picture = objectPicture({2, 10}, {19, 10}, 1.2)},
    {.tool = Tool::Wedge,
     .hint = {"Draw stereo-up wedge bond", "Нарисовать стерео-вверх клиновидную связь"},
     .enabled = true,
     .figure = bond(1, 1, true),
     .preview = ToolPreview::Wedge,
     .picture = bondPicture(1.3)},
    {.tool = Tool::HashedWedge,
     .hint = {"Draw stereo-down wedge bond", "Нарисовать стерео-вниз клиновидную связь"},
     .enabled = true,
     .figure = bond(1, 2, true),
     .preview = ToolPreview::HashedWedge,
     .picture = bondPicture(1.5)},
    {.tool = Tool::Line,
     .hint = {"Draw line", "Нарисовать линию"},
     .enabled = true,
     .figure = line(ObjectType::Line),
     .preview = ToolPreview::Stroke,
     .picture = objectPicture({2, 18}, {19, 1}, 1)},
    {.tool = Tool::DashedLine,
     .hint = {"Draw dashed line", "Нарисовать прерывистую линию"},
     .enabled = true,
     .figure = line(ObjectType::DashedLine),
     .preview = ToolPreview::Object,
     .picture = objectPicture({2, 18}, {19, 1}, 1, 3)},
    {.tool = Tool::Rectangle,
     .hint = {"Draw rectangle", "Нарисовать прямоугольник"},
     .enabled = true,
     .figure = box(ObjectType::Rectangle),
     .preview = ToolPreview::Object,
     .picture = {.kind = PictureKind::Box, .from = {2, 4}, .to = {19, 15}}},
    {.tool = Tool::DashedRectangle,
     .hint = {"Draw dashed rectangle", "Нарисовать прерывистый прямоугольник"},
     .enabled = true,
     .figure = box(ObjectType::DashedRectangle),
     .preview = ToolPreview::Object,
     .picture = objectPicture({2, 4}, {18, 14}, 1, 2)},
    {.tool = Tool::Cyclopropane,
     .hint = {"Draw cyclopropane", "Нарисовать циклопропан"},
     .enabled = true,
     .figure = ring(ObjectType::Cyclopropane, 3, -1),
     .preview = ToolPreview::Segments,
     .picture = own(PictureKind::Ring)},
    {.tool = Tool::Cyclobutane,
     .hint = {"Draw cyclobutane", "Нарисовать циклобутан"},
     .enabled = true,
     .figure = ring(ObjectType::Cyclobutane, 4, -1),
     .preview = ToolPreview::Segments,
     .picture = own(PictureKind::Ring)},
    {.tool = Tool::BoldBand,
     .hint = {"Draw stereo-up bond", "Нарисовать стерео-вверх связь"},
     .enabled = true,
     .figure = bond(1, 3, true),
     .preview = ToolPreview::Segments,
     .picture = bondPicture(1)},
    {.tool = Tool::HashedBand,
     .hint = {"Draw stereo-down bond", "Нарисовать стерео-вниз связь"},
     .enabled = true,
     .figure = bond(1, 4, true),
     .preview = ToolPreview::Segments,
     .picture = bondPicture(1)},
    {.tool = Tool::CyclopentaneType2Mirrored,
     .hint = {"Draw cyclopentane type2", "Нарисовать циклопентан тип2"},
     .enabled = true,
     .figure = ring(ObjectType::Cyclopentane, 6, 2),
     .preview = ToolPreview::Segments,
     .picture = own(PictureKind::Ring)},
    {.tool = Tool::DashedArrow,
     .hint = {"Draw dashed arrow", "Нарисовать прерывистую стрелку"},
     .enabled = true,
     .figure = line(ObjectType::DashedArrow),
     .preview = ToolPreview::Object,
     .picture = objectPicture({1, 10}, {20, 10}, 0.8)},
    {.tool = Tool::TwinArrow,
     .hint = {"Draw twin arrow", "Нарисовать двойную стрелку"},
     .enabled = true,
     .figure = line(ObjectType::TwinArrow),
     .preview = ToolPreview::Object,
     .picture = objectPicture({1, 10}, {20, 10}, 1.2)},
    {.tool = Tool::CrossArrow,
     .hint = {"Draw cross arrow", "Нарисовать перечеркнутую стрелку"},
     .enabled = true,
     .figure = line(ObjectType::CrossArrow),
     .preview = ToolPreview::Object,
     .picture = objectPicture({2, 10}, {19, 10}, 1.2)},
    {.tool = Tool::CounterclockwiseArrow,
     .hint = {"Draw counterclockwise circle arrow", "Нарисовать круговую стрелку против часов"},
     .enabled = true,
     .figure = line(ObjectType::CounterclockwiseArrow),
     .preview = ToolPreview::Object,
     .picture = objectPicture({19, 12}, {3, 12}, 1.2)},
    {.tool = Tool::ClockwiseArrow,
     .hint = {"Draw clockwise circle arrow", "Нарисовать круговую стрелку по часам"},
     .enabled = true,
     .figure = line(ObjectType::ClockwiseArrow),
     .preview = ToolPreview::Object,
     .picture = objectPicture({1, 12}, {17, 12}, 1.2)},
    {.tool = Tool::Plus,
     .hint = {"Draw plus", "Нарисовать плюс"},
     .enabled = true,
     .figure = sign(ObjectType::Plus),
     .preview = ToolPreview::Object,
     .picture = objectPicture(centre, {}, 2)},
    {.tool = Tool::Minus,
     .hint = {"Draw minus", "Нарисовать минус"},
     .enabled = true,
     .figure = sign(ObjectType::Minus),
     .preview = ToolPreview::Object,
     .picture = objectPicture(centre, {}, 2)},
    {.tool = Tool::WavyLine,
     .hint = {"Draw wavy line", "Нарисовать волнистую линию"},
     .enabled = true,
     .figure = line(ObjectType::WavyLine),
     .preview = ToolPreview::Object,
     .picture = objectPicture({0, 10}, {20, 10}, 1, 5)},
    {.tool = Tool::Circle,
     .hint = {"Draw circle", "Нарисовать круг"},
     .enabled = true,
     .figure = box(ObjectType::Circle),
     .preview = ToolPreview::Object,
     .picture = objectPicture(centre, {17, 10}, 1)},
    {.tool = Tool::DashedBond,
     .hint = {"Draw dashed bond", "Нарисовать прерывистую связь"},
     .enabled = true,
     .figure = bond(1, 5, true),
     .preview = ToolPreview::Segments,
     .picture = bondPicture(1, 3)},
    {.tool = Tool::Brackets,
     .hint = {"Draw brackets", "Нарисовать скобки"},
     .enabled = true,
     .figure = box(ObjectType::Brackets),
     .preview = ToolPreview::Object,
     .picture = objectPicture({3, 2}, {17, 18}, 1)},
    {.tool = Tool::PlusDelta,
     .hint = {"Plus delta charge", ""},
     .enabled = true,
     .label = "+\xE4",
     .picture = own(PictureKind::Charge)},
    {.tool = Tool::MinusDelta,
     .hint = {"Minus delta charge", ""},
     .enabled = true,
     .label = "-\xE4",
     .picture = own(PictureKind::Charge)},
    {.tool = Tool::Reserved},
}};

// Evaluated only by the compiler, so the check costs nothing at run time. It compares each row's
// own tool with its place in the table. If the rows of Arrow (18) and Wedge (19) were swapped,
// index 17 would hold tool 19, which is not 17 + 1, and the result would be false. A repeated row
// fails in the same way, since one tool cannot match two places.
consteval bool rowsInToolOrder() {
    for (size_t i = 0; i < tools.size(); ++i)
        if (toolNumber(tools[i].tool) != static_cast<int32_t>(i) + 1) return false;
    return true;
}
// Stops the build when a row is inserted, removed or moved without the tool numbers following.
// Otherwise the later tools would silently take on a neighbour's hint, figure and picture.
static_assert(rowsInToolOrder(), "tools: row t - 1 is tool t");

} // namespace

// Gives the row of a tool, or the empty row for a number without one, so callers need no null
// check. The reference is to constant data with static lifetime and may be kept.
const ToolTraits& traitsOf(Tool tool) {
    // Tool is an enum over int32_t and can hold any such number, including ones that name no tool,
    // hence the range test below.
    const int32_t t = toolNumber(tool);
    // The range is tested before the subtraction and the cast. Tool 1 reads row 0 and tool 43 row
    // 42, but tool 0 would become -1, which turns into a huge index as size_t.
    return t >= 1 && t <= toolCount ? tools[static_cast<size_t>(t - 1)] : unknown;
}

// Returns a copy, so a caller may change it without touching the table. For tool 4 this is a bond
// of type 2 that replaces an existing one; for the eraser, whose row sets no figure, the kind is
// None.
TemplateTool templateTool(Tool tool) {
    return traitsOf(tool).figure;
}

} // namespace kestro
