// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief MDL Molfile V2000: the atoms and bonds of a drawing, written and read back.
#pragma once

#include "core/formats/read_context.h"
#include "core/model/store.h"

#include <cstdint>
#include <iosfwd>
#include <string>

namespace kestro {

class Host;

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

enum class MolfileSave {
    Saved,
    Refused,     ///< the drawing does not fit; the reason was shown through the host
    WriteFailed, ///< the file could not be written; nothing was shown
};

/// Writes the drawing to `path` whole or not at all. The store is not changed.
[[nodiscard]] MolfileSave saveMolfile(const std::string& path, const Document& doc,
                                      int32_t language, Host& host);

/// Resets the store and fills it with the file's atoms and bonds, moved so that the left-most
/// atom lies at x = 15 and the top-most at y = 10; heteroatoms get their labels, and a name line
/// becomes the title and a free label below the drawing. Returns false, with a message through
/// the host, when the file cannot be opened or has no counts line; the store is then empty and
/// the title unchanged.
bool readMolfile(const std::string& path, Document& doc, const ReadContext& context);
bool readMolfile(std::istream& in, Document& doc, const ReadContext& context);

} // namespace kestro
