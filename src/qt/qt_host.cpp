// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/qt_host.h"

#include "chem/molecule_info.h"
#include "core/formats/ksb.h"
#include "core/model/clipboard.h"
#include "core/model/molecule.h"
#include "qt/conversions.h"
#include "qt/main_window.h"
#include "qt/picture_export.h"
#include "qt/printing.h"
#include "qt/status_bar.h"
#include "qt/system_clipboard.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QUrl>

namespace kestro {

namespace {

// Answers the editor's requests with Qt: message boxes, file, print and colour dialogs, the status
// bar, command states and the clipboard picture. A QtHost method that asks something outside the
// window first passes the request to dialogs_ when there is one; otherwise a free function does
// the work, where needed in a modal dialog owned by the window. Requests about the window itself
// go straight to window_. Texts and colours are converted on the way in and out, and a file or
// colour dialog closed without a choice gives an empty optional.
QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    // Reached only by a value that none of the cases names; the box then shows no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// The way back from qtButtons. OK has no case of its own because the default covers it. Qt takes
// Escape as Cancel when the box has that button, so both arrive here alike.
MessageAnswer answerOf(int button) {
    switch (button) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        return MessageAnswer::Ok;
    }
}

} // namespace

MessageAnswer showMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                             MessageIcon icon, MessageButtons buttons, int32_t language) {
    // Message texts keep Windows line ends; a dialog wants plain ones.
    QString body = qs(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
    QMessageBox box(qtIcon(icon), qs(caption), body, qtButtons(buttons), owner);
    // The buttons speak the program's language, not the desktop's.
    if (language == Russian) {
        // box.button gives null for a button the box lacks, so this one list serves every set from
        // qtButtons. OK is not in it and keeps Qt's label.
        for (auto [button, label] :
             {std::pair{QMessageBox::Yes, "Да"}, std::pair{QMessageBox::No, "Нет"},
              std::pair{QMessageBox::Cancel, "Отмена"}})
            if (QAbstractButton* b = box.button(button)) b->setText(QString::fromUtf8(label));
    }
    // exec blocks until the box is closed and, as all its buttons are standard ones, returns the
    // value of the button that closed it.
    return answerOf(box.exec());
}

std::optional<std::string> showFileDialog(QWidget* owner, const FileDialog& dialog,
                                          FileDialogMode mode) {
    // Qt takes a filter's patterns from the parentheses that end its name.
    QStringList filters;
    for (const FileFilter& f : dialog.filters) {
        const QString name = qs(f.name), pattern = qs(f.pattern);
        const QString shown = QStringLiteral(" (") + pattern + QStringLiteral(")");
        // A filter named "Drawings" with the pattern "*.abc" becomes "Drawings (*.abc)"; a name
        // that already ends that way is kept, so the pattern is not shown twice.
        filters << (name.endsWith(shown) ? name : name + shown);
    }
    const QString folder = QString::fromStdString(dialog.folder);
    QFileDialog box(owner, qs(dialog.title), folder.isEmpty() ? QDir::currentPath() : folder);
    // Qt's own dialog speaks the program's language; a desktop's dialog speaks the desktop's.
    box.setOption(QFileDialog::DontUseNativeDialog);
    // The option above has to be set before the properties from here on: Qt wants the choice
    // between its own and the native dialog made first.
    box.setNameFilters(filters);
    // Qt adds this suffix to a typed name that has none.
    box.setDefaultSuffix(qs(dialog.defaultExtension));
    if (mode == FileDialogMode::Open) {
        box.setAcceptMode(QFileDialog::AcceptOpen);
        box.setFileMode(QFileDialog::ExistingFile);
    } else {
        box.setAcceptMode(QFileDialog::AcceptSave);
        box.setFileMode(QFileDialog::AnyFile);
    }
    // Cancelling gives nothing. Both file modes allow a single file, so the first entry is the
    // whole choice.
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return std::nullopt;
    return box.selectedFiles().constFirst().toStdString();
}

MessageAnswer QtHost::messageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                                 MessageButtons buttons) {
    if (dialogs_) return dialogs_->messageBox(text, caption, icon, buttons);
    // The language is read at each call, so a box shown after a change of language already has the
    // new labels.
    return showMessageBox(&window_, text, caption, icon, buttons, window_.app().language);
}

