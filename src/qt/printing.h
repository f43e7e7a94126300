// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Printing on QPrinter: the print dialog, one-page jobs and the default printer's sheet.
#pragma once

#include "core/host.h"

#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace kestro {

/// The sheet of a printer in device pixels, with the offset of its printable area.
Sheet sheetOf(const QPrinter& printer);

/// A one-page job on `printer`, printed when the job is destroyed; null when the printer cannot
/// be painted on (e.g. an unwritable output file).
std::unique_ptr<PrintJob> startPrinting(std::unique_ptr<QPrinter> printer);

/// Qt's print dialog owned by `owner`, starting from the default printer every time: the job on
/// the chosen printer, or null when cancelled.
std::unique_ptr<PrintJob> showPrintDialog(QWidget* owner);

/// The sheet of the default printer, without a dialog; nothing when there is none.
std::optional<Sheet> systemDefaultPrinterSheet();

} // namespace kestro
