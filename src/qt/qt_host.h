// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The Host of the editor: message boxes owned by the main window.
#pragma once

#include "core/host.h"

class QWidget;

namespace kestro {

class QtHost : public Host {
public:
    explicit QtHost(QWidget* owner) : owner_(owner) {}
    MessageAnswer messageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                             MessageButtons buttons) override;

private:
    QWidget* owner_;
};

} // namespace kestro
