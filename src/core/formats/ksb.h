// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief KSB documents: written as version 2.1, read as 2.1, 2.0 and 1.0.
#pragma once

#include "core/model/store.h"

#include <iosfwd>
#include <string>

namespace kestro {

class Host;
struct Settings;

/// The whole file as the writer produces it (CR LF line ends).
std::string writeKsb(const Document& doc);

/// Writes the document to `path` whole or not at all; a failure is reported through the host
/// ("Failed to save this file.") and returns false.
[[nodiscard]] bool saveKsb(const std::string& path, const Document& doc, int32_t language,
                           Host& host);

enum class KsbStatus {
    Loaded,      ///< the document holds what the file holds
    Failed,      ///< nothing loaded; the reason was reported through the host
    Unsupported, ///< a 1.x version other than 1.0: nothing loaded, nothing reported
};

struct KsbReadResult {
    KsbStatus status = KsbStatus::Failed;
    int32_t major = 0, minor = 0;
};

/// Resets the store and fills it from the file. Problems go to the host as message boxes in the
/// given language; `settings` supplies `Notify` and the bond width for version 1.0 bonds.
KsbReadResult readKsb(const std::string& path, Document& doc, const Settings& settings,
                      int32_t language, Host& host);
KsbReadResult readKsb(std::istream& in, Document& doc, const Settings& settings, int32_t language,
                      Host& host);

} // namespace kestro
