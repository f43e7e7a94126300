// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The modal About box: banner, product line, rights holder, web address, legal notice.
#pragma once

#include <QDialog>

namespace kestro {

/// Controls by name: "product", "rights", "address", "notice" and "ok".
class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

} // namespace kestro
