// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The Host of the editor: message boxes owned by the main window, its status bar,
/// commands and draw window.
#pragma once

#include "core/common/texts.h"
#include "core/host.h"

class QColor;
class QWidget;

namespace kestro {

class MainWindow;

class QtHost : public Host {
  public:
    /// Message boxes, file and print dialogs and the default printer go to `dialogs` when
    /// given (tests answer them from a script).
    QtHost(MainWindow& window, Host* dialogs) : window_(window), dialogs_(dialogs) {}

    MessageAnswer messageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                             MessageButtons buttons) override;
    void setStatusText(int32_t part, std::string_view text) override;
    void invalidate() override;
    void enableCommand(int32_t id, bool enabled) override;
    void checkCommand(int32_t id, bool checked) override;
    void setCommandText(int32_t id, std::string_view text) override;
    std::optional<std::string> chooseOpenFile(const FileDialog& dialog) override;
    std::optional<std::string> chooseSaveFile(const FileDialog& dialog) override;
    std::unique_ptr<PrintJob> startPrintJob() override;
    std::optional<Sheet> defaultPrinterSheet() override;
    std::optional<Rgb> chooseColor(Rgb initial) override;
    void showSelectedFormula(const Document& doc, int32_t language) override;
    void clearSelectedFormula() override;
    void putSelectionPicture(const Document& doc, const Settings& settings,
                             Surface& measure) override;
    bool openUrl(std::string_view url) override;
    std::optional<std::string> drawPicture(PictureFormat format, const Document& doc,
                                           const Settings& settings, const PictureOptions& options,
                                           const DrawingIndex& index) override;
    /// The KSB document of the pictures this host put on the system clipboard last.
    const std::string& clipboardDrawing() const { return clipboardDrawing_; }

  private:
    MainWindow& window_;
    Host* dialogs_;
    std::string clipboardDrawing_;
};

/// A modal message box owned by `owner`, or by no window when it is null.
MessageAnswer showMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                             MessageIcon icon, MessageButtons buttons, int32_t language = English);

enum class FileDialogMode { Open, Save };

/// A modal file dialog owned by `owner`, in the dialog's folder (else the current one): Open
/// wants an existing file, Save a name in an existing folder and asks before overwriting. The
/// chosen path, or nothing.
std::optional<std::string> showFileDialog(QWidget* owner, const FileDialog& dialog,
                                          FileDialogMode mode);

/// The modal colour dialog owned by `owner`: the chosen colour, invalid when not confirmed.
QColor pickColor(const QColor& initial, QWidget* owner);

} // namespace kestro
