// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/atom_labels.h"

#include "core/app/settings.h"
#include "core/model/store.h"
#include "core/render/recording_surface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace kestro {
namespace {

// Recording metrics at size 12: letters 7 wide, subscripts 5 wide, height 12.
constexpr float wide = 7, narrow = 5;

// Plain aggregate, so that makeDoc can take a braced list of coordinates. The y axis runs
// downwards: the layout tests below expect a top smaller than the bottom.
struct Point2 {
    float x, y;
};

// The ends a and b are positions in the atom list given to makeDoc, counted from 0, and type goes
// to addBond unchanged.
struct BondEnds {
    int32_t a, b, type;
};

// Builds carbons without labels in list order, so the first point becomes atom 0 and the bond ends
// can name atoms by position. Bonds come second because addBond refers to atoms that must already
// be there.
Document makeDoc(std::initializer_list<Point2> atoms, std::initializer_list<BondEnds> bonds) {
    Document doc;
    for (const Point2& p : atoms) {
        ensureHeadroom(doc);
        // The argument is evaluated before the subscript, so the new atom is in the table when it
        // is looked up. The reference is used within this round alone, since making headroom for
        // the next atom may move the table.
        Atom& a = doc.atoms[static_cast<size_t>(appendAtom(doc))];
        a.type = Element::C;
        a.x = p.x;
        a.y = p.y;
    }
    // Built before the tests run, so a broken fixture stops the program.
    for (const BondEnds& b : bonds)
        if (!addBond(doc, b.a, b.b, b.type, 0, 1.3f, 1.0f, 0, 0, 0)) std::abort();
    return doc;
}

/// A horizontal chain of three atoms, 0 on the left; bonds 0-1 and 1-2 of the given types.
Document chain(int32_t left, int32_t right) {
    return makeDoc({{0, 0}, {25, 0}, {50, 0}}, {{0, 1, left}, {1, 2, right}});
}

// An atom holds the index of its label, negative for none. The result points into the document's
// label table, so look it up again after a call that adds or removes labels.
const Label* labelOf(const Document& doc, int32_t atom) {
    const int32_t l = doc.atoms[static_cast<size_t>(atom)].label;
    return l < 0 ? nullptr : &doc.labels[static_cast<size_t>(l)];
}

// The boxes expected below are sums of these two widths. If this test fails, the layout failures
// that follow come from the metrics and not from the layout. Size 9 is what a subscript gets in a
// label of size 12.
TEST(AtomLabels, RecordingMetricsAreTheOnesTheseTestsAssume) {
    ASSERT_EQ(HeightMetrics::charWidth(12), wide);
    ASSERT_EQ(HeightMetrics::charWidth(9), narrow);
}

// One row of the table: the element code to give to one atom of a document, and the label that
// must come of it.
struct ElementCase {
    const char* name;
    Document doc;
    int32_t atom, element;
    // Without a value the atom must end up with no label, and align is then not looked at.
    std::optional<std::string_view> text;
    // Which part of the text sits on the atom: 1 centres the whole label, 2 puts its last letter
    // there so that the text runs left, 3 its first letter so that the text runs right.
    int32_t align;
};

class SetAtomElement : public testing::TestWithParam<ElementCase> {};

// The atom takes the code in every row, even where no label results, as with code 8. The label is
// checked from both sides: the atom leads to it, and it names the atom.
TEST_P(SetAtomElement, GivesTheLabelOfTheElementAndPlace) {
    const ElementCase& c = GetParam();
    // The parameter is const and setAtomElement changes the document, so the test works on a copy.
    Document doc = c.doc;
    RecordingSurface s;
    setAtomElement(s, doc, LabelDefaults{}, c.atom, c.element);
    EXPECT_EQ(doc.atoms[static_cast<size_t>(c.atom)].type, c.element);
    const Label* l = labelOf(doc, c.atom);
    // Past this line a label and an expected text are either both present or both absent, so the
    // one check of l below also covers reading c.text.
    ASSERT_EQ(l != nullptr, c.text.has_value());
    EXPECT_EQ(doc.labelCount, c.text ? 1 : 0);
    if (!l) return;
    EXPECT_EQ(l->text, *c.text);
    EXPECT_EQ(l->align, c.align);
    EXPECT_EQ(l->atom, c.atom);
}

const Document isolated = makeDoc({{10, 10}}, {});
// Atom 0 is the centre, with neighbours to the left, to the right and above, which uses up the
// three bonds of a nitrogen.
const Document star =
    makeDoc({{25, 25}, {0, 25}, {50, 25}, {25, 0}}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}});
