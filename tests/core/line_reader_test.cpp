// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/line_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace kestro {
namespace {

std::vector<std::string> linesOf(const std::string& bytes, size_t maxLine) {
    std::istringstream in(bytes);
    LineReader reader(in, maxLine);
    std::vector<std::string> lines;
    std::string line;
    while (reader.next(line))
        lines.push_back(line);
    EXPECT_FALSE(reader.next(line)) << "the end stays the end";
    return lines;
}

TEST(LineReader, LinesEndsNulsAndOverlongLines) {
    using Lines = std::vector<std::string>;
    const struct {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a\nb\r\nc", {"a", "b", "c"}},
        {"a\n\n", {"a", ""}},
        {"a\rb\n", {"a\rb"}},
        {std::string("ab\0cd\nx\n", 8), {"ab", "x"}},
        {"12345\r\n123456\nafter\n", {"12345"}}, // six characters: the input ends
        {"12345\n1234\n", {"12345", "1234"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linesOf(c.bytes, 5), c.lines) << c.bytes;
}

TEST(LineReader, AStreamThatFailedGivesNoLine) {
    std::istringstream in("a\n");
    in.setstate(std::ios::failbit);
    LineReader reader(in, 80);
    std::string line;
    EXPECT_FALSE(reader.next(line));
}

TEST(LineReader, ColumnsCountFromOneAndPastTheEndAreEmpty) {
    EXPECT_EQ(columns("abcdef", 1, 3), "abc");
    EXPECT_EQ(columns("abcdef", 5, 9), "ef");
    EXPECT_EQ(columns("abcdef", 6, 6), "f");
    EXPECT_EQ(columns("abcdef", 7, 9), "");
    EXPECT_EQ(intAt("  12 -7x", 1, 4), 12);
    EXPECT_EQ(intAt("  12 -7x", 5, 8), -7);
    EXPECT_EQ(intAt("  12", 9, 12), 0);
}

} // namespace
} // namespace kestro
