// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/labels.h"

#include "core/app/settings.h"
#include "core/model/store.h"
#include "core/render/recording_surface.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

// Recording metrics: a character is 7 wide at height 12 and 5 wide at height 9.
constexpr int32_t wide = 7, narrow = 5;

// The style goes into formula: 0 draws the text as it stands, 1 splits it into formula roles. Font
// 1 is Arial in the face table. Fields not set here, such as atom, align, left and top, keep the
// defaults of Label, and tests that leave atom alone count on getting a free label.
Label makeLabel(std::string_view text, uint8_t style, int32_t size = 12) {
    Label l;
    setLabelText(l, text);
    l.formula = style;
    l.size = size;
    l.font = 1;
    l.charset = 1;
    l.transparent = 1;
    return l;
}

// Must match the form in which the recording surface logs a text call, since the tests compare
// whole strings.
std::string textOut(int32_t x, int32_t y, std::string_view text) {
    return "TextOut " + std::to_string(x) + " " + std::to_string(y) + " \"" + std::string(text) +
           "\"";
}

// Expected positions below are sums of these two widths, so changed metrics should show up here
// first and not only as wrong coordinates. Widths are truncated: 12 * 0.6 = 7.2 gives 7, and 9 *
// 0.6 = 5.4 gives 5.
TEST(Labels, RecordingMetricsAreTheOnesTheseTestsAssume) {
    ASSERT_EQ(HeightMetrics::charWidth(12), wide);
    ASSERT_EQ(HeightMetrics::charWidth(9), narrow);
}

// The table covers indexes 0 to 51, so 51 and 52 probe both sides of its end. Index 42 lies inside
// it and names Times New Roman itself, so that case does not exercise the fallback; the negative
// and larger ones do.
TEST(Labels, FontFaceFallsBackToTimesNewRoman) {
    const std::pair<int32_t, std::string_view> cases[] = {
        {0, "Albertus Extra Bold"},
        {1, "Arial"},
        {2, "Albertus Medium"},
        {42, "Times New Roman"},
        {51, "Wingdings 3"},
        {-1, "Times New Roman"},
        {52, "Times New Roman"},
        {60, "Times New Roman"},
        {INT32_MIN, "Times New Roman"},
    };
    for (const auto& [index, face] : cases)
        EXPECT_EQ(fontFace(index), face) << index;
}

// Unlisted sizes take three quarters, cut towards zero: 13 gives 9.75 and so 9, -4 gives -3. Table
// entries may differ from that: 9 gives 7 although 6.75 would be cut to 6, and 14 gives 11, not
// 10. The INT32_MAX case needs wide arithmetic, as size * 3 overflows 32 bits and single precision
// would end in 736.
TEST(Labels, ReducedSizeUsesTheTableForListedSizes) {
    const std::pair<int32_t, int32_t> cases[] = {
        {6, 4},    {8, 6},
        {9, 7},    {10, 7},
        {11, 8},   {12, 9},
        {14, 11},  {16, 12},
        {18, 14},  {20, 15},
        {22, 17},  {24, 18},
        {26, 20},  {28, 21},
        {36, 27},  {48, 36},
        {72, 54},  {7, 5},
        {13, 9},   {15, 11},
        {5, 3},    {1, 0},
        {0, 0},    {-4, -3},
        {100, 75}, {INT32_MAX, 1610612735},
    };
    for (const auto& [size, reduced] : cases)
        EXPECT_EQ(reducedSize(size), reduced) << size;
}

// Bold maps to weight 700 and its absence to 400, while the other flags and the charset pass
// straight through. The reduced font differs from the normal one in height alone: 12 becomes 9 by
// the table, and 7 becomes 5 by the three quarters rule.
TEST(Labels, FontsFollowTheLabel) {
    Label l = makeLabel("NH2", 1);
    l.bold = 1;
    l.italic = 1;
    l.strikeout = 1;
    l.charset = 204;
    l.font = 15;
    EXPECT_EQ(normalFont(l), (Font{"Courier New", 12, 700, true, false, true, 204}));
    EXPECT_EQ(reducedFont(l), (Font{"Courier New", 9, 700, true, false, true, 204}));
    l.bold = 0;
    l.italic = 0;
    l.underline = 1;
    l.strikeout = 0;
    l.size = 7;
    EXPECT_EQ(normalFont(l), (Font{"Courier New", 7, 400, false, true, false, 204}));
    EXPECT_EQ(reducedFont(l).height, 5);
}

