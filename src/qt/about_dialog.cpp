// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/about_dialog.h"

#include "core/ui/document_info.h"
#include "qt/info_widgets.h"

#include <QLabel>
#include <QPushButton>

namespace kestro {

namespace {

// Builds the About box from widgets at fixed pixel positions, with `pixelFont` and `line` as
// helpers for its texts. Font heights are in pixels rather than points, so the texts keep their
// proportion to the fixed rectangles whatever the screen's DPI. The widgets are children of the
// dialog, which deletes them.
QFont pixelFont(const QStringList& families, int height, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(height);
    font.setBold(bold);
    return font;
}

QLabel* line(QWidget& parent, const QString& text, const char* name, QRect place) {
    auto* label = new QLabel(text, &parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    return label;
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Dulvenor Kestrobel"));
    setWindowIcon(emblemIcon());
    // The labels inherit this font unless they set their own, as the product line and the notice
    // do below.
    setFont(pixelFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, 11, false));
    setFixedSize(320, 236);

    auto* banner = new QLabel(this);
    banner->setGeometry(0, 0, 320, 80);
    banner->setPixmap(emblemPicture(320, 80));
    auto* icon = new QLabel(this);
    icon->setGeometry(14, 92, 32, 32);
    icon->setPixmap(emblemIcon().pixmap(32, 32));

    // Bold needs a font of its own; family and height repeat those of the dialog.
    line(*this, qs(productLine), "product", {60, 92, 250, 16})
        ->setFont(
            pixelFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, 11, true));
    line(*this, QString::fromUtf8(rightsHolder), "rights", {60, 110, 250, 16});
    line(*this, QString::fromUtf8(webAddress), "address", {60, 128, 250, 16});
    auto* notice = line(*this, QString::fromUtf8(legalNotice), "notice", {14, 152, 292, 40});
    notice->setFont(pixelFont(
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")}, 14, false));
    // Lets the notice break into lines within its 292 pixels.
    notice->setWordWrap(true);

    auto* ok = button(*this, "OK", "ok", 231, 202);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace kestro
