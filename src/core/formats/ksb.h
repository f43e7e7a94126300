// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief KSB documents: written as version 2.1, read as 2.1, 2.0 and 1.0.
#pragma once

#include "core/formats/io_result.h"
#include "core/formats/read_context.h"
#include "core/model/store.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace kestro {

/// Receives the file's bytes in order, piece by piece.
using KsbSink = std::function<void(std::string_view)>;

/// The whole file as the writer produces it (CR LF line ends), handed to the sink in pieces.
void writeKsb(const Document& doc, const KsbSink& sink);
/// The same collected into one string.
std::string writeKsb(const Document& doc);

/// Writes the document to `path` whole or not at all; fails with "Failed to save this file.".
IoResult saveKsb(const std::string& path, const Document& doc);

/// Resets the store and fills it from the file; the settings supply `Notify`, the bond width of
/// version 1.0 bonds and the defaults of the atom labels that versions 2.0 and 1.0 leave to the
/// reader. Done: the document holds what the file holds, with the obsolete-version notice of
/// versions 2.0 and 1.0 when `Notify` is on. Failed: nothing loaded; a 1.x version other than
/// 1.0 fails with a message the editor does not show.
IoResult readKsb(const std::string& path, Document& doc, const ReadContext& context);
IoResult readKsb(std::istream& in, Document& doc, const ReadContext& context);
/// The same from the file's bytes in memory.
IoResult readKsbText(std::string_view file, Document& doc, const ReadContext& context);

} // namespace kestro