// An index outside the table drops the whole style of the label, not just the face: size 36, the
// four flags and charset 161 are all ignored. The heights are a fixed pair, 14 and 9; the 9 is not
// reducedSize(14), which would be 11.
TEST(Labels, FontIndexOutsideTheTableGivesPlainTimesNewRoman) {
    for (int32_t name : {60, 52, -1}) {
        Label l = makeLabel("O", 1, 36);
        l.font = name;
        l.bold = l.italic = l.underline = l.strikeout = 1;
        l.charset = 161;
        EXPECT_EQ(normalFont(l), (Font{"Times New Roman", 14, 400, false, false, false, 1}));
        EXPECT_EQ(reducedFont(l), (Font{"Times New Roman", 9, 400, false, false, false, 1}));
    }
}

// An opaque label sets mode, background and text colour, in that order. A transparent one sets no
// background colour, so the surface keeps the one it had.
TEST(Labels, ColorsComeFromTheLabel) {
    Label l = makeLabel("x", 0);
    l.colorr = 10, l.colorg = 20, l.colorb = 30;
    l.colorbr = 1, l.colorbg = 2, l.colorbb = 256 + 3; // low byte only
    l.transparent = 0;
    RecordingSurface s;
    applyLabelColors(s, l);
    l.transparent = 1;
    applyLabelColors(s, l);
    EXPECT_EQ(s.lines(), (std::vector<std::string>{"SetBkMode opaque", "SetBkColor 1,2,3",
                                                   "SetTextColor 10,20,30", "SetBkMode transparent",
                                                   "SetTextColor 10,20,30"}));
}

/// Roles written one character each: . ordinary, L leading, s subscript, + and - charges.
std::string roleString(std::string_view text) {
    std::string out;
    // One letter is added per character of the text, so a role string lines up with its text
    // column by column.
    for (CharRole r : formulaRoles(text)) {
        switch (r) {
        case CharRole::Ordinary:
            out += '.';
            break;
        case CharRole::Leading:
            out += 'L';
            break;
        case CharRole::Subscript:
            out += 's';
            break;
        case CharRole::PositiveCharge:
            out += '+';
            break;
        case CharRole::NegativeCharge:
            out += '-';
            break;
        }
    }
    return out;
}

// A digit after a letter is a subscript, while a number at the start or after a separator is
// leading. A sign counts as a charge after a subscript or charge digit or another sign, but stays
// ordinary after a letter ("Na+") or a leading number ("3-"). The digit before a sign joins the
// charge in "Fe3+" and "O2-", yet stays a subscript after H in "NH4+". In "SO42-" the two digits
// part: 4 is the subscript, 2 the charge.
TEST(Labels, FormulaRoles) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"H2SO4", ".s..s"},
        {"H2O", ".s."},
        {"2H2", "L.s"},
        {"2H2O", "L.s."},
        {"Cu2+", "..++"},
        {"SO42-", "..s--"},
        {"CuSO4 5H2O", "....s.L.s."},
        {"CuSO4.5H2O", "....s.L.s."},
        {"Na+", "..."},
        {"Fe3+", "..++"},
        {"O2-", ".--"},
        {"Fe3++", "..+++"},
        {"Fe3+-", "..++-"},
        {"22H", "LL."},
        {"2,3", "L.L"},
        {"3-", "L."},
        {"H2+O", ".s+."},
        {"NH4+", "..s+"},
        {"NH3+2", "..s++"},
        {"H3N+", ".s.."},
        {"SO3H2-", "..s.s-"},
        {"", ""},
        {"NH2", "..s"},
    };
    for (const auto& [text, roles] : cases)
        EXPECT_EQ(roleString(text), roles) << text;
}

