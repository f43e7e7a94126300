// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The values several windows share: language, drawing colour, current
/// tool, the open document's path and the window title, the pending bitmap, the timer's tick
/// count.
#pragma once

#include "core/app/recent_files.h"
#include "core/canvas/tool.h"
#include "core/common/printer_margins.h"
#include "core/common/rgb.h"
#include "core/common/texts.h"
#include "core/formats/io_result.h"
#include "core/formats/read_context.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kestro {

/// The tick counter stops here.
inline constexpr int32_t lastTick = 7;
/// The splash closes when the count reaches this.
inline constexpr int32_t splashTick = 5;

inline constexpr std::string_view mainTitle = "Dulvenor Kestrobel";
inline constexpr std::string_view untitled = "Untitled";

struct Document;

/// Reads a SMILES file in place of the drawing. The core has no SMILES parser: the chemistry
/// library gives one, and without it such files are not read.
using SmilesFileReader = IoResult (*)(const std::string& path, Document& doc,
                                      const ReadContext& context);

struct AppState {
    int32_t language = English; ///< at start-up, the one chosen last (`lang`)
    Rgb drawingColor{};         ///< given to new bonds by the drawing tools
    int32_t colorIndex = 0;     ///< the checked Color item, 0 Black ... 8 Other
    bool clipboardFilled = false;
    Tool currentTool = Tool::None; ///< none while no document is open
    int32_t ticks = 0;             ///< timer ticks seen, up to lastTick
    std::string settingsFile;      ///< "kestro.ini" in the installation folder
    std::string documentPath;      ///< shown in the title
    bool hasFileName = false;      ///< Save may overwrite documentPath without asking
    bool lastKindKsb = true;       ///< the last document was KSB (not a Molfile)
    std::string title{mainTitle};  ///< of the main window
    std::string saveAsPath;        ///< chosen in the last save dialog
    bool bitmapPending = false;    ///< the draw window's next paint writes saveAsPath as a bitmap
    PrinterMargins printerMargins; ///< of the default printer at start-up, shown by the rulers
    int32_t settingsPage = 1;      ///< the Settings dialog reopens on the page shown last
    RecentFiles recent;            ///< listed in the File menu, kept in the settings file
    SmilesFileReader readSmilesFile = nullptr;
};

/// Counts one tick of the one-second timer; the count stays at lastTick from then on.
void countTick(AppState& app);

/// "Dulvenor Kestrobel - [path]".
std::string documentTitle(std::string_view path);

} // namespace kestro
