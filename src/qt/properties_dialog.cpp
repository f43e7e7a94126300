// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/properties_dialog.h"

#include "core/app/app_state.h"
#include "core/model/store.h"
#include "core/ui/document_info.h"
#include "qt/info_widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kestro {

// Builds a fixed-layout dialog from a document it only reads, with title and author editable and
// the rest for display. Edits stay in the two line edits until store copies them into a document.
// editProperties ties this together: it constructs the dialog, runs it, and calls store only after
// OK.
PropertiesDialog::PropertiesDialog(int32_t language, const Document& doc, const AppState& app,
                                   QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(qs(propertiesTitle.in(language)));
    setWindowIcon(emblemIcon());
    setFont(dialogFont());
    // Children are placed by absolute coordinates without a layout, so a new row means moving
    // those below and adjusting this size.
    setFixedSize(340, 336);
    const bool loaded = loadedFromFile(app, doc);

    const auto caption = [this](const char* text, int y) {
        auto* label = new QLabel(QLatin1String(text), this);
        label->setGeometry(10, y, 78, 18);
    };
    // Starting 2 above the caption centres the taller field on it: for y 40, the field spans 38 to
    // 60 and the caption 40 to 58, both centred on 49.
    const auto edit = [this](const std::string& text, const char* name, int y) {
        auto* line = new QLineEdit(qs(text), this);
        line->setObjectName(QLatin1String(name));
        line->setGeometry(90, y - 2, 240, 22);
        // Qt cuts longer text already in the field but does not mark it modified, so store still
        // skips it.
        line->setMaxLength(maxTypedInfo);
        return line;
    };
    const auto value = [this](const std::string& text, const char* name, int y) {
        auto* label = new QLabel(qs(text), this);
        label->setObjectName(QLatin1String(name));
        label->setGeometry(90, y, 240, 18);
    };

    auto* path = new QLabel(qs(app.documentPath), this);
    path->setObjectName(QStringLiteral("path"));
    path->setGeometry(10, 10, 320, 18);
    caption("Title:", 40);
    title_ = edit(doc.title, "title", 40);
    caption("Author:", 68);
    author_ = edit(doc.author, "author", 68);
    caption("Creator:", 98);
    value(creatorText(doc, loaded), "creator", 98);
    caption("KSB Version:", 120);
    value(ksbVersionText(doc, loaded), "version", 120);
    caption("Statistics:", 146);

    auto* statistics = new QPlainTextEdit(this);
    statistics->setObjectName(QStringLiteral("statistics"));
    statistics->setGeometry(10, 166, 320, 128);
    statistics->setReadOnly(true);
    showLines(*statistics, propertiesText(doc, language));

    auto* ok = button(*this, "OK", "ok", 170, 304);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(button(*this, "Cancel", "cancel", 255, 304), &QPushButton::clicked, this,
            &QDialog::reject);
    title_->setFocus();
}

void PropertiesDialog::store(Document& doc) const {
    // The modified flag decides, not a comparison, so retyping the same text also counts as an
    // edit.
    if (title_->isModified()) setInfoText(doc.title, storedInfoText(title_->text().toStdString()));
    if (author_->isModified())
        setInfoText(doc.author, storedInfoText(author_->text().toStdString()));
}

bool editProperties(QWidget* parent, int32_t language, Document& doc, const AppState& app) {
    PropertiesDialog dialog(language, doc, app, parent);
    // When exec returns, the dialog is hidden but still alive, so store can read its fields.
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.store(doc);
    return true;
}

} // namespace kestro
