// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The toolbar along the top of the main window: New, Open, Save, Print, Cut, Copy and
/// Paste, acting through the commands' actions.
#pragma once

#include <QToolBar>

#include <cstdint>

namespace kestro {

class Menus;

class Toolbar : public QToolBar {
    Q_OBJECT
  public:
    static constexpr int32_t barHeight = 28;

    Toolbar(QWidget* parent, const Menus& menus);
};

} // namespace kestro
