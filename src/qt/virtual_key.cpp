// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/virtual_key.h"

#include "core/canvas/keyboard.h"

#include <QKeyEvent>

namespace kestro {

int32_t virtualKey(const QKeyEvent& event) {
    const int key = event.key();
    // Qt numbers letters and digits by their ASCII capitals, as the virtual-key codes do.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return event.modifiers().testFlag(Qt::KeypadModifier) ? vk::numpad0 + (key - Qt::Key_0)
                                                              : key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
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
