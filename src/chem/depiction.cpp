// SPDX-License-Identifier: GPL-3.0-or-later
#include "chem/depiction.h"

#include <GraphMol/Depictor/RDDepictor.h>
#include <GraphMol/FileParsers/MolFileStereochem.h>
#include <GraphMol/MolOps.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace kestro {

namespace {

// Produces 2D coordinates in two independent ways. For an RDKit molecule, depict computes a
// layout, turns each fragment about its own centre until its six-rings stand upright, and only
// then sets wedges. For the editor's Molecule, layFragmentsInRow finds the fragments from the
// bonds and shifts them sideways and level, leaving their inner geometry alone. Both work through
// a table giving each atom's fragment number, which indexes the per-fragment turns, extents and
// shifts.
size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

/// The turn, at most 30° either way, that gives the six-ring bonds of each fragment the
/// directions of an upright hexagon's (30°, 90°, 150°): the mean of their directions taken
/// six times, as a hexagon repeats every 60°. Nothing for a fragment without a six-ring.
std::vector<double> uprightTurns(const RDKit::ROMol& mol, const std::vector<int>& fragmentOf,
                                 size_t fragments) {
    const RDKit::Conformer& conf = mol.getConformer();
    std::vector<double> c(fragments, 0), s(fragments, 0);
    for (const std::vector<int>& ring : mol.getRingInfo()->bondRings()) {
        if (ring.size() != 6) continue;
        for (int b : ring) {
            const RDKit::Bond* bond = mol.getBondWithIdx(static_cast<unsigned>(b));
            const RDGeom::Point3D& p = conf.getAtomPos(bond->getBeginAtomIdx());
            const RDGeom::Point3D& q = conf.getAtomPos(bond->getEndAtomIdx());
            // Six times the angle makes all sides of a regular hexagon agree, and a bond read from
            // its other end, 180° away, differs by three full turns, so the order of its atoms
            // does not matter.
            const double six = 6 * std::atan2(q.y - p.y, q.x - p.x);
            const size_t f = static_cast<size_t>(fragmentOf[bond->getBeginAtomIdx()]);
            c[f] += std::cos(six);
            s[f] += std::sin(six);
        }
    }
    std::vector<double> turns(fragments, 0);
    // The sum is near zero when there is no six-ring or the directions cancel out, and no turn is
    // then defined. Upright sides give 180° when taken six times (6 × 30°). Sides at 20°, 80° and
    // 140° give 120°, so the turn is (180° - 120°) / 6 = 10°; remainder picks the shorter way
    // round.
    for (size_t f = 0; f < fragments; ++f)
        if (std::hypot(c[f], s[f]) > 1e-6)
            turns[f] =
                std::remainder(std::numbers::pi - std::atan2(s[f], c[f]), 2 * std::numbers::pi) / 6;
    return turns;
}

// Rotates each fragment counterclockwise about the mean of its atoms, which therefore stays where
// the depictor put it. The sums are finished in a first pass, since centres taken while atoms were
// moving would drift.
void turnFragments(RDKit::RWMol& mol, const std::vector<int>& fragmentOf,
                   const std::vector<double>& turns) {
    RDKit::Conformer& conf = mol.getConformer();
    std::vector<RDGeom::Point3D> centres(turns.size());
    std::vector<int> sizes(turns.size(), 0);
    for (unsigned a = 0; a < mol.getNumAtoms(); ++a) {
        centres[static_cast<size_t>(fragmentOf[a])] += conf.getAtomPos(a);
        ++sizes[static_cast<size_t>(fragmentOf[a])];
    }
    for (unsigned a = 0; a < mol.getNumAtoms(); ++a) {
        const size_t f = static_cast<size_t>(fragmentOf[a]);
        if (turns[f] == 0) continue;
        const RDGeom::Point3D centre = centres[f] / sizes[f];
        RDGeom::Point3D& p = conf.getAtomPos(a);
        // Both offsets are taken before p is written: p refers to the stored position, and the new
        // y still needs the old x.
        const double x = p.x - centre.x, y = p.y - centre.y;
        const double cos = std::cos(turns[f]), sin = std::sin(turns[f]);
        p.x = centre.x + x * cos - y * sin;
        p.y = centre.y + x * sin + y * cos;
    }
}

} // namespace