// Subscripts and charges are measured in the reduced font, leading and ordinary characters in the
// normal one: "Cu2+" is 7 + 7 + 5 + 5 = 24, but "2H2" is 7 + 7 + 5 = 19. The sign of "Na+" is
// ordinary and therefore wide.
TEST(Labels, TextWidth) {
    struct Case {
        std::string_view text;
        uint8_t style;
        int32_t width;
    };
    const Case cases[] = {
        {"NH2", 0, 3 * wide},
        {"NH2", 1, 2 * wide + narrow},
        {"Cu2+", 1, 2 * wide + 2 * narrow},
        {"2H2", 1, 2 * wide + narrow},
        {"Na+", 1, 3 * wide},
        {"", 0, 0},
        {"", 1, 0},
    };
    RecordingSurface s;
    for (const Case& c : cases)
        EXPECT_EQ(textWidth(s, makeLabel(c.text, c.style)), c.width) << c.text;
    // The last argument picks the reduced font. The label's text plays no part here, and the
    // height below is also that of the normal font even though the text is empty.
    EXPECT_EQ(charWidth(s, makeLabel("", 1), 'x', true), narrow);
    EXPECT_EQ(charWidth(s, makeLabel("", 1), 'x', false), wide);
    EXPECT_EQ(labelHeight(s, makeLabel("", 1)), 12);
    EXPECT_EQ(s.font(), Font{}) << "measuring selects the previous font back";
}

// The log of one drawing split by kind of call. Each list keeps the call order, but the order
// between texts, colours and fonts is lost.
struct Drawn {
    std::vector<std::string> texts, colors, fonts;
};

// Every drawing gets a new surface, so its log holds nothing of an earlier one. The origin (ox,
// oy) is subtracted from the label's position. The font check runs for each test that draws
// through this helper.
Drawn draw(const Document& doc, const Label& l, int32_t ox, int32_t oy, bool colorFormulae) {
    RecordingSurface s;
    drawLabel(s, doc, l, ox, oy, colorFormulae);
    EXPECT_EQ(s.font(), Font{}) << "the previous font is selected back";
    return {s.linesStartingWith("TextOut"), s.linesStartingWith("SetTextColor"),
            s.linesStartingWith("SelectFont")};
}

// left 10.9 is cut to 10, and each character starts where the one before it ends: 10, 17, 22, 29,
// 36.
TEST(Labels, FreeFormulaDrawsEachCharacterInItsRoleAndColour) {
    Label l = makeLabel("H2SO4", 1);
    l.left = 10.9f;
    l.top = 20.5f;
    l.colorr = 1, l.colorg = 2, l.colorb = 3;
    const Document doc;
    // y0 = 20 - 2, Hn = 12, Hr = 9: subscripts at trunc(18 + 12 - 6.75) = 23.
    const Drawn on = draw(doc, l, 0, 2, true);
    EXPECT_EQ(on.texts, (std::vector<std::string>{textOut(10, 18, "H"), textOut(10 + wide, 23, "2"),
                                                  textOut(10 + wide + narrow, 18, "S"),
                                                  textOut(10 + 2 * wide + narrow, 18, "O"),
                                                  textOut(10 + 3 * wide + narrow, 23, "4")}));
    // The first entry is the label's own colour, set before any character; the other five belong
    // to the characters in turn. With colouring off only that first entry remains, while the
    // positions stay the same.
    EXPECT_EQ(on.colors,
              (std::vector<std::string>{"SetTextColor 1,2,3", "SetTextColor 0,0,0",
                                        "SetTextColor 50,150,50", "SetTextColor 0,0,0",
                                        "SetTextColor 0,0,0", "SetTextColor 50,150,50"}));
    const Drawn off = draw(doc, l, 0, 2, false);
    EXPECT_EQ(off.texts, on.texts);
    EXPECT_EQ(off.colors, (std::vector<std::string>{"SetTextColor 1,2,3"}));
}

