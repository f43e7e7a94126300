// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The modal "Add/Edit label" dialog: text, font, size, charset, style flags and colours.
#pragma once

#include "core/ui/label_edit.h"

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kestro {

struct Document;
struct Settings;

/// Shows a LabelForm and gives back what the user made of it. The controls are named by what
/// they edit: "text", "formula", "bold", "underline", "italic", "strikeout", "transparent",
/// "font", "charset", "size", "drawColor", "backgroundColor" and "ok".
class LabelDialog : public QDialog {
    Q_OBJECT
  public:
    LabelDialog(int32_t language, const LabelForm& form, QWidget* parent = nullptr);

    /// The values shown. A size or charset the lists do not offer stays as it was given.
    LabelForm form() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int32_t charset() const;
    void showFlags(const LabelForm& form);
    /// Enables the coupled controls, colours the captions by their state and repaints.
    void refresh();
    void formulaToggled(bool on);
    void chooseColor(Rgb& color);

    LabelForm given_;
    Rgb color_, background_;
    QLineEdit* text_;
    QCheckBox *formula_, *bold_, *underline_, *italic_, *strikeout_, *transparent_;
    QComboBox *font_, *charset_, *size_;
    QPushButton *drawColor_, *backgroundColor_;
};

/// Opens the dialog on `target` (a new label from the settings' defaults, or the label it
/// names) and on OK writes the result into the document, measured with the screen's fonts.
/// True when the user pressed OK, whatever it changed.
bool editLabel(QWidget* parent, int32_t language, Document& doc, const Settings& settings,
               const LabelTarget& target);

} // namespace kestro
