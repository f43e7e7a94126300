// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The drawing read as a molecular graph, and a graph written into the drawing.
///
/// An atom's element comes from its label when the label names one, else from its type; the
/// label also holds what the types cannot: the charge, the mass number and the hydrogens.
/// Bonds carry their order and their wedge, hash or wavy stereo as seen from their first atom.
#pragma once

#include "core/model/elements.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestro {

struct Document;

enum class BondOrder : uint8_t { Single = 1, Double = 2, Triple = 3, Aromatic = 4 };

/// Stereo of a single bond, its narrow end at the bond's first atom.
enum class BondStereo : uint8_t { None, Wedge, Hash, Wavy };

/// What an atom's text says beyond its element.
enum class AtomText : uint8_t {
    Symbol, ///< no more than the element, charge, mass and hydrogens say
    Group,  ///< `text` names a group; the element is the atom it bonds through
    Pseudo, ///< `text` names no element (element 0): "R1", "Ph", "X"
};

struct MolAtom {
    int32_t element = carbon; ///< atomic number, 0 for a pseudo-atom
    int32_t charge = 0;
    int32_t isotope = 0;    ///< mass number, 0 for the natural mixture
    int32_t hydrogens = -1; ///< -1: as many as the standard valences imply
    double x = 0, y = 0;    ///< Molfile units, y pointing up
    AtomText kind = AtomText::Symbol;
    std::string text; ///< the label of a group or pseudo-atom
};

struct MolBond {
    int32_t first = 0, second = 0; ///< atom indices
    BondOrder order = BondOrder::Single;
    BondStereo stereo = BondStereo::None;
};

struct Molecule {
    std::vector<MolAtom> atoms;
    std::vector<MolBond> bonds;
    std::string name;
};

/// Document units per Molfile unit.
inline constexpr double documentUnitsPerMolfileUnit = 30.0;

/// What the drawing shows that the graph does not hold.
struct DrawingLoss {
    int32_t bandBonds = 0;    ///< bold and hashed bands and dashed bonds, read as plain single
    int32_t unknownBonds = 0; ///< bonds of a type or single-bond variant the drawing does not
                              ///< draw, left out
};

struct DrawnMolecule {
    Molecule molecule;
    DrawingLoss lost;
    std::vector<int32_t> source; ///< the document atom of each molecule atom
};

/// The atoms and bonds of the drawing (only the selected atoms and the bonds between them
/// with `selectedOnly`), in table order; the name is the document title. An atom without a
/// label, or with the label the editor generates for its type, has the hydrogens its valence
/// implies; any other label states them.
DrawnMolecule moleculeOf(const Document& doc, bool selectedOnly = false);

/// One live atom of the drawing as moleculeOf reads it (its position included).
MolAtom moleculeAtomOf(const Document& doc, int32_t atom);

/// Sum of the orders of a live atom's bonds, aromatic ones counting one and a half, rounded
/// down.
int32_t bondOrdersAt(const Document& doc, int32_t atom);

/// How a molecule atom is labelled once it is in the drawing.
struct AtomLabelChoice {
    enum Kind { None, Generated, Text } kind = None;
    std::string text; ///< for Text
};

/// The label an atom written from `atom` needs at its place in the drawing: none for a carbon
/// vertex that shows all there is, the generated label when it shows the atom exactly, else the
/// text a chemist would write ("PH2", "Na+", "H3N+", "13CH3", or the group's own text).
AtomLabelChoice labelFor(const Document& doc, int32_t docAtom, const MolAtom& atom);

/// Where a molecule went in the drawing.
struct PlacedMolecule {
    int32_t firstAtom = 0; ///< its atoms are firstAtom .. firstAtom + size - 1, in order
    float left = 0, top = 0, right = 0, bottom = 0; ///< box of the atom centres
};

/// Turns each of the double bonds (indices into the bond table) between atoms that both have
/// other bonds, so that its inner line lies inside its smallest ring, else towards the other
/// neighbours of its atoms, as addMolecule draws them.
void orientDoubleBonds(Document& doc, const std::vector<int32_t>& bonds);

/// Appends the molecule's atoms and bonds with the left-most atom at x = `left` and the
/// top-most at y = `top` (their fractions kept), y turned to point down. Bonds are black with
/// `bondWidth` and rate 1; a wedge starts at its stereo atom. Double bonds in a ring keep
/// their inner line inside it, and every ring of aromatic bonds gets the circle of the
/// editor's own aromatic rings. Atoms get their types; labels are left to the caller
/// (labelFor). Bonds naming an atom outside the molecule, itself or a pair already joined are
/// skipped.
PlacedMolecule addMolecule(Document& doc, const Molecule& mol, float left, float top,
                           float bondWidth);

} // namespace kestro