// Leading numbers are blue, subscripts green, positive charges red, negative ones purple and
// ordinary characters black. The digit of a charge shares the colour of its sign, so "Cu2+" ends
// in two reds, and the ordinary sign of "Na+" stays black.
TEST(Labels, FormulaColoursByRole) {
    struct Case {
        std::string_view text;
        std::vector<std::string> colors;
    };
    const std::string black = "SetTextColor 0,0,0", blue = "SetTextColor 20,20,200",
                      green = "SetTextColor 50,150,50", red = "SetTextColor 200,20,20",
                      purple = "SetTextColor 150,80,150";
    const Case cases[] = {
        {"2H2", {blue, black, green}},
        {"Cu2+", {black, black, red, red}},
        {"SO42-", {black, black, green, purple, purple}},
        {"Na+", {black, black, black}},
    };
    const Document doc;
    for (const Case& c : cases) {
        std::vector<std::string> colors = draw(doc, makeLabel(c.text, 1), 0, 0, true).colors;
        colors.erase(colors.begin()); // the label's own colour
        EXPECT_EQ(colors, c.colors) << c.text;
    }
}

// Charges use the reduced font but keep the top of the line, so only the y of the subscript
// changes. The x positions are 0, 7, 14, 19 and 24.
TEST(Labels, ChargesAreRaisedAndSubscriptsLowered) {
    const Document doc;
    const Drawn d = draw(doc, makeLabel("SO42-", 1), 0, 0, true);
    // Subscripts at trunc(0 + 12 - 6.75) = 5; charges top-aligned at 0.
    EXPECT_EQ(d.texts, (std::vector<std::string>{textOut(0, 0, "S"), textOut(wide, 0, "O"),
                                                 textOut(2 * wide, 5, "4"),
                                                 textOut(2 * wide + narrow, 0, "2"),
                                                 textOut(2 * wide + 2 * narrow, 0, "-")}));
}

// The characters are drawn from last to first, each moved left by its own width before it is
// drawn: N at 50 - 7 = 43, "2" at 38, H at 31. The colours come in the same reversed order.
TEST(Labels, FreeLabelWithAlign2RunsLeftwardsFromItsLeftEdge) {
    Label l = makeLabel("H2N", 1);
    l.left = 50;
    l.align = 2;
    const Document doc;
    const Drawn d = draw(doc, l, 0, 0, true);
    EXPECT_EQ(d.texts, (std::vector<std::string>{textOut(50 - wide, 0, "N"),
                                                 textOut(50 - wide - narrow, 5, "2"),
                                                 textOut(50 - 2 * wide - narrow, 0, "H")}));
    EXPECT_EQ(d.colors, (std::vector<std::string>{"SetTextColor 0,0,0", "SetTextColor 0,0,0",
                                                  "SetTextColor 50,150,50", "SetTextColor 0,0,0"}));
}

// The leading role is not honoured when running leftwards: the 2 of "2H+" is set narrow and
// lowered at -7 - 7 - 5 = -19, where left to right it would be a full-size leading number.
TEST(Labels, Align2SetsEveryDigitAsASubscript) {
    Label l = makeLabel("2H+", 1);
    l.align = 2;
    const Document doc;
    const Drawn d = draw(doc, l, 0, 0, true);
    EXPECT_EQ(d.texts, (std::vector<std::string>{textOut(-wide, 0, "+"), textOut(-2 * wide, 0, "H"),
                                                 textOut(-2 * wide - narrow, 5, "2")}));
}

// The atom is written straight into slot 0 instead of being appended, so room is made first and
// atomCount is set by hand.
Document docWithAtom(float x, float y) {
    Document doc;
    ensureHeadroom(doc);
    doc.atoms[0].type = Element::N;
    doc.atoms[0].x = x;
    doc.atoms[0].y = y;
    doc.atomCount = 1;
    return doc;
}

