// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/line_reader.h"

#include "core/common/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

namespace kestro {
namespace {

// Feeds the same byte strings to a reader over a stream and to one over text in memory, and
// expects equal lines, line counts and long-line flags from both. The two helpers drain a reader
// until next returns false, ask once more to see that the end holds, and hand the lines back to
// the table test. The other tests cover a stream that has already failed, column slices and the
// integers read from them, and decimal parsing measured against from_chars.
std::vector<std::string> linesOf(const std::string& bytes, size_t maxLine,
                                 bool* longLine = nullptr) {
    std::istringstream in(bytes);
    LineReader reader(in, maxLine);
    std::vector<std::string> lines;
    std::string line;
    while (reader.next(line))
        lines.push_back(line);
    EXPECT_FALSE(reader.next(line)) << "the end stays the end";
    // Only delivered lines count: "12345\r\n123456\nafter\n" with a limit of 5 leaves the count at
    // 1, since the overlong line is never handed out.
    EXPECT_EQ(reader.lineCount(), int32_t(lines.size()));
    if (longLine) *longLine = reader.stoppedAtLongLine();
    return lines;
}

/// The same through the reader of text in memory.
std::vector<std::string> bufferLinesOf(const std::string& bytes, size_t maxLine, bool* longLine) {
    BufferLineReader reader(bytes, maxLine);
    std::vector<std::string> lines;
    // The reader hands out a view here, so each line is copied into its own string before next is
    // called again.
    std::string_view line;
    while (reader.next(line))
        lines.emplace_back(line);
    EXPECT_FALSE(reader.next(line)) << "the end stays the end";
    EXPECT_EQ(reader.lineCount(), int32_t(lines.size()));
    *longLine = reader.stoppedAtLongLine();
    return lines;
}

TEST(LineReader, LinesEndsNulsAndOverlongLines) {
    using Lines = std::vector<std::string>;
    // Rows with a NUL give their length explicitly, because a plain literal would end at the first
    // NUL. The literal "12\0" is split before "4567" since "\045" would otherwise be read as one
    // octal escape.
    const struct {
        std::string bytes;
        Lines lines;
        bool longLine = false;
    } cases[] = {
        {"", {}},
        {"a\nb\r\nc", {"a", "b", "c"}},
        {"a\n\n", {"a", ""}},
        {"a\rb\n", {"a\rb"}},
        {std::string("ab\0cd\nx\n", 8), {"ab", "x"}},
        {"12345\r\n123456\nafter\n", {"12345"}, true}, // six characters: the input ends
        {"1234567890", {}, true},
        {"12345\n1234\n", {"12345", "1234"}},
        {"12345\r", {"12345"}},
        {"1234\r\r\n", {"1234\r"}},
        {std::string("12\0"
                     "4567\nx",
                     8),
         {},
         true}, // overlong although cut at its NUL
        {std::string("\0\n", 2), {""}},
    };
    // The limit of 5 leaves out the line end: "12345\r\n" passes, while "123456\n" stops the input
    // and "after" is never seen. Only one "\r" before the "\n" belongs to the line end, so
    // "1234\r\r\n" yields "1234\r", just within the limit.
    for (const auto& c : cases) {
        bool longLine = false, bufferLongLine = false;
        EXPECT_EQ(linesOf(c.bytes, 5, &longLine), c.lines) << c.bytes;
        EXPECT_EQ(longLine, c.longLine) << c.bytes;
        EXPECT_EQ(bufferLinesOf(c.bytes, 5, &bufferLongLine), c.lines) << c.bytes;
        EXPECT_EQ(bufferLongLine, c.longLine) << c.bytes;
    }
}

TEST(LineReader, AStreamThatFailedGivesNoLine) {
    std::istringstream in("a\n");
    // The text still holds a complete line, so only the state of the stream can make next return
    // false.
    in.setstate(std::ios::failbit);
    LineReader reader(in, 80);
    std::string line;
    EXPECT_FALSE(reader.next(line));
}

TEST(LineReader, ColumnsCountFromOneAndPastTheEndAreEmpty) {
    EXPECT_EQ(columns("abcdef", 1, 3), "abc");
    // Both bounds are inclusive and the end is clipped to the text: columns 5 to 9 of six
    // characters give "ef".
    EXPECT_EQ(columns("abcdef", 5, 9), "ef");
    EXPECT_EQ(columns("abcdef", 6, 6), "f");
    EXPECT_EQ(columns("abcdef", 7, 9), "");
    EXPECT_EQ(intAt("  12 -7x", 1, 4), 12);
    // Columns 5 to 8 hold " -7x": the leading blank is skipped and the number ends at the "x". A
    // field wholly past the end, as in the next check, reads as 0.
    EXPECT_EQ(intAt("  12 -7x", 5, 8), -7);
    EXPECT_EQ(intAt("  12", 9, 12), 0);
}

TEST(ParseFloat, DecimalsAsTheStandardParserRoundsThem) {
    const char* rows[] = {"0.1",
                          "123.456",
                          "-7.005",
                          "2.675",
                          ".5",
                          "12.",
                          "999999999999.999",
                          "0.000000000000001",
                          "1234567890123456",
                          "1.5e3",
                          "3.14abc",
                          "-0.000",
                          "77"};
    for (const char* text : rows) {
        const std::string_view v(text);
        const bool negative = v[0] == '-';
        const std::string_view digits = negative ? v.substr(1) : v;
        double expected = 0;
        // from_chars stops at the first character that does not fit, so "3.14abc" gives 3.14 and
        // "12." gives 12.
        std::from_chars(digits.data(), digits.data() + digits.size(), expected);
        if (negative) expected = -expected;
        EXPECT_EQ(parseFloat(v), expected) << text;
        // 0.0 and -0.0 compare equal, so the sign of "-0.000" needs a check of its own.
        EXPECT_EQ(std::signbit(parseFloat(v)), std::signbit(expected)) << text;
    }
}

} // namespace
} // namespace kestro