void depict(RDKit::RWMol& mol) {
    // Wedges drawn for other coordinates mean nothing in the new ones.
    for (RDKit::Bond* bond : mol.bonds())
        if (bond->getBondDir() == RDKit::Bond::BEGINWEDGE ||
            bond->getBondDir() == RDKit::Bond::BEGINDASH)
            bond->setBondDir(RDKit::Bond::NONE);
    // The final true asks for the canonical orientation, the long axis across; the turn below
    // starts from it.
    RDDepict::compute2DCoords(mol, nullptr, true);
    std::vector<int> fragmentOf;
    const size_t fragments = RDKit::MolOps::getMolFrags(mol, fragmentOf);
    turnFragments(mol, fragmentOf, uprightTurns(mol, fragmentOf, fragments));
    // Last, because wedges are chosen from the conformer's final coordinates.
    RDKit::WedgeMolBonds(mol, &mol.getConformer());
}

void layFragmentsInRow(Molecule& mol, double gap, const LabelReach& reach) {
    const int32_t n = static_cast<int32_t>(mol.atoms.size());
    std::vector<std::vector<int32_t>> around(idx(n));
    for (const MolBond& b : mol.bonds) {
        // Bonds naming an atom outside the molecule are ignored, as they would index past the
        // tables.
        if (b.first < 0 || b.first >= n || b.second < 0 || b.second >= n) continue;
        around[idx(b.first)].push_back(b.second);
        around[idx(b.second)].push_back(b.first);
    }
    std::vector<int32_t> fragmentOf(idx(n), -1);
    int32_t fragments = 0;
    // Starting from the lowest unvisited atom numbers the fragments in the order of their first
    // atoms, which is also their order in the row.
    for (int32_t first = 0; first < n; ++first) {
        if (fragmentOf[idx(first)] >= 0) continue;
        std::vector<int32_t> pending{first};
        fragmentOf[idx(first)] = fragments;
        while (!pending.empty()) {
            const int32_t a = pending.back();
            pending.pop_back();
            for (int32_t b : around[idx(a)])
                if (fragmentOf[idx(b)] < 0) {
                    // Marked when pushed, not when popped, so an atom reached along two sides of a
                    // ring is queued once.
                    fragmentOf[idx(b)] = fragments;
                    pending.push_back(b);
                }
        }
        ++fragments;
    }
    // Also covers a molecule without atoms, so extents[0] exists below.
    if (fragments < 2) return;

    struct Extent {
        double left = std::numeric_limits<double>::max();
        double right = std::numeric_limits<double>::lowest();
        double bottom = std::numeric_limits<double>::max();
        double top = std::numeric_limits<double>::lowest();
    };
    std::vector<Extent> extents(idx(fragments));
    for (int32_t a = 0; a < n; ++a) {
        const MolAtom& atom = mol.atoms[idx(a)];
        // The degree counts the usable bonds only. The reach widens the fragment sideways; its
        // height comes from the atoms alone.
        const double r = reach(atom, static_cast<int32_t>(around[idx(a)].size()));
        Extent& e = extents[idx(fragmentOf[idx(a)])];
        e.left = std::min(e.left, atom.x - r);
        e.right = std::max(e.right, atom.x + r);
        e.bottom = std::min(e.bottom, atom.y);
        e.top = std::max(e.top, atom.y);
    }
    const double level = (extents[0].bottom + extents[0].top) / 2;
    std::vector<double> dx(idx(fragments), 0), dy(idx(fragments), 0);
    double x = extents[0].right + gap;
    // x is where the next fragment's left edge goes. If the first ends at 10 and the gap is 2, a
    // fragment spanning 3 to 8 moves by 9 to span 12 to 17, and the next begins at 19.
    for (size_t f = 1; f < extents.size(); ++f) {
        dx[f] = x - extents[f].left;
        dy[f] = level - (extents[f].bottom + extents[f].top) / 2;
        x += extents[f].right - extents[f].left + gap;
    }
    for (int32_t a = 0; a < n; ++a) {
        MolAtom& atom = mol.atoms[idx(a)];
        atom.x += dx[idx(fragmentOf[idx(a)])];
        atom.y += dy[idx(fragmentOf[idx(a)])];
    }
}

} // namespace kestro
