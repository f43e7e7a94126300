// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief MDL Molfile V2000: the atoms and bonds of a drawing, written and read back.
#pragma once

#include "core/formats/io_result.h"
#include "core/formats/read_context.h"
#include "core/model/store.h"

#include <cstdint>
#include <iosfwd>
#include <string>

namespace kestro {

/// Whether the writer's fixed columns can hold the drawing.
enum class MolfileFit {
    Fits,
    TooManyAtoms, ///< more than 255 atoms
    OutOfColumns, ///< more than 999 bonds, a bond type beyond three columns, or a coordinate
                  ///< beyond ten
};

MolfileFit molfileFit(const Document& doc);

/// The file as the writer produces it (CR LF line ends). Only meaningful for a drawing that fits.
std::string writeMolfile(const Document& doc);

/// Writes the drawing to `path` whole or not at all. The store is not changed. Fails with the
/// reason when the drawing does not fit, and with a message the editor does not show when the
/// file cannot be written.
IoResult saveMolfile(const std::string& path, const Document& doc);

/// Resets the store and fills it with the file's atoms and bonds, moved so that the left-most
/// atom lies at x = 15 and the top-most at y = 10; heteroatoms get their labels, and a name line
/// becomes the title and a free label below the drawing. Fails with the reason when the file
/// cannot be opened, has no counts line or is a V3000 file; the store is then empty and the
/// title unchanged.
IoResult readMolfile(const std::string& path, Document& doc, const ReadContext& context);
IoResult readMolfile(std::istream& in, Document& doc, const ReadContext& context);

} // namespace kestro
