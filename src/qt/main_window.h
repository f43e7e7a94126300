// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The main frame window.
#pragma once

#include <QMainWindow>

namespace kestro {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

} // namespace kestro
