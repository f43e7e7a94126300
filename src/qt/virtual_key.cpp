// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/virtual_key.h"

#include "core/canvas/keyboard.h"

#include <QKeyEvent>

#include <algorithm>
#include <array>
#include <utility>

namespace kestro {

namespace {

using KeyPlace = std::pair<quint32, int32_t>; ///< the platform's code of a key, its US letter

#if defined(Q_OS_MACOS)
/// macOS virtual key codes (kVK_ANSI_...) of the letter and main-row digit keys.
constexpr std::array<KeyPlace, 36> keyPlaces = {{
    {0x00, 'A'}, {0x01, 'S'}, {0x02, 'D'}, {0x03, 'F'}, {0x04, 'H'}, {0x05, 'G'},
    {0x06, 'Z'}, {0x07, 'X'}, {0x08, 'C'}, {0x09, 'V'}, {0x0B, 'B'}, {0x0C, 'Q'},
    {0x0D, 'W'}, {0x0E, 'E'}, {0x0F, 'R'}, {0x10, 'Y'}, {0x11, 'T'}, {0x12, '1'},
    {0x13, '2'}, {0x14, '3'}, {0x15, '4'}, {0x16, '6'}, {0x17, '5'}, {0x19, '9'},
    {0x1A, '7'}, {0x1C, '8'}, {0x1D, '0'}, {0x1F, 'O'}, {0x20, 'U'}, {0x22, 'I'},
    {0x23, 'P'}, {0x25, 'L'}, {0x26, 'J'}, {0x28, 'K'}, {0x2D, 'N'}, {0x2E, 'M'},
}};
quint32 placeCode(const QKeyEvent& event) {
    return event.nativeVirtualKey();
}
#elif !defined(Q_OS_WIN)
/// XKB key codes (evdev + 8, as X11 and Wayland report them) of the letter and main-row digit
/// keys.
constexpr std::array<KeyPlace, 36> keyPlaces = {{
    {10, '1'}, {11, '2'}, {12, '3'}, {13, '4'}, {14, '5'}, {15, '6'}, {16, '7'}, {17, '8'},
    {18, '9'}, {19, '0'}, {24, 'Q'}, {25, 'W'}, {26, 'E'}, {27, 'R'}, {28, 'T'}, {29, 'Y'},
    {30, 'U'}, {31, 'I'}, {32, 'O'}, {33, 'P'}, {38, 'A'}, {39, 'S'}, {40, 'D'}, {41, 'F'},
    {42, 'G'}, {43, 'H'}, {44, 'J'}, {45, 'K'}, {46, 'L'}, {52, 'Z'}, {53, 'X'}, {54, 'C'},
    {55, 'V'}, {56, 'B'}, {57, 'N'}, {58, 'M'},
}};
quint32 placeCode(const QKeyEvent& event) {
    return event.nativeScanCode();
}
#endif

/// The letter or digit the key has on a US layout, whatever layout is active; 0 for another
/// key or when the event carries no native code (a synthetic one).
int32_t keyByPlace(const QKeyEvent& event) {
#if defined(Q_OS_WIN)
    // Windows' virtual-key codes already name letter and digit keys by their place.
    const quint32 code = event.nativeVirtualKey();
    const bool letterOrDigit = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
    return letterOrDigit ? static_cast<int32_t>(code) : 0;
#else
    const quint32 code = placeCode(event);
    if (code == 0) return 0;
    const auto it = std::ranges::find(keyPlaces, code, &KeyPlace::first);
    return it == keyPlaces.end() ? 0 : it->second;
#endif
}

} // namespace

int32_t virtualKey(const QKeyEvent& event) {
    const int key = event.key();
    // Qt numbers letters and digits by their ASCII capitals, as the virtual-key codes do.
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && event.modifiers().testFlag(Qt::KeypadModifier))
        return vk::numpad0 + (key - Qt::Key_0);
    if (const int32_t placed = keyByPlace(event)) return placed;
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key;
    switch (key) {
    case Qt::Key_PageUp:
        return vk::pageUp;
    case Qt::Key_PageDown:
        return vk::pageDown;
    case Qt::Key_End:
        return vk::end;
    case Qt::Key_Home:
        return vk::home;
    case Qt::Key_Left:
        return vk::left;
    case Qt::Key_Up:
        return vk::up;
    case Qt::Key_Right:
        return vk::right;
    case Qt::Key_Down:
        return vk::down;
    case Qt::Key_Delete:
        return vk::del;
    default:
        return 0;
    }
}

} // namespace kestro
