// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/print_drawing.h"

#include "core/host.h"
#include "core/render/print_page.h"

namespace kestro {

// Asks the host for a print job and draws the page on its surface; a null job prints nothing.
void printDrawing(Host& host, const Document& doc, const Settings& settings) {
    const std::unique_ptr<PrintJob> job = host.startPrintJob();
    if (job) printPage(job->surface(), doc, settings, job->sheet());
}

} // namespace kestro
