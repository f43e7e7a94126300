// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief SMILES texts and .smi files read into the drawing, and the drawing as a .smi line.
#pragma once

#include "core/formats/io_result.h"
#include "core/formats/read_context.h"

#include <string>
#include <string_view>

namespace kestro {

struct Document;

/// Appends the molecules of a SMILES text (one per line, each with an optional name after it)
/// laid out in a row from (left, top) as SD records are, the parts of each line (the ions of a
/// salt) side by side a bond length apart. Long texts are read on several threads. Fails,
/// changing nothing, when a line does not parse: the message names the first such line,
/// RDKit's reason and the character.
IoResult addSmilesText(std::string_view text, Document& doc, float left, float top,
                       const ReadContext& context);

/// Resets the store and reads a .smi file into it; the first name becomes the title.
IoResult readSmilesFile(const std::string& path, Document& doc, const ReadContext& context);

/// Writes the drawing as one line, its SMILES and then the document title; whole or not at
/// all. Fails with RDKit's reason when the drawing has no SMILES.
IoResult saveSmilesFile(const std::string& path, const Document& doc);

} // namespace kestro
