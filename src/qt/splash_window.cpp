// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/splash_window.h"

#include "core/ui/document_info.h"
#include "qt/info_widgets.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace kestro {

namespace {

// Shows the emblem picture with two black text labels laid over it. Left click, Enter and Escape
// all end in close(), so closeEvent is the one place that emits closed(). The window then deletes
// itself, so a pointer to it must not be used after that.
QLabel* blackLine(QWidget& parent, const QString& text, const char* name, QRect place,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(text, &parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setAlignment(alignment);
    QPalette black = label->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(black);
    // Clicks go to the window, which closes.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

SplashWindow::SplashWindow(int32_t language, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(dialogFont());
    setFixedSize(splashWidth, splashHeight);
    blackLine(*this, qs(splashVersionText(language)), "version", {splashWidth - 170, 10, 160, 18},
              Qt::AlignRight | Qt::AlignVCenter);
    blackLine(*this, QString::fromUtf8(rightsHolder), "rights",
              {10, splashHeight - 28, splashWidth - 20, 18}, Qt::AlignHCenter | Qt::AlignVCenter);
    // Centres the splash over its parent. move() on a window takes screen coordinates, and
    // geometry() gives those only for a parent that is itself a window.
    if (parent) move(parent->geometry().center() - rect().center());
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, emblemPicture(width(), height()));
}

void SplashWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) close();
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        close();
        break;
    default:
        // Keys not handled here go to the base class, which leaves them unaccepted.
        QWidget::keyPressEvent(event);
    }
}

void SplashWindow::closeEvent(QCloseEvent* event) {
    // Receivers connected directly still find the window alive, since deletion comes after the
    // accepted close.
    emit closed();
    event->accept();
}

} // namespace kestro
