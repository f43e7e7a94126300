// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Small pieces the information windows share: the emblem pictures, named buttons and
/// CR LF text in a multi-line edit (and, through conversions.h, UTF-8 texts).
#pragma once

#include "qt/conversions.h"

#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <string>
#include <string_view>

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace kestro {

/// The dialogs' face: Tahoma 8 on a 96-dpi screen, or a face about as narrow.
QFont dialogFont();

/// The emblem (ring and name) on white, width × height pixels.
QPixmap emblemPicture(int width, int height);
/// The ring alone, the window icon of the information windows.
QIcon emblemIcon();

/// A 75 × 24 push button at (x, y) named `name`.
QPushButton* button(QWidget& parent, const char* text, const char* name, int x, int y);

/// Shows CR LF separated lines, tabs at eight average characters.
void showLines(QPlainTextEdit& edit, const std::string& text);

} // namespace kestro
