// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>

namespace kestro {
namespace {

/// The C library's reading of one byte as UTF-8, nothing when it calls the byte invalid.
std::optional<std::string> iconvToUtf8(const char* page, uint8_t byte) {
    // iconv_open takes the target encoding first and the source second.
    iconv_t cd = iconv_open("UTF-8", page);
    // An unknown page gives the same empty result as an invalid byte, so a caller must first try a
    // byte that is sure to be valid.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    char in = static_cast<char>(byte);
    char out[8] = {};
    char* inp = &in;
    char* outp = out;
    size_t inLeft = 1, outLeft = sizeof out;
    const size_t done = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    // Closed before the result is looked at, so that both ways out release the descriptor.
    iconv_close(cd);
    if (done == static_cast<size_t>(-1)) return std::nullopt;
    // iconv lowers outLeft by what it writes: a three byte character leaves 5 of 8, and 8 - 5 is
    // the length of the text.
    return std::string(out, sizeof out - outLeft);
}

struct PageCase {
    int32_t charset;
    const char* iconvName;
};

class UpperHalf : public testing::TestWithParam<PageCase> {};

TEST_P(UpperHalf, MatchesTheCLibraryAndRoundTrips) {
    const CodePage page = codePageForCharset(GetParam().charset);
    // U+FFFD, the replacement character, written as UTF-8.
    const std::string replacement = "\xEF\xBF\xBD";
    // Without the page every upper byte would look undefined, and the loop would expect
    // replacement characters throughout.
    ASSERT_TRUE(iconvToUtf8(GetParam().iconvName, 'A').has_value()) << "iconv lacks the page";
    // An int counter is needed, as an 8 bit one would never pass 0xFF and the loop would not end.
    for (int b = 0x80; b <= 0xFF; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = bytesToUtf8(byte, page);
        // A byte the page defines must survive the way there and back. An undefined one becomes
        // the replacement character, which the page cannot hold, so it comes back as a question
        // mark and the byte is lost.
        if (const auto expected = iconvToUtf8(GetParam().iconvName, static_cast<uint8_t>(b))) {
            EXPECT_EQ(utf8, *expected) << std::hex << b;
            EXPECT_EQ(utf8ToBytes(utf8, page), byte) << std::hex << b;
        } else {
            EXPECT_EQ(utf8, replacement) << std::hex << b;
            EXPECT_EQ(utf8ToBytes(utf8, page), "?") << std::hex << b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, UpperHalf,
                         testing::Values(PageCase{0, "CP1252"}, PageCase{1, "CP1252"},
                                         PageCase{204, "CP1251"}, PageCase{161, "CP1253"}));

TEST(Codepage, AsciiPassesThroughEveryPage) {
    std::string ascii;
    // Starts at 1, leaving out the zero byte; the other control characters must pass unchanged.
    for (int b = 1; b < 0x80; ++b)
        ascii += static_cast<char>(b);
    for (int32_t charset : {1, 204, 161}) {
        const CodePage page = codePageForCharset(charset);
        EXPECT_EQ(bytesToUtf8(ascii, page), ascii);
        EXPECT_EQ(utf8ToBytes(ascii, page), ascii);
    }
}

TEST(Codepage, ConvertsWholeTexts) {
    struct Case {
        int32_t charset;
        std::string bytes, utf8;
    };
    // Some literals are split because a hex escape takes in every hex digit after it: "\xC2"
    // followed directly by 2 would be read as one longer number.
    const Case cases[] = {
        {161, "+\xE4", "+\xCE\xB4"}, // plus delta
        {161, "-\xE4", "-\xCE\xB4"}, // minus delta
        {204,
         "\xCD\xC2"
         "2",
         "\xD0\x9D\xD0\x92"
         "2"},
        {1,
         "\xB0"
         "C",
         "\xC2\xB0"
         "C"},
        {0, "\x80", "\xE2\x82\xAC"},
        {2, "\xE4", "\xC3\xA4"}, // an unknown charset reads as 1252
        {1, "", ""},
    };
    for (const Case& c : cases) {
        const CodePage page = codePageForCharset(c.charset);
        EXPECT_EQ(bytesToUtf8(c.bytes, page), c.utf8) << c.charset;
        EXPECT_EQ(utf8ToBytes(c.utf8, page), c.bytes) << c.charset;
    }
}

TEST(Codepage, PicturesShowControlCharactersAsReplacementCharacters) {
    struct Case {
        int32_t charset;
        std::string bytes, utf8;
    };
    // The zero byte needs the explicit length 3, or the string would end after the first letter.
    // Bytes below 0x20, tab included, each become one replacement character.
    const Case cases[] = {
        {1, std::string("a\0b", 3),
         "a\xEF\xBF\xBD"
         "b"},
        {1, "\x01\x1F\t", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {1, "\x7F \x80", "\x7F \xE2\x82\xAC"}, // delete and the rest are as decoded
        {204, "\x1B\xCD", "\xEF\xBF\xBD\xD0\x9D"},
    };
    for (const Case& c : cases) {
        const CodePage page = codePageForCharset(c.charset);
        EXPECT_EQ(bytesToDisplayUtf8(c.bytes, page), c.utf8) << c.charset;
    }
    // Text being edited keeps them.
    EXPECT_EQ(bytesToUtf8("\x01\x1F\t", CodePage::Windows1252), "\x01\x1F\t");
}

TEST(Codepage, WhatCannotBeEncodedBecomesQuestionMarks) {
    struct Case {
        const char* utf8;
        const char* bytes;
    };
    // A well formed character that the page lacks gives one question mark however many bytes it
    // has, so the four byte one gives a single mark. Malformed input gives one for each byte: the
    // surrogate's three bytes become three marks, and the cut off pair becomes two.
    const Case cases[] = {
        {"\xCE\xB4", "?"},           // delta is not in 1252
        {"\xF0\x9F\x98\x80x", "?x"}, // outside the BMP
        {"a\xFF"
         "b",
         "a?b"},                 // not UTF-8
        {"\xC3", "?"},           // cut short
        {"\xC0\xAF", "??"},      // overlong
        {"\xED\xA0\x80", "???"}, // surrogate
        {"\xE2\x82", "??"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8ToBytes(c.utf8, CodePage::Windows1252), c.bytes) << c.utf8;
}

} // namespace
} // namespace kestro
