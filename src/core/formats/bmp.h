// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Windows BMP files of a 32-bit screen picture.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kestro {

/// The whole file: a 14-byte file header, a 40-byte BITMAPINFOHEADER (32 bits per pixel, no
/// compression, no colour table) and the pixels from offset 54, rows bottom-up. `pixels` holds
/// `height` rows of `width` values 0xRRGGBB, top row first; their top byte is not looked at and
/// written as 0. Sizes below 0 count as 0.
std::string bmpFile(int32_t width, int32_t height, std::span<const uint32_t> pixels);

} // namespace kestro
