// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/bmp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kestro {
namespace {

// Checks the bytes bmpFile produces: a 54 byte header followed by 4 bytes for each pixel, bottom
// row first. One small picture is compared whole, with bytes() spelling out the expected file. The
// parameterised test then reads single header fields back through u32() for ordinary, empty,
// negative and short input.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (const int v : values)
        s += static_cast<char>(v);
    return s;
}

TEST(Bmp, TwoByTwoPictureByteForByte) {
    // Top row red, green; bottom row blue, white. The top byte of a pixel is dropped.
    const std::vector<uint32_t> pixels = {0xffff0000, 0xff00ff00, 0x000000ff, 0x12ffffff};
    // Each value reads 0xAARRGGBB, top row first. Red, 0xffff0000, is stored as 0, 0, 0xff, 0:
    // blue, green, red, then zero for the dropped byte. The file takes 54 + 4 * 4 = 70 bytes.
    const std::string expected =
        bytes({'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0}) + // file header
        bytes({40, 0, 0, 0, 2,  0, 0, 0, 2, 0, 0, 0, 1, 0, 32, 0, // size, w, h, planes, bpp
               0,  0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0, // BI_RGB, image, dpi
               0,  0, 0, 0, 0,  0, 0, 0}) +                       // colours
        bytes({0xff, 0, 0, 0, 0xff, 0xff, 0xff, 0}) +             // bottom row first
        bytes({0, 0, 0xff, 0, 0, 0xff, 0, 0});
    EXPECT_EQ(bmpFile(2, 2, pixels), expected);
}

struct SizeCase {
    int32_t width, height;
    size_t pixelCount;
    uint32_t fileSize, storedHeight;
};

class BmpSize : public ::testing::TestWithParam<SizeCase> {};

uint32_t u32(const std::string& s, size_t at) {
    uint32_t v = 0;
    // Little endian: the byte at offset i moves up by 8 * i bits. Going through unsigned char
    // keeps a byte of 0x80 or more from being sign extended over the higher bits.
    for (size_t i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
    return v;
}

TEST_P(BmpSize, HeadersFollowTheSize) {
    const SizeCase c = GetParam();
    const std::vector<uint32_t> pixels(c.pixelCount, 0x00808080);
    const std::string file = bmpFile(c.width, c.height, pixels);
    // This has to stop the test on failure, as u32() reads fixed offsets without checking the
    // length.
    ASSERT_EQ(file.size(), c.fileSize);
    EXPECT_EQ(u32(file, 2), c.fileSize);
    EXPECT_EQ(u32(file, 10), 54u);
    EXPECT_EQ(u32(file, 22), c.storedHeight);
    EXPECT_EQ(u32(file, 34), c.fileSize - 54);
}

// With 5 pixels at width 2 there are 5 / 2 = 2 whole rows, so the stored height is 2 and the odd
// pixel is dropped. Negative sizes give the bare header with height 0.
INSTANTIATE_TEST_SUITE_P(Sizes, BmpSize,
                         ::testing::Values(SizeCase{827, 600, 827 * 600, 54 + 827 * 600 * 4, 600},
                                           SizeCase{3, 1, 3, 54 + 12, 1}, SizeCase{0, 0, 0, 54, 0},
                                           SizeCase{-4, -2, 0, 54, 0},
                                           // a short buffer loses its missing rows
                                           SizeCase{2, 5, 5, 54 + 2 * 2 * 4, 2}));

} // namespace
} // namespace kestro
