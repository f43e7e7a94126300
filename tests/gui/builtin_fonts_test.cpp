// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in font tables against the fonts Qt measures with.
#include "core/common/builtin_fonts.h"

#include "qt/qpainter_surface.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <iterator>
#include <string>
#include <vector>

namespace kestro {
namespace {

// Gives the tests a running Qt application, which the font system needs before anything can be
// measured. The tests then put the same font and text to BuiltinMetrics and to a Qt surface and
// compare the answers.
class BuiltinFontsTest : public ::testing::Test {
  protected:
    // QGuiApplication keeps a reference to argc and the argv pointers, so these are static and
    // outlive the call. The application is built once for the suite.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "builtin_fonts_test";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
    }
};

// Turns a table face into a font request. The tables know only regular and bold, which become
// weights 400 and 700; a weight between them is a miss, as a later test shows.
Font fontOf(const BuiltinFace& face, int32_t pixels, int32_t charset) {
    return {.face = std::string(face.name),
            .height = pixels,
            .weight = face.bold ? 700 : 400,
            .italic = face.italic,
            .charset = charset};
}

// Every byte of every label code page, at every size the tables hold: what the tables answer
// is what Qt measures, and the tables answer for every character the face has.
TEST_F(BuiltinFontsTest, EveryHeldAdvanceAndHeightIsQts) {
    const auto qt = makeMeasuringSurface();
    // Counts real comparisons. Misses are skipped, so without the lower bound of 921,600 at the
    // end the test would pass even with empty tables.
    int32_t compared = 0;
    for (const BuiltinFace& face : builtinFaces) {
        for (int32_t pixels = 1; pixels <= builtinMaxPixels; ++pixels) {
            for (const int32_t charset : {1, 204, 161}) {
                const Font font = fontOf(face, pixels, charset);
                BuiltinMetrics builtin;
                builtin.selectFont(font);
                qt->selectFont(font);
                ASSERT_EQ(builtin.charHeight(), qt->charHeight()) << face.name << ' ' << pixels;
                ASSERT_EQ(builtin.charAscent(), qt->charAscent()) << face.name << ' ' << pixels;
                for (int byte = 0x20; byte <= 0xFF; ++byte) {
                    const std::string text(1, static_cast<char>(byte));
                    // A new object for each byte, so that missed() speaks of this byte alone.
                    BuiltinMetrics one;
                    one.selectFont(font);
                    const int32_t advance = one.textAdvance(text);
                    // A miss means the returned advance is no answer, so it is not compared.
                    if (one.missed()) continue;
                    ++compared;
                    ASSERT_EQ(advance, qt->textAdvance(text))
                        << face.name << (face.bold ? " bold" : "") << (face.italic ? " italic" : "")
                        << ' ' << pixels << "px charset " << charset << " byte " << byte;
                }
                // This object was asked only for height and ascent, so a miss here would mean that
                // the face or size itself is not held.
                EXPECT_FALSE(builtin.missed());
            }
        }
    }
    // Nearly all of 12 faces x 128 sizes x 3 code pages x 224 bytes.
    EXPECT_GT(compared, 12 * 128 * 3 * 200);
}

// Strings are kerned as Qt shapes them: every printable ASCII pair at a few sizes, longer
// strings at every size, and every pair of bytes of each code page at one size.
TEST_F(BuiltinFontsTest, PrintableStringsAreMeasuredAsQtShapesThem) {
    const auto qt = makeMeasuringSurface();
    const std::string words[] = {"AVAWAY To.", "H2SO4, 80%", "Ethanolamine", "LTyVAWwTo",
                                 "1-(2-Fluoro)"};
    int32_t compared = 0;
    for (const BuiltinFace& face : builtinFaces) {
        for (int32_t pixels = 1; pixels <= builtinMaxPixels; ++pixels) {
            const Font font = fontOf(face, pixels, 1);
            qt->selectFont(font);
            // Every ASCII pair is 95 * 95 = 9025 strings for each face and size, so only four
            // sizes get them; the other sizes measure just the words.
            const bool everyPair = pixels == 7 || pixels == 12 || pixels == 36 || pixels == 97;
            std::vector<std::string> texts(std::begin(words), std::end(words));
            // With everyPair false the outer loop ends before its first turn and texts keeps the
            // words alone.
            for (char a = 0x20; everyPair && a < 0x7F; ++a)
                for (char b = 0x20; b < 0x7F; ++b)
                    texts.push_back({a, b});
            for (const std::string& text : texts) {
                BuiltinMetrics builtin;
                builtin.selectFont(font);
                const int32_t advance = builtin.textAdvance(text);
                if (builtin.missed()) continue;
                ++compared;
                ASSERT_EQ(advance, qt->textAdvance(text))
                    << face.name << (face.bold ? " bold" : "") << (face.italic ? " italic" : "")
                    << ' ' << pixels << "px '" << text << "'";
            }
        }
    }
    // Four sizes of 9025 pairs on 12 faces make 433,200 strings; a tenth of them may be missed,
    // for pairs that the tables leave to Qt.
    EXPECT_GT(compared, 12 * 4 * 95 * 95 * 9 / 10);

    // The second pass takes bytes above ASCII too, at 13 pixels only, and has its own count so
    // that the first pass cannot hide a shortfall.
    int32_t codePagePairs = 0;
    for (const BuiltinFace& face : builtinFaces) {
        for (const int32_t charset : {1, 204, 161}) {
            const Font font = fontOf(face, 13, charset);
            qt->selectFont(font);
            // The counter is an int because a signed char never reaches 0xFF and the loop would
            // not end.
            for (int a = 0x20; a <= 0xFF; ++a) {
                for (int b = 0x20; b <= 0xFF; ++b) {
                    // Braces make a string of these two characters; parentheses would mean a count
                    // and a fill character.
                    const std::string text{static_cast<char>(a), static_cast<char>(b)};
                    BuiltinMetrics builtin;
                    builtin.selectFont(font);
                    const int32_t advance = builtin.textAdvance(text);
                    if (builtin.missed()) continue;
                    ++codePagePairs;
                    ASSERT_EQ(advance, qt->textAdvance(text))
                        << face.name << (face.bold ? " bold" : "") << (face.italic ? " italic" : "")
                        << " charset " << charset << " bytes " << a << ' ' << b;
                }
            }
        }
    }
    // At least 200 of the 224 byte values must pair up on each side: 1,440,000 of 1,806,336 pairs.
    EXPECT_GT(codePagePairs, 12 * 3 * 200 * 200);
}

// What the tables do not hold is marked, so that the caller measures with the font system.
TEST_F(BuiltinFontsTest, WhatTheTablesLackIsMissed) {
    struct Case {
        const char* what;
        Font font;
        std::string text;
    };
    // Each case departs from what the tables hold in one way, by face, weight, size, character or
    // pair, so a failure names the check that let it through.
    const Case cases[] = {
        {"a face without tables", {.face = "Comic Sans MS"}, "A"},
        {"bold Times New Roman", {.face = "Times New Roman", .weight = 700}, "A"},
        {"a weight between", {.face = "Arial", .weight = 500}, "A"},
        {"a size beyond the tables", {.face = "Arial", .height = builtinMaxPixels + 1}, "A"},
        {"a control character", {.face = "Arial"}, "\t"},
        {"an undefined byte", {.face = "Arial", .charset = 1}, "\x81"},
        {"a pair shaped otherwise", {.face = "Arial"}, "11"},
    };
    // The advance is thrown away, since only the mark matters. Each case has its own object, so an
    // earlier miss cannot make a later case pass.
    for (const Case& c : cases) {
        BuiltinMetrics metrics;
        metrics.selectFont(c.font);
        (void)metrics.textAdvance(c.text);
        EXPECT_TRUE(metrics.missed()) << c.what;
    }
    // The opposite check: one object measures several held strings and stays unmarked, even with
    // the face name in lower case and with an empty string, which has advance 0.
    BuiltinMetrics held;
    held.selectFont({.face = "arial", .height = 12});
    EXPECT_EQ(held.textAdvance("A"), 8);
    EXPECT_EQ(held.textAdvance(""), 0);
    EXPECT_EQ(held.textAdvance("AV"), 15); // kerned: A and V are 8 each
    EXPECT_FALSE(held.missed());
}

} // namespace
} // namespace kestro