// For formulas, align 0 and 3 put the middle of the first character on the atom, 2 puts the middle
// of the last one there, and 1 goes by the label's left edge. Plain text ignores align and starts
// on the atom, as the two style 0 cases show.
TEST(Labels, AtomLabelStartsByItsAlignment) {
    // Atom at (100.7, 50.9) drawn with origin (10, 20), halves are real halves:
    // starting on the atom x0 = trunc(100 - 3.5 - 10) = 86, ending on it x0 = trunc(100 + 3.5 -
    // 10) = 93, centred x0 = trunc(left) - 10 = 30; y0 = trunc(50 - 6 - 20) = 24, subscripts at
    // trunc(24 + 12 - 6.75) = 29.
    const Document doc = docWithAtom(100.7f, 50.9f);
    struct Case {
        std::string_view text;
        uint8_t style;
        int32_t align;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"NH2",
         1,
         3,
         {textOut(86, 24, "N"), textOut(86 + wide, 24, "H"), textOut(86 + 2 * wide, 29, "2")}},
        {"NH2",
         1,
         0,
         {textOut(86, 24, "N"), textOut(86 + wide, 24, "H"), textOut(86 + 2 * wide, 29, "2")}},
        {"H2N",
         1,
         2,
         {textOut(93 - wide, 24, "N"), textOut(93 - wide - narrow, 29, "2"),
          textOut(93 - 2 * wide - narrow, 24, "H")}},
        {"NH", 1, 1, {textOut(30, 24, "N"), textOut(30 + wide, 24, "H")}},
        {"NH2", 0, 2, {textOut(86, 24, "NH2")}},
        {"NH2", 0, 1, {textOut(86, 24, "NH2")}},
    };
    for (const Case& c : cases) {
        Label l = makeLabel(c.text, c.style);
        l.atom = 0;
        l.align = c.align;
        // Only the align 1 case shows this value: 40.8 is cut to 40, less the origin 10 gives 30.
        l.left = 40.8f;
        EXPECT_EQ(draw(doc, l, 10, 20, true).texts, c.texts) << c.text << " " << c.align;
    }
}

// The label's own opaque background is set first, then each of the two characters sets white and
// transparent anew, which makes six lines.
TEST(Labels, AtomFormulaHasATransparentBackgroundPerCharacter) {
    const Document doc = docWithAtom(10, 10);
    Label l = makeLabel("OH", 1);
    l.atom = 0;
    l.align = 3;
    l.transparent = 0;
    RecordingSurface s;
    drawLabel(s, doc, l, 0, 0, false);
    EXPECT_EQ(s.linesStartingWith("SetBk"),
              (std::vector<std::string>{"SetBkMode opaque", "SetBkColor 0,0,0",
                                        "SetBkColor 255,255,255", "SetBkMode transparent",
                                        "SetBkColor 255,255,255", "SetBkMode transparent"}));

    l.atom = -1;
    l.colorbr = 9;
    // Without clearing, the lines of the atom label drawn above would be counted with those of the
    // free label.
    s.clear();
    drawLabel(s, doc, l, 0, 0, false);
    EXPECT_EQ(s.linesStartingWith("SetBk"),
              (std::vector<std::string>{"SetBkMode opaque", "SetBkColor 9,0,0"}))
        << "free labels keep the background of their fonts";
}

// Style 0 draws the digits and brackets in one call and sets no role colours, even with
// colorFormulae on. The negative left shows that the position is cut towards zero: -3.5 with
// origin 1 gives -4, where rounding down would give -5.
TEST(Labels, TextStyleIsOneTextOutInTheNormalFont) {
    Label l = makeLabel("H2SO4 (aq)", 0);
    l.left = -3.5f;
    l.top = 7.9f;
    const Document doc;
    const Drawn d = draw(doc, l, 1, 1, true);
    EXPECT_EQ(d.texts, (std::vector<std::string>{textOut(-4, 6, "H2SO4 (aq)")}));
    EXPECT_EQ(d.colors, (std::vector<std::string>{"SetTextColor 0,0,0"}));
    EXPECT_EQ(d.fonts.back(), "SelectFont \"Arial\" 12 400 i0 u0 s0 cs1")
        << "the last font selected before the text is the normal one, then the previous";
}

