// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief MDL Molfiles and SD files: the molecules of a drawing written out, and the records
/// of a file read into a drawing.
#pragma once

#include "core/formats/io_result.h"
#include "core/formats/molfile_parse.h"
#include "core/formats/molfile_write.h"
#include "core/formats/read_context.h"
#include "core/model/store.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

/// A Molfile, or an SD file of one record.
enum class MolfileKind { Molfile, SdFile };

/// The drawing (or its selection) as a file, with what it leaves out.
struct DrawingMolfile {
    MolfileText file;
    DrawingLoss drawing;
};

DrawingMolfile writeMolfile(const Document& doc, MolfileKind kind = MolfileKind::Molfile,
                            bool selectedOnly = false);

/// What a written file left out, one line for each kind of thing; nothing when it left out
/// nothing.
std::optional<IoMessage> molfileLoss(const DrawingMolfile& written);

/// Writes the drawing to `path` whole or not at all; done with what the file could not hold
/// as an information message. The store is not changed. Fails, writing nothing, with the
/// writer's reason when no Molfile can hold the drawing, and with a message the editor does not
/// show when the file cannot be written.
IoResult saveMolfile(const std::string& path, const Document& doc,
                     MolfileKind kind = MolfileKind::Molfile);

/// Resets the store and fills it with every record of the file, laid out from the page's
/// top-left corner in rows, left to right, each with its name as a label below it; the first
/// name becomes the title. Done with an information message when the drawing cannot show all
/// of the file. Fails with the reason when the file cannot be opened or no record can be read:
/// the store is then empty and the title unchanged.
IoResult readMolfile(const std::string& path, Document& doc, const ReadContext& context);
IoResult readMolfile(std::istream& in, Document& doc, const ReadContext& context);

/// Appends the molecules (Molfile units), laid out as readMolfile lays out records, each with
/// its name below it, the first at (left, top).
void addMolecules(Document& doc, const std::vector<Molecule>& molecules, float left, float top,
                  const ReadContext& context);

/// Appends the records of a Molfile or SD text with the top-left of the first at (left, top),
/// as readMolfile lays them out, without touching the title; the new entries are the last of
/// their tables. Fails, changing nothing, when the text holds no record.
IoResult addMolfileText(std::string_view text, Document& doc, float left, float top,
                        const ReadContext& context);

} // namespace kestro
