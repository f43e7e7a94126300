// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief What the information windows show: the statistics and Properties texts, the version
/// lines, the splash version, and how typed title and author are stored.
#pragma once

#include "core/common/texts.h"
#include "core/common/version.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kestro {

struct AppState;
struct Document;

inline constexpr std::string_view productLine = "Dulvenor Kestrobel " KESTRO_VERSION;

/// Characters the title and author edits take.
inline constexpr int32_t maxTypedInfo = 80;
/// Characters of a typed title or author the document keeps.
inline constexpr size_t maxStoredInfo = 62;

inline constexpr Text statisticsTitle{"Qantum Structure Activity Relationship",
                                      "QSAR 2D топологические индексы"};
inline constexpr Text calculateCaption{"Calculate", "Вычислить"};
inline constexpr Text memoryCaption{"QSAR memory used / total:",
                                    "QSAR памяти использовано / всего:"};
inline constexpr Text cancelCaption{"Cancel", "Отмена"};
inline constexpr Text propertiesTitle{"Properties", "Параметры документа"};
inline constexpr std::string_view closeDocumentHint = "Close document";
// The About box and the splash, in English in either interface.
inline constexpr std::string_view rightsHolder = "Copyright © Dulvenor Software";
inline constexpr std::string_view webAddress = "www.dulvenor.example";
inline constexpr std::string_view legalNotice =
    "This program is protected by copyright law.\nUnauthorised reproduction is prohibited.";

/// The open document was read from a KSB file (not new, not an imported Molfile, not merely
/// saved): its root tag's versions are known.
bool loadedFromFile(const AppState& app, const Document& doc);

/// bonds - atoms + 1, and 0 for an empty drawing.
int32_t cycleCount(int32_t atoms, int32_t bonds);

/// The statistics dialog's text: a heading and the atom, bond and cycle counts, CR LF lines.
std::string statisticsText(const Document& doc, int32_t language);

/// "Kestrobel major.minor" of the program that wrote the file, or of this one.
std::string creatorText(const Document& doc, bool loaded);
/// The file's KSB version, or the one this program writes.
std::string ksbVersionText(const Document& doc, bool loaded);
/// The Properties dialog's count lines, CR LF lines; the Russian form starts with the document
/// type and the versions of the last KSB file read.
std::string propertiesText(const Document& doc, int32_t language);

/// A typed title or author as the document keeps it: its first maxStoredInfo characters, cut
/// further at whole characters to Document::maxInfo bytes.
std::string storedInfoText(std::string_view utf8);

/// "Version 2.6", or "2.6" alone in Russian.
std::string splashVersionText(int32_t language);

/// The close-document button counts the pointer as over it.
constexpr bool insideCloseButton(int32_t x, int32_t y) {
    return x > 0 && x < 16 && y > 0 && y < 16;
}

} // namespace kestro
