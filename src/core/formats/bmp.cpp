// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/bmp.h"

#include <algorithm>

namespace kestro {

namespace {

constexpr uint32_t fileHeaderSize = 14;
constexpr uint32_t infoHeaderSize = 40;
constexpr uint32_t bitsPerPixel = 32;

// Low byte first, as BMP stores numbers, whatever the byte order of the machine.
void put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}

void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

} // namespace

std::string bmpFile(int32_t width, int32_t height, std::span<const uint32_t> pixels) {
    const auto w = static_cast<uint32_t>(std::max(width, 0));
    auto h = static_cast<uint32_t>(std::max(height, 0));
    // Rows the buffer does not hold are left out rather than read past its end.
    if (w > 0) h = std::min<uint32_t>(h, static_cast<uint32_t>(pixels.size() / w));
    // BMP rows are padded to a multiple of four bytes. At 32 bits a pixel they already are: w = 3
    // gives (96 + 31) & ~31 = 96 bits, 12 bytes, so the pixel loop writes no padding.
    const uint32_t rowBytes = ((w * bitsPerPixel + 31) & ~31u) / 8;
    const uint32_t imageSize = rowBytes * h;
    const uint32_t offset = fileHeaderSize + infoHeaderSize;

    std::string out;
    out.reserve(offset + imageSize);
    out += "BM";
    put32(out, offset + imageSize);
    put16(out, 0);
    put16(out, 0);
    put32(out, offset);

    put32(out, infoHeaderSize);
    put32(out, w);
    // A positive height tells readers that the rows run bottom-up, which the loop below has to
    // match.
    put32(out, h);
    put16(out, 1); // planes
    put16(out, bitsPerPixel);
    put32(out, 0); // BI_RGB
    put32(out, imageSize);
    put32(out, 0); // resolution
    put32(out, 0);
    put32(out, 0); // colours used
    put32(out, 0); // important colours

    // Testing before the decrement lets the unsigned counter reach row 0 without wrapping: h = 2
    // visits 1, then 0.
    for (uint32_t y = h; y-- > 0;)
        for (uint32_t x = 0; x < w; ++x)
            put32(out, pixels[size_t{y} * w + x] & 0xffffff);
    return out;
}

} // namespace kestro
