// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The Host of the editor: message boxes owned by the main window, its status bar,
/// commands and draw window.
#pragma once

#include "core/host.h"

class QWidget;

namespace kestro {

class MainWindow;

class QtHost : public Host {
  public:
    /// Message boxes go to `dialogs` when given (tests answer them from a script).
    QtHost(MainWindow& window, Host* dialogs) : window_(window), dialogs_(dialogs) {}

    MessageAnswer messageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                             MessageButtons buttons) override;
    void setStatusText(int32_t part, std::string_view text) override;
    void invalidate() override;
    void enableCommand(int32_t id, bool enabled) override;
    void checkCommand(int32_t id, bool checked) override;

  private:
    MainWindow& window_;
    Host* dialogs_;
};

/// A modal message box owned by `owner`, or by no window when it is null.
MessageAnswer showMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                             MessageIcon icon, MessageButtons buttons);

} // namespace kestro
