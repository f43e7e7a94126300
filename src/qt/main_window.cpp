// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/main_window.h"

namespace kestro {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Dulvenor Kestrobel"));
    resize(1024, 768);
}

} // namespace kestro
