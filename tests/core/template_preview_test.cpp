// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/ring_vertices.h"
#include "core/canvas/segment_outline.h"
#include "core/canvas/template_preview.h"
#include "core/canvas/tool.h"
#include "core/render/recording_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace kestro {
namespace {

// Checks the geometry shown while a tool is dragged: the ring vertex calculation on its own, then
// the figure that buildPreview fills into a TemplatePreview, its reset by clearPreview, and the
// band drawn around a segment. Expected positions come from towards(), a separate trigonometric
// formula, so the results are not compared with themselves. Tools fall into rings, single bonds,
// two-point objects, one-point objects and tools that have no preview. For objects the figure has
// count 0 and keeps its coordinates in segments[0], so active, not count, tells whether there is a
// preview.
constexpr float L = 25.0f;

float radiansOf(int32_t degrees) {
    return static_cast<float>(degrees * std::numbers::pi / 180.0);
}

double distance(DocPoint a, DocPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

/// Where the centre of a figure dragged at `degrees` lies: r away from the anchor, straight
/// below at 0 and turning clockwise on screen (to the left at 90).
DocPoint towards(DocPoint from, int32_t degrees, double r) {
    // Worked in double and narrowed to float only on return. From (200, 300) with r = 25, 0
    // degrees gives (200, 325) and 90 degrees gives (175, 300).
    const double a = degrees * std::numbers::pi / 180.0;
    return {static_cast<float>(from.x - r * std::sin(a)),
            static_cast<float>(from.y + r * std::cos(a))};
}

struct RingCase {
    int32_t members;
    // Not the exact circumradius except for six members: the factors are 1/1.7, 1/1.41, 1/1.2 and
    // 1. An edge is therefore not exactly one bond length, which is why edgeRatio is given
    // separately. For a triangle it is 2·sin 60°/1.7 = 1.019.
    double factor;    ///< radius per bond length
    double edgeRatio; ///< edge length per bond length
};

// gtest prints the parameter with this in failure output; without it a struct shows up as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const RingCase& c) {
    return os << c.members << " members";
}

class RingVertices : public testing::TestWithParam<RingCase> {};

TEST_P(RingVertices, LieClockwiseOnACircleThroughTheAnchor) {
    const RingCase c = GetParam();
    const DocPoint anchor{200, 300};
    // Angles on and off the axes, so that a swapped sine and cosine or a wrong sign can't pass by
    // symmetry.
    for (const int32_t degrees : {0, 15, 90, 150, 210, 345}) {
        SCOPED_TRACE(degrees);
        const RingPolygon ring = ringVertices(anchor, radiansOf(degrees), c.members, L);
        ASSERT_EQ(ring.count, c.members);
        // Compared exactly: vertex 0 has to be the anchor itself, not a point recomputed from the
        // centre with rounding.
        EXPECT_EQ(ring.vertices[0], anchor);
        const double r = L * c.factor;
        EXPECT_LT(distance(ring.centre, towards(anchor, degrees, r)), 1e-3);
        for (int32_t i = 0; i < c.members; ++i) {
            const DocPoint a = ring.vertices[static_cast<size_t>(i)];
            // The modulo pairs the last vertex with vertex 0, so the closing edge is measured too.
            const DocPoint b = ring.vertices[static_cast<size_t>((i + 1) % c.members)];
            EXPECT_NEAR(distance(a, ring.centre), r, 1e-3) << "vertex " << i;
            EXPECT_NEAR(distance(a, b) / L, c.edgeRatio, 1e-3) << "edge " << i;
            // Clockwise on a screen whose y grows downwards.
            const double cross = (a.x - ring.centre.x) * (b.y - ring.centre.y) -
                                 (a.y - ring.centre.y) * (b.x - ring.centre.x);
            // A positive product means clockwise here: with a straight below the centre at (0, 1)
            // and b to its left at (-1, 0), it is 0·0 - 1·(-1) = 1.
            EXPECT_GT(cross, 0) << "edge " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Members, RingVertices,
                         testing::Values(RingCase{3, 0.5882352941176471, 1.019},
                                         RingCase{4, 0.7092198581560284, 1.003},
                                         RingCase{5, 0.8333333333333334, 0.980},
                                         RingCase{6, 1.0, 1.0}));

// An unsupported member count is reported by count 0 and factor 0, not by a failure, so callers
// have to look at count before using vertices. The plain TEST can share the suite name because
// gtest registers the parameterised tests as Members/RingVertices.
TEST(RingVertices, OnlyThreeToSixMembers) {
    for (const int32_t n : {-1, 0, 1, 2, 7, 10}) {
        EXPECT_EQ(ringVertices({10, 10}, 0, n, L).count, 0) << n;
        EXPECT_EQ(ringRadiusFactor(n), 0.0) << n;
    }
}

struct RingToolCase {
    int32_t tool;
    std::vector<int32_t> types; ///< edge types in order
    // √3·L, about 43.3 here, is the gap between the far ends of two sides of length L that meet at
    // 120 degrees.
    int32_t longEdge;           ///< edge √3·L long, -1 for none
};

std::ostream& operator<<(std::ostream& os, const RingToolCase& c) {
    return os << "tool " << c.tool;
}

class RingPreview : public testing::TestWithParam<RingToolCase> {};

TEST_P(RingPreview, IsAClosedFigureFromTheAnchor) {
    const RingToolCase c = GetParam();
    const DocPoint anchor{410, 520};
    for (const int32_t degrees : {0, 60, 195, 330}) {
        SCOPED_TRACE(degrees);
        TemplatePreview p;
        // The four numbers after the anchor are press and pointer positions. They are far from the
        // anchor on purpose: a ring must follow from anchor, angle and bond length alone.
        buildPreview(p, toolNumbered(c.tool), {anchor, 1, 2, 3, 4, radiansOf(degrees), L});
        ASSERT_TRUE(p.active);
        ASSERT_EQ(p.count, static_cast<int32_t>(c.types.size()));
        EXPECT_EQ((DocPoint{p.segments[0].x1, p.segments[0].y1}), anchor);
        const TemplateTool t = templateTool(toolNumbered(c.tool));
        const DocPoint centre{p.centrex, p.centrey};
        EXPECT_LT(distance(centre, towards(anchor, degrees, L * ringRadiusFactor(t.members))),
                  1e-3);
        // Walks the edges in order and requires each to end exactly where the next begins, with
        // the last one ending at the first. The comparison is exact because a commit looks atoms
        // up by these coordinates and a gap would show in the drawing.
        for (int32_t j = 0; j < p.count; ++j) {
            const PreviewSegment& s = p.segments[static_cast<size_t>(j)];
            const PreviewSegment& next = p.segments[static_cast<size_t>((j + 1) % p.count)];
            EXPECT_EQ(s.type, c.types[static_cast<size_t>(j)]) << "edge " << j;
            EXPECT_EQ(s.x2, next.x1);
            EXPECT_EQ(s.y2, next.y1);
            const double length = distance({s.x1, s.y1}, {s.x2, s.y2});
            // Lengths are checked just for the long edge and for six-membered tools; the smaller
            // rings have edges slightly off L, as the ratios in RingCase show.
            if (j == c.longEdge) {
                EXPECT_NEAR(length, std::sqrt(3.0) * L, 1e-3);
            } else if (t.members == 6) {
                EXPECT_NEAR(length, L, 1e-3);
            }
        }
        // Slots past count must read as type 0, so nothing stale is left behind the figure.
        for (int32_t j = p.count; j < TemplatePreview::maxSegments; ++j)
            EXPECT_EQ(p.segments[static_cast<size_t>(j)].type, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tools, RingPreview,
    testing::Values(RingToolCase{3, {2, 1, 2, 1, 2, 1}, -1},
                    RingToolCase{5, {4, 4, 4, 4, 4, 4}, -1}, RingToolCase{9, {1, 1, 1, 1, 1}, -1},
                    RingToolCase{10, {1, 1, 1, 1, 1}, 3}, RingToolCase{11, {1, 1, 1, 1, 1, 1}, -1},
                    RingToolCase{25, {1, 1, 1}, -1}, RingToolCase{26, {1, 1, 1, 1}, -1},
                    RingToolCase{29, {1, 1, 1, 1, 1}, 1}));

// Builds both figures at the same angle, checks that they share a centre, then reflects one across
// the line from anchor to centre and compares it with the other vertex by vertex.
TEST(RingPreview, CyclopentaneType2FiguresAreMirrorImages) {
    const DocPoint anchor{300, 300};
    for (const int32_t degrees : {0, 45, 120, 285}) {
        TemplatePreview a, b;
        buildPreview(a, Tool::CyclopentaneType2, {anchor, 0, 0, 0, 0, radiansOf(degrees), L});
        buildPreview(b, Tool::CyclopentaneType2Mirrored,
                     {anchor, 0, 0, 0, 0, radiansOf(degrees), L});
        ASSERT_EQ(a.count, 5);
        ASSERT_EQ(b.count, 5);
        EXPECT_FLOAT_EQ(a.centrex, b.centrex);
        EXPECT_FLOAT_EQ(a.centrey, b.centrey);
        // Mirror b across the line through the anchor and the centre; it must fall on a.
        const double ux = a.centrex - anchor.x, uy = a.centrey - anchor.y;
        // The division by un squared below needs a centre apart from the anchor, which holds since
        // a five-membered ring has a positive radius.
        const double un = std::hypot(ux, uy);
        // Vertex 0 is the anchor, lies on the mirror line and pairs with itself; 1 pairs with 4
        // and 2 with 3. The modulo turns 5 - 0 back into 0, as index 5 lies past the five edges.
        for (int32_t j = 0; j < 5; ++j) {
            const PreviewSegment& s = b.segments[static_cast<size_t>(j)];
            const double vx = s.x1 - anchor.x, vy = s.y1 - anchor.y;
            // The fraction of the anchor-to-centre vector covered by the vertex's projection; the
            // reflection is twice the projection minus the vertex. With u = (0, 20) and v = (5,
            // 10), along is 200/400 = 0.5 and the mirrored offset is (-5, 10).
            const double along = (vx * ux + vy * uy) / (un * un);
            const DocPoint mirrored{static_cast<float>(anchor.x + 2 * along * ux - vx),
                                    static_cast<float>(anchor.y + 2 * along * uy - vy)};
            // Vertex order reverses under a mirror: b's vertex j is a's vertex −j.
            const PreviewSegment& t = a.segments[static_cast<size_t>((5 - j) % 5)];
            EXPECT_LT(distance(mirrored, {t.x1, t.y1}), 1e-3) << degrees << " vertex " << j;
        }
    }
}

TEST(RingPreview, ClickWithoutMovingPutsTheCentreStraightBelow) {
    const DocPoint anchor{120, 80};
    for (const int32_t tool : {3, 5, 9, 10, 11, 25, 26, 29}) {
        // A default DragAngle supplies the angle, so this covers the value a drag starts with as
        // well as the direction it stands for.
        const DragAngle fresh;
        TemplatePreview p;
        buildPreview(p, toolNumbered(tool), {anchor, 120, 80, 120, 80, fresh.radians, L});
        const double r = L * ringRadiusFactor(templateTool(toolNumbered(tool)).members);
        EXPECT_FLOAT_EQ(p.centrex, anchor.x) << tool;
        EXPECT_NEAR(p.centrey, anchor.y + r, 1e-4) << tool;
    }
}

struct BondToolCase {
    int32_t tool, type;
};

std::ostream& operator<<(std::ostream& os, const BondToolCase& c) {
    return os << "tool " << c.tool;
}

class BondPreview : public testing::TestWithParam<BondToolCase> {};

TEST_P(BondPreview, IsOneBondLengthInTheDragDirection) {
    const BondToolCase c = GetParam();
    // The fractional x differs from the integer press position 250 passed below, so the exact
    // comparison shows that the bond starts at the anchor and not at the press point.
    const DocPoint anchor{250.5f, 140};
    for (const int32_t degrees : {0, 90, 180, 270, 135}) {
        TemplatePreview p;
        // The pointer only chooses the direction, through the angle.
        buildPreview(p, toolNumbered(c.tool), {anchor, 250, 140, 2900, 10, radiansOf(degrees), L});
        ASSERT_TRUE(p.active);
        ASSERT_EQ(p.count, 1);
        const PreviewSegment& s = p.segments[0];
        // Tools 19, 20, 27, 28 and 39 all give type 1 here, like tool 6; what sets them apart is
        // typeex, which a preview segment isn't checked for.
        EXPECT_EQ(s.type, c.type);
        EXPECT_EQ((DocPoint{s.x1, s.y1}), anchor);
        EXPECT_LT(distance({s.x2, s.y2}, towards(anchor, degrees, L)), 1e-4) << degrees;
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, BondPreview,
                         testing::Values(BondToolCase{4, 2}, BondToolCase{6, 1},
                                         BondToolCase{12, 3}, BondToolCase{19, 1},
                                         BondToolCase{20, 1}, BondToolCase{27, 1},
                                         BondToolCase{28, 1}, BondToolCase{39, 1}));

// The anchor (1, 1) and the angle of 30 degrees are decoys: the end points have to be the raw
// press and pointer positions.
TEST(ObjectPreview, TwoPointToolsHoldPressAndPointer) {
    for (const int32_t tool : {16, 18, 21, 22, 23, 24, 30, 31, 32, 33, 34, 37, 38, 40}) {
        TemplatePreview p;
        buildPreview(p, toolNumbered(tool), {{1, 1}, 70, 80, 70, 80, radiansOf(30), L});
        EXPECT_TRUE(p.active);
        EXPECT_EQ(p.count, 0);
        EXPECT_EQ(p.segments[0].x2, 70.0f);
        // Built again over the same preview without clearing it, as happens while the pointer
        // moves, so the old end point 70, 80 must be overwritten.
        buildPreview(p, toolNumbered(tool), {{1, 1}, 70, 80, 95, 61, radiansOf(30), L});
        const PreviewSegment& s = p.segments[0];
        EXPECT_EQ(p.count, 0);
        EXPECT_EQ(s.x1, 70.0f);
        EXPECT_EQ(s.y1, 80.0f);
        EXPECT_EQ(s.x2, 95.0f) << tool;
        EXPECT_EQ(s.y2, 61.0f) << tool;
    }
}

TEST(ObjectPreview, OnePointToolsHoldThePressPoint) {
    for (const int32_t tool : {13, 15, 35, 36}) {
        TemplatePreview p;
        // The pointer at (90, 90) differs from the press at (33, 44), which shows that dragging
        // doesn't move the object.
        buildPreview(p, toolNumbered(tool), {{1, 1}, 33, 44, 90, 90, 0, L});
        EXPECT_TRUE(p.active);
        EXPECT_EQ(p.count, 0);
        EXPECT_EQ(p.segments[0].x1, 33.0f) << tool;
        EXPECT_EQ(p.segments[0].y1, 44.0f) << tool;
    }
}

TEST(BuildPreview, ToolsWithoutTemplateLeaveItInactive) {
    for (const int32_t tool : {-1, 0, 1, 2, 7, 8, 14, 17, 41, 42, 43, 44}) {
        TemplatePreview p;
        buildPreview(p, toolNumbered(tool), {{5, 5}, 5, 5, 9, 9, 0, L});
        EXPECT_FALSE(p.active) << tool;
        EXPECT_EQ(p.count, 0) << tool;
    }
}

TEST(ClearPreview, ResetsSegmentsAndDragAngle) {
    TemplatePreview p;
    // The two fields hold unequal, non-zero values so that each reset is visible separately.
    DragAngle drag{radiansOf(45), 47};
    buildPreview(p, Tool::BenzeneType1, {{100, 100}, 100, 100, 130, 70, drag.radians, L});
    ASSERT_TRUE(p.active);
    clearPreview(p, drag);
    EXPECT_FALSE(p.active);
    EXPECT_EQ(p.count, 0);
    // Runs over the whole array, not just the first count slots, because count is already 0 at
    // this point.
    for (const PreviewSegment& s : p.segments) {
        EXPECT_EQ(s.x1, 0.0f);
        EXPECT_EQ(s.y1, 0.0f);
        EXPECT_EQ(s.x2, 0.0f);
        EXPECT_EQ(s.y2, 0.0f);
        EXPECT_EQ(s.type, 0);
    }
    EXPECT_EQ(drag.radians, 0.0f);
    EXPECT_EQ(drag.lastDegrees, 0);
}

struct OutlineCase {
    float x1, y1, x2, y2;
    // The exact text the recording surface should hold, corners included in drawing order.
    std::string line;
};

std::ostream& operator<<(std::ostream& os, const OutlineCase& c) {
    return os << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
}

class SegmentOutline : public testing::TestWithParam<OutlineCase> {};

// The outline is a closed polyline of five points: start minus offset, start plus offset, end plus
// offset, end minus offset, and the first again. The offset is perpendicular to the segment and 5
// long, which makes the band 10 wide.
TEST_P(SegmentOutline, IsATenUnitBandAroundTheSegment) {
    const OutlineCase c = GetParam();
    RecordingSurface surface;
    drawSegmentOutline(surface, c.x1, c.y1, c.x2, c.y2);
    // Comparing with a one-element list also proves that nothing else was drawn.
    EXPECT_EQ(surface.lines(), std::vector<std::string>{c.line});
}

// Reversing the horizontal segment flips the offset from (0, 5) to (0, -5), while the vertical one
// keeps (5, 0) both ways, so the corner order is part of the expectation. In the slanted case the
// first corner is (0.5 - 4, 0.5 + 3) = (-3.5, 3.5), drawn as -3,3, and the second is (4.5, -2.5),
// drawn as 4,-2.
INSTANTIATE_TEST_SUITE_P(
    Segments, SegmentOutline,
    testing::Values(OutlineCase{10, 20, 50, 20, "Polyline 10,15 10,25 50,25 50,15 10,15"},
                    OutlineCase{50, 20, 10, 20, "Polyline 50,25 50,15 10,15 10,25 50,25"},
                    OutlineCase{10, 10, 10, 50, "Polyline 5,10 15,10 15,50 5,50 5,10"},
                    OutlineCase{10, 50, 10, 10, "Polyline 5,50 15,50 15,10 5,10 5,50"},
                    // ψ = arctan(−3/4): offsets (4, −3); negative coordinates truncate toward zero.
                    OutlineCase{0.5f, 0.5f, 30.5f, 40.5f, "Polyline -3,3 4,-2 34,37 26,43 -3,3"}));

} // namespace
} // namespace kestro
