// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The modal Properties dialog: the document's title and author, the versions of the
/// program and format that wrote it, and its counts.
#pragma once

#include <QDialog>

#include <cstdint>

class QLineEdit;

namespace kestro {

struct AppState;
struct Document;

/// Controls by name: "path", "title", "author", "creator", "version", "statistics", "ok" and
/// "cancel".
class PropertiesDialog : public QDialog {
    Q_OBJECT
  public:
    PropertiesDialog(int32_t language, const Document& doc, const AppState& app,
                     QWidget* parent = nullptr);

    /// Writes the title and author the user edited into the document; untouched ones stay byte
    /// for byte.
    void store(Document& doc) const;

  private:
    QLineEdit *title_, *author_;
};

/// Runs the dialog; OK stores title and author and returns true.
bool editProperties(QWidget* parent, int32_t language, Document& doc, const AppState& app);

} // namespace kestro
