// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/object_drawing.h"

#include "core/render/arrows.h"
#include "core/render/shape_primitives.h"

#include <array>

namespace kestro {

namespace {

// Finds the function that draws a kind of object through a constant table indexed by the kind's
// file value. Lambdas without captures adapt primitives with differing parameters to the one
// ObjectDrawing signature and drop the arguments a kind does not use. A check at compile time ties
// the order of the rows to objectKinds, which lets objectDrawing index without searching.
constexpr Rgb black{0, 0, 0};

/// The four sides of the box spanned by p and q, from p round by q's x.
template <bool dashed> void drawBox(Surface& s, PointF p, PointF q, double w, double dash) {
    // p stands at both ends so that four neighbouring pairs close the box: p (0,0) and q (10,5)
    // give (0,0), (10,0), (10,5), (0,5), (0,0).
    const PointF corners[] = {p, {q.x, p.y}, q, {p.x, q.y}, p};
    for (int i = 0; i < 4; ++i) {
        // The choice is a template parameter, not an argument, so that each variant is a plain
        // function that fits a table row.
        if (dashed)
            drawDashedLine(s, corners[i], corners[i + 1], w, dash, black);
        else
            drawLine(s, corners[i], corners[i + 1], w);
    }
}

// The lookup goes by position; type serves the order check alone.
struct Row {
    ObjectType type;
    ObjectDrawing draw;
};

/// Row i draws the kind of value i; rings draw nothing of their own.
constexpr std::array<Row, objectKinds.size()> drawings{{
    {ObjectType{}, nullptr},
    {ObjectType::BenzeneCircle, nullptr},
    {ObjectType::Cyclohexane, nullptr},
    {ObjectType::Cyclopentane, nullptr},
    {ObjectType::Benzene, nullptr},
    {ObjectType::CircledPlus,
     [](Surface& s, PointF p, PointF, double w, double) { drawCircledPlus(s, p, w); }},
    {ObjectType::CircledMinus,
     [](Surface& s, PointF p, PointF, double w, double) { drawCircledMinus(s, p, w); }},
    {ObjectType::TwoArrows,
     [](Surface& s, PointF p, PointF q, double w, double) { drawTwoArrows(s, p, q, w); }},
    {ObjectType::Arrow,
     [](Surface& s, PointF p, PointF q, double w, double) { drawArrow(s, p, q, w); }},
    {ObjectType::Line,
     [](Surface& s, PointF p, PointF q, double w, double) { drawLine(s, p, q, w); }},
    {ObjectType::DashedLine, [](Surface& s, PointF p, PointF q, double w,
                                double dash) { drawDashedLine(s, p, q, w, dash, black); }},
    {ObjectType::Rectangle, drawBox<false>},
    {ObjectType::DashedRectangle, drawBox<true>},
    {ObjectType::Cyclopropane, nullptr},
    {ObjectType::Cyclobutane, nullptr},
    {ObjectType::DashedArrow,
     [](Surface& s, PointF p, PointF q, double w, double) { drawDashedArrow(s, p, q, w); }},
    {ObjectType::TwinArrow,
     [](Surface& s, PointF p, PointF q, double w, double) { drawTwinArrow(s, p, q, w); }},
    {ObjectType::CrossArrow,
     [](Surface& s, PointF p, PointF q, double w, double) { drawCrossArrow(s, p, q, w); }},
    {ObjectType::CounterclockwiseArrow,
     [](Surface& s, PointF p, PointF q, double w, double) {
         drawCounterclockwiseCircleArrow(s, p, q, w);
     }},
    {ObjectType::ClockwiseArrow, [](Surface& s, PointF p, PointF q, double w,
                                    double) { drawClockwiseCircleArrow(s, p, q, w); }},
    {ObjectType::WavyLine,
     [](Surface& s, PointF p, PointF q, double w, double dash) { drawWavyLine(s, p, q, w, dash); }},
    {ObjectType::Plus, [](Surface& s, PointF p, PointF, double w, double) { drawPlus(s, p, w); }},
    {ObjectType::Minus, [](Surface& s, PointF p, PointF, double w, double) { drawMinus(s, p, w); }},
    {ObjectType::Brackets,
     [](Surface& s, PointF p, PointF q, double w, double) { drawBrackets(s, p, q, w); }},
    {ObjectType::Circle,
     [](Surface& s, PointF p, PointF q, double w, double) { drawCircle(s, p, q, w); }},
}};

// Swapped rows stop the build. So does a row left out: the array takes its size from objectKinds,
// so the end is filled with an empty row that does not match the last kind.
consteval bool rowsInValueOrder() {
    for (size_t i = 0; i < drawings.size(); ++i)
        if (drawings[i].type != objectKinds[i].type) return false;
    return true;
}
static_assert(rowsInValueOrder(), "drawings: row i draws the kind of value i");

} // namespace

ObjectDrawing objectDrawing(ObjectType type) {
    const int32_t v = fileValue(type);
    // The sign is tested before the cast, since a negative value would become a huge index. Null
    // comes back both for a row without a drawing and for a value outside the table, so callers
    // must test the result before calling it.
    return v >= 0 && v < static_cast<int32_t>(drawings.size()) ? drawings[size_t(v)].draw : nullptr;
}

} // namespace kestro