const Document vertical = makeDoc({{5, 0}, {5, 25}}, {{0, 1, 1}});

// For N the hydrogens are 3 minus the bond orders: one single bond gives NH2, a double NH, single
// plus double N. For O it is 2 minus the order, so a single bond gives OH. An isolated atom gets
// the bare symbol, not NH3, and so does N between aromatic bonds. S and the halogens get no
// hydrogens. An end atom with an order that has no rule, such as N on an aromatic or O on a triple
// bond, gets no label. On a left end the hydrogens come first, H2N, so that the symbol stays next
// to the bond.
INSTANTIATE_TEST_SUITE_P(
    Table, SetAtomElement,
    testing::Values(ElementCase{"NRightEnd", chain(1, 1), 2, Element::N, "NH2", 3},
                    ElementCase{"NLeftEnd", chain(1, 1), 0, Element::N, "H2N", 2},
                    ElementCase{"NInside", chain(1, 1), 1, Element::N, "NH", 1},
                    ElementCase{"NThreeBonds", star, 0, Element::N, "N", 1},
                    ElementCase{"NIsolated", isolated, 0, Element::N, "N", 1},
                    ElementCase{"NDoubleRight", chain(1, 2), 2, Element::N, "NH", 3},
                    ElementCase{"NDoubleLeft", chain(2, 1), 0, Element::N, "HN", 2},
                    ElementCase{"NTriple", chain(1, 3), 2, Element::N, "N", 3},
                    ElementCase{"NAromaticEnd", chain(1, 4), 2, Element::N, std::nullopt, 0},
                    ElementCase{"NInsideSingleDouble", chain(1, 2), 1, Element::N, "N", 1},
                    ElementCase{"NInsideAromatics", chain(4, 4), 1, Element::N, "N", 1},
                    ElementCase{"NInsideSingleAromatic", chain(1, 4), 1, Element::N, "N", 1},
                    ElementCase{"NBelowItsNeighbour", vertical, 1, Element::N, "NH2", 3},
                    ElementCase{"NAboveItsNeighbour", vertical, 0, Element::N, "NH2", 3},
                    ElementCase{"ORightEnd", chain(1, 1), 2, Element::O, "OH", 3},
                    ElementCase{"OLeftEnd", chain(1, 1), 0, Element::O, "HO", 2},
                    ElementCase{"ODouble", chain(1, 2), 2, Element::O, "O", 3},
                    ElementCase{"OTriple", chain(1, 3), 2, Element::O, std::nullopt, 0},
                    ElementCase{"OInside", chain(1, 1), 1, Element::O, "O", 1},
                    ElementCase{"OIsolated", isolated, 0, Element::O, "O", 1},
                    ElementCase{"SEnd", chain(1, 1), 0, Element::S, "S", 2},
                    ElementCase{"FEnd", chain(1, 3), 2, Element::F, "F", 3},
                    ElementCase{"ClInside", chain(1, 1), 1, Element::Cl, "Cl", 1},
                    ElementCase{"BrAromaticEnd", chain(4, 1), 0, Element::Br, "Br", 2},
                    ElementCase{"Carbon", chain(1, 1), 2, Element::C, std::nullopt, 0},
                    ElementCase{"NoElement", chain(1, 1), 2, Element::NoElement, std::nullopt, 0},
                    ElementCase{"CodeBeyondTheTable", chain(1, 1), 2, 8, std::nullopt, 0}),
    [](const testing::TestParamInfo<ElementCase>& info) { return info.param.name; });