void QtHost::setStatusText(int32_t part, std::string_view text) {
    window_.setStatusText(part, qs(text));
}

void QtHost::invalidate() {
    window_.invalidateDrawWindow();
}

void QtHost::enableCommand(int32_t id, bool enabled) {
    window_.setCommandEnabled(id, enabled);
}

void QtHost::checkCommand(int32_t id, bool checked) {
    window_.setCommandChecked(id, checked);
}

void QtHost::setCommandText(int32_t id, std::string_view text) {
    window_.setCommandText(id, text);
}

std::optional<std::string> QtHost::chooseOpenFile(const FileDialog& dialog) {
    if (dialogs_) return dialogs_->chooseOpenFile(dialog);
    return showFileDialog(&window_, dialog, FileDialogMode::Open);
}

std::optional<std::string> QtHost::chooseSaveFile(const FileDialog& dialog) {
    if (dialogs_) return dialogs_->chooseSaveFile(dialog);
    return showFileDialog(&window_, dialog, FileDialogMode::Save);
}

std::unique_ptr<PrintJob> QtHost::startPrintJob() {
    if (dialogs_) return dialogs_->startPrintJob();
    return showPrintDialog(&window_);
}

std::optional<Sheet> QtHost::defaultPrinterSheet() {
    if (dialogs_) return dialogs_->defaultPrinterSheet();
    return systemDefaultPrinterSheet();
}

QColor pickColor(const QColor& initial, QWidget* owner) {
    // Qt's own dialog, in the program's language. It keeps its sixteen custom colours for as
    // long as the program runs.
    return QColorDialog::getColor(initial, owner, QString(), QColorDialog::DontUseNativeDialog);
}

bool QtHost::openUrl(std::string_view url) {
    if (dialogs_) return dialogs_->openUrl(url);
    // Strict mode takes the text as it stands; Qt's tolerant mode would try to repair a malformed
    // address.
    return QDesktopServices::openUrl(QUrl(qs(url), QUrl::StrictMode));
}

std::optional<Rgb> QtHost::chooseColor(Rgb initial) {
    if (dialogs_) return dialogs_->chooseColor(initial);
    const QColor c = pickColor(qtColor(initial), &window_);
    // An invalid colour is how Qt reports a cancelled dialog. It must not reach rgbOf, or the
    // caller could not tell cancelling from a choice.
    if (!c.isValid()) return std::nullopt;
    return rgbOf(c);
}

void QtHost::showSelectedFormula(const Document& doc, int32_t language) {
    // The formula is worked out only when the window has a status bar to show it.
    if (StatusBar* status = window_.status())
        status->setFormula(qs(formulaStatusText(moleculeOf(doc, true).molecule, language)));
}

void QtHost::clearSelectedFormula() {
    if (StatusBar* status = window_.status()) status->setFormula({});
}

void QtHost::putSelectionPicture(const Document& doc, const Settings& settings, Surface& measure) {
    // The document is written first because the call below takes it along with the picture. That
    // call needs its kestro:: prefix: inside the class the plain name finds this method, not the
    // free function.
    clipboardDrawing_ = writeKsb(selectedPart(doc));
    kestro::putSelectionPicture(doc, settings, measure, clipboardDrawing_);
}

std::optional<std::string> QtHost::drawPicture(PictureFormat format, const Document& doc,
                                               const Settings& settings,
                                               const PictureOptions& options,
                                               const DrawingIndex& index) {
    return picture(format, doc, settings, options, &index);
}

} // namespace kestro
