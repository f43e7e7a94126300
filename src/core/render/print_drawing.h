// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The Print command: one page on the printer chosen in the print dialog.
#pragma once

namespace kestro {

class Host;
struct Document;
struct Settings;

/// Shows the host's print dialog and prints the page on the chosen printer; nothing when the
/// dialog is cancelled.
void printDrawing(Host& host, const Document& doc, const Settings& settings);

} // namespace kestro
