// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief What the core asks of the platform: the GUI implements it with widgets, the command
/// line with stderr, tests with a recording fake.
#pragma once

#include "core/common/picture_options.h"
#include "core/common/rgb.h"
#include "core/common/sheet.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

class DrawingIndex;
class Surface;
struct Document;
struct Settings;

enum class MessageIcon { Error, Warning, Information, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

/// One entry of a file dialog's type list. Texts are UTF-8.
struct FileFilter {
    std::string_view name;    ///< "Kestrobel sketch (*.ksb)"
    std::string_view pattern; ///< "*.ksb"
};

struct FileDialog {
    std::string_view title;
    std::vector<FileFilter> filters;
    std::string_view defaultExtension; ///< without the dot; added to a name typed without one
    std::string folder;                ///< where it starts; the current folder when empty
};

/// One page on a printer: the surface that draws on it and the printer's sheet. The page is
/// printed when the job is destroyed.
class PrintJob {
  public:
    virtual ~PrintJob() = default;
    virtual Surface& surface() = 0;
    virtual Sheet sheet() const = 0;
};

class Host {
  public:
    virtual ~Host() = default;
    /// A modal message box. Texts are UTF-8.
    virtual MessageAnswer messageBox(std::string_view text, std::string_view caption,
                                     MessageIcon icon, MessageButtons buttons) = 0;
    /// Text of a status bar part (0, 1 or 2); a host without a status bar ignores it.
    virtual void setStatusText(int32_t part, std::string_view text) {
        (void)part;
        (void)text;
    }
    /// The draw window must be painted again; a host without one ignores it.
    virtual void invalidate() {}
    /// Enables or greys the menu item of a command and the toolbar button of the same id; a
    /// host without them ignores it.
    virtual void enableCommand(int32_t id, bool enabled) {
        (void)id;
        (void)enabled;
    }
    /// The text of a command's menu item (UTF-8, "&" before the mnemonic); a host without menus
    /// ignores it.
    virtual void setCommandText(int32_t id, std::string_view text) {
        (void)id;
        (void)text;
    }
    /// Checks or unchecks the menu item of a command; a host without menus ignores it.
    virtual void checkCommand(int32_t id, bool checked) {
        (void)id;
        (void)checked;
    }
    /// The open dialog: an existing file, or nothing when cancelled. A host without dialogs
    /// cancels.
    virtual std::optional<std::string> chooseOpenFile(const FileDialog& dialog) {
        (void)dialog;
        return std::nullopt;
    }
    /// The save dialog: a path in an existing folder, overwriting only when the user agreed,
    /// or nothing when cancelled. A host without dialogs cancels.
    virtual std::optional<std::string> chooseSaveFile(const FileDialog& dialog) {
        (void)dialog;
        return std::nullopt;
    }
    /// The print dialog: a job on the chosen printer, or nothing when cancelled. A host without
    /// printers cancels.
    virtual std::unique_ptr<PrintJob> startPrintJob() { return nullptr; }
    /// The sheet of the default printer, asked without a dialog; nothing when there is none.
    virtual std::optional<Sheet> defaultPrinterSheet() { return std::nullopt; }
    /// Shows a file or web address (UTF-8) in the desktop's viewer for it. False when nothing
    /// could open it; a host without a desktop opens nothing.
    virtual bool openUrl(std::string_view url) {
        (void)url;
        return false;
    }
    /// The bytes of a PNG, SVG or PDF file of the whole document, carrying the document; nothing
    /// when it cannot be drawn. `index` is in step with the drawing. A host without pictures
    /// draws none.
    virtual std::optional<std::string> drawPicture(PictureFormat format, const Document& doc,
                                                   const Settings& settings,
                                                   const PictureOptions& options,
                                                   const DrawingIndex& index) {
        (void)format;
        (void)doc;
        (void)settings;
        (void)options;
        (void)index;
        return std::nullopt;
    }
    /// The colour dialog, starting from `initial`: the chosen colour, or nothing when it was not
    /// confirmed. A host without dialogs cancels.
    virtual std::optional<Rgb> chooseColor(Rgb initial) {
        (void)initial;
        return std::nullopt;
    }
    /// Tells the formula of the selected atoms in the status bar, beside its message, until
    /// cleared; a host without chemistry ignores it.
    virtual void showSelectedFormula(const Document& doc, int32_t language) {
        (void)doc;
        (void)language;
    }
    /// Nothing is selected any more: the formula goes.
    virtual void clearSelectedFormula() {}
    /// Puts the picture of the selected objects on the system clipboard, carrying the selected
    /// part as a document, its text measured on `measure`; a host without one ignores it.
    virtual void putSelectionPicture(const Document& doc, const Settings& settings,
                                     Surface& measure) {
        (void)doc;
        (void)settings;
        (void)measure;
    }
};

} // namespace kestro