// The fonts are selected normal first and reduced second, and both come from the fixed pair for an
// unknown index. Positions follow these fonts, not the label's size 36: the H is trunc(8.4) = 8
// wide, so the "2" starts at 8.
TEST(Labels, UnknownFontIndexDrawsInTimesNewRoman) {
    Label l = makeLabel("H2", 1, 36);
    l.font = 60;
    l.bold = 1;
    const Document doc;
    const Drawn d = draw(doc, l, 0, 0, false);
    EXPECT_EQ(d.fonts[0], "SelectFont \"Times New Roman\" 14 400 i0 u0 s0 cs1");
    EXPECT_EQ(d.fonts[1], "SelectFont \"Times New Roman\" 9 400 i0 u0 s0 cs1");
    // Subscript at trunc(14 - 6.75) = 7, after an H of width trunc(14 * 0.6).
    EXPECT_EQ(d.texts, (std::vector<std::string>{textOut(0, 0, "H"),
                                                 textOut(HeightMetrics::charWidth(14), 7, "2")}));
}

// The drawing colour is passed as an argument, while the other three values come from the
// settings.
TEST(Labels, DefaultsComeFromTheSettings) {
    Settings settings;
    settings.fontItem = 3;
    settings.font = 42;
    settings.colorFormulae = false;
    const LabelDefaults d = labelDefaults(settings, {1, 2, 3});
    EXPECT_EQ(d.fontItem, 3);
    EXPECT_EQ(d.font, 42);
    EXPECT_FALSE(d.colorFormulae);
    EXPECT_EQ(d.drawingColor, (Rgb{1, 2, 3}));
}

// setColorsAfterLabel has to reach the same final colours and background mode as drawLabel without
// drawing. The loops compare both over 9 * 2 * 2 * 4 * 2 * 2 = 576 combinations.
TEST(Labels, ColorsAfterLabelAreTheOnesDrawingLeaves) {
    Document doc;
    ensureHeadroom(doc);
    doc.atoms[0] = {.type = Element::N, .x = 50, .y = 60};
    doc.atomCount = 1;
    // The last character drawn decides the colour that remains. With align 2 that is the first of
    // the text, so the list mixes ordinary, subscript, leading and charge characters at both ends.
    // The empty text draws no character at all.
    const char* texts[] = {"", "N", "NH2", "2H2O", "H2N", "SO42-", "Fe3+", "Na+", "4"};
    for (const char* text : texts)
        for (uint8_t style : {0, 1})
            for (int32_t atom : {-1, 0})
                for (int32_t align : {0, 1, 2, 3})
                    for (int32_t transparent : {0, 1})
                        for (bool colorFormulae : {false, true}) {
                            SCOPED_TRACE(::testing::Message()
                                         << '"' << text << "\" style " << int(style) << " atom "
                                         << atom << " align " << align << " transparent "
                                         << transparent << " coloured " << colorFormulae);
                            Label l = makeLabel(text, style);
                            l.atom = atom;
                            l.align = align;
                            l.transparent = transparent;
                            l.colorr = 10, l.colorg = 20, l.colorb = 30;
                            l.colorbr = 40, l.colorbg = 50, l.colorbb = 60;
                            RecordingSurface drawn, set;
                            // Both surfaces start from the same odd colours, which no label or
                            // role uses. A value that drawing leaves untouched must therefore be
                            // left untouched by setColorsAfterLabel too, or the comparison fails.
                            for (RecordingSurface* s : {&drawn, &set}) {
                                s->setTextColor({1, 1, 1});
                                s->setBkColor({2, 2, 2});
                                s->setBkMode(BkMode::Opaque);
                            }
                            drawLabel(drawn, doc, l, 3, 4, colorFormulae);
                            setColorsAfterLabel(set, doc, l, colorFormulae);
                            EXPECT_EQ(set.textColor(), drawn.textColor());
                            EXPECT_EQ(set.bkColor(), drawn.bkColor());
                            EXPECT_EQ(set.bkMode(), drawn.bkMode());
                            EXPECT_TRUE(set.linesStartingWith("TextOut").empty());
                        }
}

} // namespace
} // namespace kestro
