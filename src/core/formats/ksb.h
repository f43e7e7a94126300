// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief KSB documents: written as version 2.1, read as 2.1, 2.0 and 1.0.
#pragma once

#include "core/formats/read_context.h"
#include "core/model/store.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace kestro {

class Host;

/// Receives the file's bytes in order, piece by piece.
using KsbSink = std::function<void(std::string_view)>;

/// The whole file as the writer produces it (CR LF line ends), handed to the sink in pieces.
void writeKsb(const Document& doc, const KsbSink& sink);
/// The same collected into one string.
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
/// context's language; the settings supply `Notify`, the bond width of version 1.0 bonds and the
/// defaults of the atom labels that versions 2.0 and 1.0 leave to the reader.
KsbReadResult readKsb(const std::string& path, Document& doc, const ReadContext& context);
KsbReadResult readKsb(std::istream& in, Document& doc, const ReadContext& context);

} // namespace kestro
