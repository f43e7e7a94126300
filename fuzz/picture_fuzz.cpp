// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read as a picture must give a drawing or a message without fault; a drawing put into
// each kind of picture comes back unchanged.

#include "core/formats/picture_drawing.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string ksb;
    const kestro::IoResult found = kestro::drawingInPicture(bytes, ksb);
    if (!found.done() && !found.message) __builtin_trap();

    // The bytes as the drawing of each picture.
    const std::string png = kestro::pngWithDrawing(
        std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\x08\0\0\0\0\x3a\x7e\x9b\x55"
                    "\0\0\0\0IEND\xae\x42\x60\x82",
                    45),
        bytes);
    const std::string svg = kestro::svgWithDrawing("<svg>\n</svg>\n", bytes);
    for (const std::string& picture : {png, svg}) {
        std::string back;
        if (!kestro::drawingInPicture(picture, back).done() || back != bytes) __builtin_trap();
    }
    return 0;
}
