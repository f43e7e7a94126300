// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/printing.h"

#include "qt/qpainter_surface.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace kestro {

namespace {

// Wraps a QPrinter as a one-page job that callers draw on through a Surface. The dialog path
// configures a high-resolution printer and hands it to startPrinting, which gives the job
// ownership of it and begins painting. sheetOf measures the paper both for a job and for the
// default printer, where no job is started.
class PrinterJob : public PrintJob {
  public:
    // Members initialise in declaration order: the parameter is already empty after the move, so
    // the sheet and surface must read printer_.
    explicit PrinterJob(std::unique_ptr<QPrinter> printer)
        : printer_(std::move(printer)), sheet_(sheetOf(*printer_)), surface_(printer_.get()) {}

    bool isActive() const { return surface_.isActive(); }
    Surface& surface() override { return surface_; }
    Sheet sheet() const override { return sheet_; }

  private:
    // Declared before the surface, so that the painter has ended the page when it goes.
    std::unique_ptr<QPrinter> printer_;
    Sheet sheet_;
    QPainterSurface surface_;
};

} // namespace

Sheet sheetOf(const QPrinter& printer) {
    // Subtracting the two origins makes the offset independent of where the paper starts: paper
    // left at -100 and page left at 0 give 100.
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    return {paper.width(), paper.height(), page.left() - paper.left(), page.top() - paper.top()};
}

std::unique_ptr<PrintJob> startPrinting(std::unique_ptr<QPrinter> printer) {
    // Set before the job exists, because constructing its surface begins painting.
    printer->setDocName(QStringLiteral("MyDoc"));
    auto job = std::make_unique<PrinterJob>(std::move(printer));
    if (!job->isActive()) return nullptr;
    return job;
}

std::unique_ptr<PrintJob> showPrintDialog(QWidget* owner) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), owner);
    // One page, always the whole of it.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // Cancelling destroys the printer before any painting has begun.
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return startPrinting(std::move(printer));
}

std::optional<Sheet> systemDefaultPrinterSheet() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return std::nullopt;
    const QPrinter printer(info, QPrinter::HighResolution);
    return sheetOf(printer);
}

} // namespace kestro
