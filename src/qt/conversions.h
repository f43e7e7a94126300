// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Between the core's UTF-8 texts and colours and Qt's QString and QColor.
#pragma once

#include "core/common/rgb.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <string_view>

namespace kestro {

inline QString qs(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QColor qtColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

/// A colour kept as three integers (the settings' colours): the low byte of each.
inline QColor qtColor(int32_t r, int32_t g, int32_t b) {
    return QColor(r & 255, g & 255, b & 255);
}

inline Rgb rgbOf(const QColor& c) {
    return {static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
            static_cast<uint8_t>(c.blue())};
}

} // namespace kestro
