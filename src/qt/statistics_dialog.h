// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The modal statistics dialog: atom, bond and cycle counts of the drawing, then the
/// formula, masses and SMILES of the selection or else of the whole drawing.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

namespace kestro {

struct Document;

/// Controls by name: "path", "statistics", "calculate", "memory", "memoryValue", "ok" and
/// "cancel".
class StatisticsDialog : public QDialog {
    Q_OBJECT
  public:
    /// `path` is the document's file, or "Untitled".
    StatisticsDialog(int32_t language, const Document& doc, const std::string& path,
                     QWidget* parent = nullptr);
};

} // namespace kestro