// In numbers, with letters 7 and subscripts 5 wide: H2N is 19 wide and spans -15.5 to 3.5, NH
// spans 18 to 32, NH2 spans 46.5 to 65.5 and Cl 46.5 to 60.5. Half a letter, 3.5, is the distance
// from the atom to the near edge of an end label.
TEST(AtomLabels, LayoutBoxesAroundTheAtom) {
    struct Case {
        // Serves both as the text the label must have and as the tag in failure messages.
        const char* name;
        int32_t atom, element;
        float left, right;
    };
    // Chain at y 0 with atoms at x 0, 25 and 50; the box is 12 high around the atom.
    const Case cases[] = {
        // "H2N" ending on atom 0: left = 0 - (W - 3.5), right = 0 + 3.5.
        {"H2N", 0, Element::N, -(2 * wide + narrow - wide / 2), wide / 2},
        // "NH" centred on atom 1.
        {"NH", 1, Element::N, 25 - wide, 25 + wide},
        // "NH2" starting on atom 2: left = 50 - 3.5, right = left + W.
        {"NH2", 2, Element::N, 50 - wide / 2, 50 - wide / 2 + 2 * wide + narrow},
        {"Cl", 2, Element::Cl, 50 - wide / 2, 50 - wide / 2 + 2 * wide},
    };
    for (const Case& c : cases) {
        Document doc = chain(1, 1);
        // Moves the atom off y 0, so the box must run from 10 - 6 to 10 + 6. A layout that ignored
        // the atom's y would give -6 to 6.
        doc.atoms[static_cast<size_t>(c.atom)].y = 10;
        RecordingSurface s;
        setAtomElement(s, doc, LabelDefaults{}, c.atom, c.element);
        const Label* l = labelOf(doc, c.atom);
        ASSERT_TRUE(l) << c.name;
        EXPECT_EQ(l->text, c.name);
        EXPECT_FLOAT_EQ(l->left, c.left) << c.name;
        EXPECT_FLOAT_EQ(l->right, c.right) << c.name;
        EXPECT_FLOAT_EQ(l->top, 4) << c.name;
        EXPECT_FLOAT_EQ(l->bottom, 16) << c.name;
        EXPECT_EQ(s.font(), Font{}) << "measuring leaves the surface's font as it was";
    }
}

// The label's own fields decide the box, not the defaults it was made with. Changing a field moves
// nothing by itself: the edges are stale until layoutAtomLabel runs again.
TEST(AtomLabels, LayoutFollowsTheLabelsOwnFontAndStyle) {
    Document doc = chain(1, 1);
    RecordingSurface s;
    setAtomElement(s, doc, LabelDefaults{}, 2, Element::N);
    Label& l = doc.labels[0];
    // With formula off the 2 of NH2 is no longer a subscript, so three characters of full width
    // count: 3 * 12 = 36, from 44 to 80.
    l.formula = 0;
    l.size = 20; // letters 12 wide, 20 high
    layoutAtomLabel(s, doc, 0);
    EXPECT_FLOAT_EQ(l.left, 50 - 6);
    EXPECT_FLOAT_EQ(l.right, 50 - 6 + 3 * 12);
    EXPECT_FLOAT_EQ(l.top, -10);
    EXPECT_FLOAT_EQ(l.bottom, 10);

    // An empty text has no first letter to centre on the atom, so both edges fall on the atom's x
    // and the width is 0.
    setLabelText(l, "");
    layoutAtomLabel(s, doc, 0);
    EXPECT_FLOAT_EQ(l.left, 50);
    EXPECT_FLOAT_EQ(l.right, 50);
}

// A free label belongs to no atom, so there is no place to lay it out around and its box must stay
// where its creation put it.
TEST(AtomLabels, LayoutLeavesFreeLabelsAndBadIndicesAlone) {
    Document doc = chain(1, 1);
    RecordingSurface s;
    const int32_t free = createFreeLabel(s, doc, LabelDefaults{}, 5, 5, "x", 1);
    const Label before = doc.labels[static_cast<size_t>(free)];
    // labelCount is the first index past the labels in use. The table may hold more entries than
    // that, so the count is the bound that matters and not the table's size.
    for (int32_t index : {free, -1, doc.labelCount, 1000})
        layoutAtomLabel(s, doc, index);
    EXPECT_EQ(doc.labels[static_cast<size_t>(free)].left, before.left);
    EXPECT_EQ(doc.labels[static_cast<size_t>(free)].align, before.align);
}

