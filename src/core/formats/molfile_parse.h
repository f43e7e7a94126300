// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The records of an MDL Molfile or SD file (V2000 and V3000 connection tables) as
/// molecules.
#pragma once

#include "core/model/molecule.h"

#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

namespace kestro {

/// Why a record could not be read.
enum class MolfileFault {
    None,
    NoCountsLine,  ///< no counts line where the fourth line should be one
    CutShort,      ///< fewer atom or bond lines than the counts line announces
    BadAtomLine,   ///< an atom line without its coordinates
    BadBondLine,   ///< a bond line naming an atom the record does not have, or its own atom
    BadV3000Table, ///< a V3000 connection table that is incomplete or malformed
};

/// What the records hold that the molecules do not.
struct MolfileNotes {
    int32_t radicals = 0;       ///< atoms with radicals, read with their hydrogens only
    int32_t queries = 0;        ///< query atoms, atom lists and query bonds, read as plain
    int32_t unknownDoubles = 0; ///< double bonds of either geometry, read as plain double
    int32_t repeatedBonds = 0;  ///< second bonds between the same two atoms, left out
    int32_t flattened = 0;      ///< atoms with a z coordinate, drawn without it
    int32_t unreadRecords = 0;  ///< SD records that could not be read, left out
    int32_t missingAtoms = 0;   ///< atoms a counts line announces that the file ends before
    int32_t missingBonds = 0;   ///< bonds a counts line announces that the file ends before
};

struct MolfileParse {
    std::vector<Molecule> records;
    MolfileNotes notes;
    /// The first record's fault when no record could be read, with its line number (1-based).
    MolfileFault fault = MolfileFault::None;
    int32_t faultLine = 0;
};

/// Reads every record of the text: one for a Molfile, each one ended by "$$$$" for an SD file.
/// Lines of any length, LF or CR LF ended; a NUL ends its line. A record that cannot be read is
/// left out and counted, so the parse fails only when no record can be read; a V2000 record
/// that ends before the atoms and bonds it announces keeps those it holds, and what it lacks is
/// counted. Names are cut at
/// 81 characters. Atoms with stated valences get their hydrogens; others keep -1.
MolfileParse parseMolfile(std::istream& in);
/// The same for text held in memory.
MolfileParse parseMolfile(std::string_view text);

} // namespace kestro
