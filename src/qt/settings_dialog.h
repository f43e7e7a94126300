// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The modal Settings dialog: General, Drawing and What is new? pages under tab captions
/// it draws itself.
#pragma once

#include <QDialog>

class QSpinBox;

#include <cstdint>

namespace kestro {

struct Settings;

/// A page of the dialog; it writes its values into the settings when it closes.
class SettingsPage : public QWidget {
  public:
    using QWidget::QWidget;
    virtual void store() = 0;
};

/// Edits `settings` in place. It opens on `page` and leaves there the page shown last. The page
/// shown stores its values when another tab is chosen and when the dialog ends, by OK or by
/// Cancel alike; the colour choices and Transparent are stored at once.
///
/// Controls are named by the setting they edit: the check boxes of the General page by their
/// keys ("ShowSplash" ... "RememberBondLength"); on the Drawing page the edits "Length" and
/// "Width", the buttons "drawColor" and "backgroundColor", the check boxes "FontTransparent",
/// "FontBold", "FontUnderlined", "FontStricked", "FontInterlaced" and "ColorFormulae", the
/// radios "textStyle" and "formulaStyle", and the scroll bars of the one-line lists "Font",
/// "Charset" and "FontItem"; the What is new? text is "news". Beside the buttons, under every
/// page, the spin box "AutosaveSeconds" (0 shows "off"), stored when the dialog ends.
class SettingsDialog : public QDialog {
    Q_OBJECT
  public:
    SettingsDialog(int32_t language, Settings& settings, int32_t& page, QWidget* parent = nullptr);

    /// Shows page 1, 2 or 3, the shown one storing its values first.
    void showPage(int32_t page);
    void done(int result) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void closePage();

    int32_t language_;
    Settings& settings_;
    int32_t& page_;
    SettingsPage* shown_ = nullptr;
    QSpinBox* autosave_ = nullptr;
};

} // namespace kestro