// The steps build on one another: the same atom goes through several elements and bond orders, and
// its one label is reused throughout.
TEST(AtomLabels, SettingAnotherElementRewritesTheLabel) {
    Document doc = chain(1, 1);
    RecordingSurface s;
    setAtomElement(s, doc, LabelDefaults{}, 2, Element::N);
    // Kept to show that the second element rewrites this entry in place instead of adding another.
    const int32_t label = doc.atoms[2].label;
    setAtomElement(s, doc, LabelDefaults{}, 2, Element::O);
    EXPECT_EQ(doc.atoms[2].label, label);
    EXPECT_EQ(doc.labelCount, 1);
    EXPECT_EQ(doc.labels[static_cast<size_t>(label)].text, "OH");
    EXPECT_FLOAT_EQ(doc.labels[static_cast<size_t>(label)].right, 50 - wide / 2 + 2 * wide);

    // A new bond order changes the hydrogens.
    doc.bonds[static_cast<size_t>(findBond(doc, 1, 2))].type = 2;
    // The atom is nitrogen again, now on a double bond: 3 - 2 leaves one hydrogen.
    setAtomElement(s, doc, LabelDefaults{}, 2, Element::N);
    EXPECT_EQ(doc.labels[static_cast<size_t>(label)].text, "NH");

    // With no rule for the bond the text stays, but the box follows the atom.
    doc.bonds[static_cast<size_t>(findBond(doc, 1, 2))].type = 4;
    doc.atoms[2].x = 80;
    setAtomElement(s, doc, LabelDefaults{}, 2, Element::N);
    EXPECT_EQ(doc.labels[static_cast<size_t>(label)].text, "NH");
    // Text and box are handled apart: the text has no rule to follow, but the first letter is
    // still centred on the new x, so the left edge is 76.5.
    EXPECT_FLOAT_EQ(doc.labels[static_cast<size_t>(label)].left, 80 - wide / 2);

    // A code outside the elements keeps the label as it is.
    setAtomElement(s, doc, LabelDefaults{}, 2, Element::NoElement);
    EXPECT_EQ(doc.atoms[2].type, Element::NoElement);
    EXPECT_EQ(doc.labels[static_cast<size_t>(label)].text, "NH");
}

// The label made first is the one removed, while a later one remains. That is the order in which a
// removal could leave the other atom with a stale index.
TEST(AtomLabels, BackToCarbonRemovesTheLabel) {
    Document doc = chain(1, 1);
    RecordingSurface s;
    setAtomElement(s, doc, LabelDefaults{}, 0, Element::O);
    setAtomElement(s, doc, LabelDefaults{}, 2, Element::N);
    ASSERT_EQ(doc.labelCount, 2);
    setAtomElement(s, doc, LabelDefaults{}, 0, Element::C);
    EXPECT_EQ(doc.labelCount, 1);
    EXPECT_EQ(doc.atoms[0].label, -1);
    EXPECT_EQ(doc.atoms[0].type, Element::C);
    // Both directions are checked again after the removal: atom 2 must still find its label, and
    // that label must still name atom 2.
    ASSERT_NE(labelOf(doc, 2), nullptr);
    EXPECT_EQ(labelOf(doc, 2)->text, "NH2");
    EXPECT_EQ(labelOf(doc, 2)->atom, 2);
}

// The chain has atoms 0 to 2, so 3 is the nearest index past the end. createAtomLabel reports such
// an atom with -1 and adds nothing.
TEST(AtomLabels, SetAtomElementIgnoresAtomsOutsideTheTable) {
    Document doc = chain(1, 1);
    RecordingSurface s;
    for (int32_t atom : {-1, 3, 100})
        setAtomElement(s, doc, LabelDefaults{}, atom, Element::N);
    EXPECT_EQ(doc.labelCount, 0);
    EXPECT_EQ(createAtomLabel(s, doc, LabelDefaults{}, 3, "N"), -1);
    EXPECT_EQ(doc.labelCount, 0);
}

TEST(AtomLabels, NewAtomLabelTakesTheDefaults) {
    Document doc = chain(1, 1);
    RecordingSurface s;
    const LabelDefaults defaults{0, 15, false, {10, 20, 30}};
    const int32_t index = createAtomLabel(s, doc, defaults, 1, "NH");
    ASSERT_EQ(index, 0);
    EXPECT_EQ(doc.atoms[1].label, index);
    const Label& l = doc.labels[0];
    EXPECT_EQ(l.atom, 1);
    EXPECT_EQ(l.formula, 1);
    // The first default is an item number, not a size: item 0 stands for size 72, as the boxes in
    // FreeLabelBoxes show.
    EXPECT_EQ(l.size, labelSizeForItem(0));
    EXPECT_EQ(l.font, 15);
    EXPECT_EQ(l.charset, 1);
    EXPECT_EQ((Rgb{uint8_t(l.colorr), uint8_t(l.colorg), uint8_t(l.colorb)}), (Rgb{10, 20, 30}));
    // One sum for three channels: with 255 as the highest value of each, the total is reached only
    // by a white background.
    EXPECT_EQ(l.colorbr + l.colorbg + l.colorbb, 3 * 255);
    EXPECT_EQ(l.transparent, 1);
    EXPECT_EQ(l.bold + l.italic + l.underline + l.strikeout, 0);
    EXPECT_EQ(l.align, 1);
    // NH has no digits, so both characters count at full width even though the label is a formula.
    const float w = static_cast<float>(2 * HeightMetrics::charWidth(labelSizeForItem(0)));
    EXPECT_FLOAT_EQ(l.right - l.left, w);
}

// The two creators differ in what x means: the middle of the text or its left edge. In both, y is
// the middle of the height, so size 12 at y 200 gives 194 to 206.
TEST(AtomLabels, FreeLabelBoxes) {
    struct Case {
        const char* name;
        bool fromLeft;
        // An item number for labelSizeForItem: 11 gives size 12, 0 gives 72 and 16 gives 6.
        // Characters are 7, 43 and 3 wide at these sizes.
        int32_t fontItem;
        float left, right, top, bottom;
        int32_t align;
    };
    // "+" and the delta byte, two characters, around (100, 200).
    const Case cases[] = {
        {"centred", false, 11, 100 - wide, 100 + wide, 194, 206, 0},
        {"fromLeft", true, 11, 100, 100 + 2 * wide, 194, 206, 3},
        {"centredSize72", false, 0, 100 - 43, 100 + 43, 164, 236, 0},
        {"fromLeftSize6", true, 16, 100, 100 + 2 * 3, 197, 203, 3},
    };
    for (const Case& c : cases) {
        Document doc;
        RecordingSurface s;
        const LabelDefaults defaults{c.fontItem, 1, true, {1, 2, 3}};
        const int32_t index =
            c.fromLeft ? createFreeLabelFromLeft(s, doc, defaults, 100, 200, "+\xE4", 161)
                       : createFreeLabel(s, doc, defaults, 100, 200, "+\xE4", 161);
        ASSERT_EQ(index, 0) << c.name;
        EXPECT_EQ(doc.labelCount, 1);
        const Label& l = doc.labels[0];
        EXPECT_EQ(l.text, "+\xE4");
        EXPECT_EQ(l.charset, 161);
        EXPECT_EQ(l.formula, 0);
        // -1 marks a label without an atom, which is what makes layoutAtomLabel pass it by.
        EXPECT_EQ(l.atom, -1);
        EXPECT_EQ(l.align, c.align) << c.name;
        EXPECT_EQ(l.colorg, 2);
        EXPECT_FLOAT_EQ(l.left, c.left) << c.name;
        EXPECT_FLOAT_EQ(l.right, c.right) << c.name;
        EXPECT_FLOAT_EQ(l.top, c.top) << c.name;
        EXPECT_FLOAT_EQ(l.bottom, c.bottom) << c.name;
    }
}

// Starts from an empty document, so the table has to grow on the way. An index equal to the number
// of labels made before shows that new ones go at the end.
TEST(AtomLabels, NewLabelsGrowTheTable) {
    Document doc;
    RecordingSurface s;
    for (int32_t i = 0; i < 20; ++i)
        EXPECT_EQ(createFreeLabel(s, doc, LabelDefaults{}, 0, 0, "x", 1), i);
    EXPECT_EQ(doc.labelCount, 20);
    // Not an exact match, because the table may keep spare entries beyond labelCount.
    EXPECT_GE(doc.labels.size(), 20u);
}

} // namespace
} // namespace kestro
