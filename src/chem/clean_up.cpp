// SPDX-License-Identifier: GPL-3.0-or-later
#include "chem/clean_up.h"

#include "chem/depiction.h"
#include "chem/rdkit_bridge.h"
#include "core/common/settings.h"
#include "core/model/atom_labels.h"
#include "core/model/molecule.h"
#include "core/model/store.h"

#include <GraphMol/Depictor/DepictUtils.h>
#include <GraphMol/MolOps.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace kestro {

namespace {

// Lays the selected atoms out again: they are copied into a Molecule, depicted by RDKit, scaled
// and shifted so that each fragment keeps its old middle, then written back. One index ties the
// steps together: position i in the source list, RDKit atom i, and entry i of the before and after
// points are the same atom, while source[i] gives its index in the document. Everything that can
// fail comes before the first write to the document. Ring structures, wedges, double bonds and
// labels are then fitted to the new layout.
size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

constexpr Text nothingSelected{"No atom is selected.", "Ни один атом не выделен."};

struct Point {
    double x = 0, y = 0;
};

/// The middle of the box around the points of each fragment.
std::vector<Point> boxMiddles(const std::vector<Point>& points, const std::vector<int>& fragmentOf,
                              size_t fragments) {
    // The boxes start inside out, so the first point of a fragment sets all four sides.
    constexpr double big = std::numeric_limits<double>::max();
    std::vector<Point> low(fragments, {big, big}), high(fragments, {-big, -big});
    for (size_t a = 0; a < points.size(); ++a) {
        const size_t f = static_cast<size_t>(fragmentOf[a]);
        low[f] = {std::min(low[f].x, points[a].x), std::min(low[f].y, points[a].y)};
        high[f] = {std::max(high[f].x, points[a].x), std::max(high[f].y, points[a].y)};
    }
    std::vector<Point> middles(fragments);
    for (size_t f = 0; f < fragments; ++f)
        middles[f] = {(low[f].x + high[f].x) / 2, (low[f].y + high[f].y) / 2};
    return middles;
}

// The plain mean of the listed points. The list must not be empty, since its size is the divisor;
// the callers pass rings or atom lists that hold at least one entry.
Point centroid(const std::vector<Point>& points, const std::vector<int>& ring) {
    Point c;
    for (int a : ring) {
        c.x += points[static_cast<size_t>(a)].x;
        c.y += points[static_cast<size_t>(a)].y;
    }
    return {c.x / static_cast<double>(ring.size()), c.y / static_cast<double>(ring.size())};
}

/// Each ring structure bound to a cleaned atom goes to the new centre of the ring through its
/// atoms whose centre was nearest its own; one with no such ring moves as its atoms did on
/// average.
void moveRingStructures(Document& doc, const std::vector<int32_t>& source,
                        const std::vector<Point>& before, const std::vector<Point>& after,
                        const std::vector<std::vector<int>>& rings) {
    // Keyed by structure index, the values being positions in source rather than document atom
    // indices, so that they compare directly with RDKit's ring members. Atoms without a valid
    // structure are left out, so each list has at least one atom.
    std::map<int32_t, std::vector<int>> bound;
    for (size_t i = 0; i < source.size(); ++i)
        if (const int32_t s = doc.atoms[idx(source[i])].structure; s >= 0 && s < doc.structureCount)
            bound[s].push_back(static_cast<int>(i));
    for (const auto& [s, atoms] : bound) {
        Structure& st = doc.structures[idx(s)];
        const std::vector<int>* nearest = nullptr;
        double distance = std::numeric_limits<double>::max();
        for (const std::vector<int>& ring : rings) {
            // One shared atom makes a ring a candidate. An atom of a fused system lies in several
            // rings, so the distance below decides among them.
            if (std::none_of(atoms.begin(), atoms.end(), [&](int a) {
                    return std::find(ring.begin(), ring.end(), a) != ring.end();
                }))
                continue;
            // Measured on the old coordinates, where the structure still stands; on a tie the
            // earlier ring is kept.
            const Point c = centroid(before, ring);
            const double d = std::hypot(c.x - st.x, c.y - st.y);
            if (d < distance) {
                distance = d;
                nearest = &ring;
            }
        }
        // With a ring found, the shift runs from the structure's own centre, so it lands exactly
        // on the new ring centre even if it was drawn a little off. Without one, only the
        // difference of the two atom means counts, and any offset from the atoms is kept.
        const Point from = nearest ? Point{st.x, st.y} : centroid(before, atoms);
        const Point to = nearest ? centroid(after, *nearest) : centroid(after, atoms);
        const float dx = static_cast<float>(to.x - from.x), dy = static_cast<float>(to.y - from.y);
        st.x += dx;
        st.y += dy;
        // The second point takes the same shift, so the structure keeps its size and direction: a
        // move of (5, -2) turns (10, 10)-(14, 10) into (15, 8)-(19, 8).
        st.x2 += dx;
        st.y2 += dy;
    }
}

/// Wedges and hashed wedges between cleaned atoms as RDKit draws them now, narrow end first;
/// the wavy bonds and bands stay.
void redrawWedges(Document& doc, const RDKit::ROMol& mol, const std::vector<int32_t>& source) {
    // All old wedges between selected atoms are cleared before any new one is set. RDKit may mark
    // a different bond of the same stereocentre, and a leftover wedge would then stand beside the
    // new one.
    for (int32_t k = 0; k < doc.bondCount; ++k) {
        Bond& b = doc.bonds[idx(k)];
        if (!doc.atoms[idx(b.start)].selected || !doc.atoms[idx(b.end)].selected) continue;
        if (b.type == 1 && (b.typeex == wedgeBond || b.typeex == hashedWedgeBond)) b.typeex = 0;
    }
    for (const RDKit::Bond* rb : mol.bonds()) {
        const RDKit::Bond::BondDir dir = rb->getBondDir();
        if (dir != RDKit::Bond::BEGINWEDGE && dir != RDKit::Bond::BEGINDASH) continue;
        const int32_t first = source[rb->getBeginAtomIdx()], second = source[rb->getEndAtomIdx()];
        const int32_t k = findBond(doc, first, second);
        // After the clearing, a nonzero typeex on a single bond means a style that is to stay, so
        // RDKit's wedge is not laid over it.
        if (k < 0 || doc.bonds[idx(k)].type != 1 || doc.bonds[idx(k)].typeex != 0) continue;
        Bond& b = doc.bonds[idx(k)];
        b.typeex = dir == RDKit::Bond::BEGINWEDGE ? wedgeBond : hashedWedgeBond;
        // RDKit's wedge is narrow at its begin atom. The document's bond may run the other way,
        // and its ends are then swapped to make start the narrow end.
        if (b.start != first) std::swap(b.start, b.end);
    }
}

/// The double bonds between cleaned atoms.
std::vector<int32_t> selectedDoubleBonds(const Document& doc) {
    std::vector<int32_t> bonds;
    for (int32_t k = 0; k < doc.bondCount; ++k) {
        const Bond& b = doc.bonds[idx(k)];
        if (b.type == 2 && doc.atoms[idx(b.start)].selected && doc.atoms[idx(b.end)].selected)
            bonds.push_back(k);
    }
    return bonds;
}

/// The labels of the cleaned atoms as the editor would label them at their new places; a label
/// the editor would not give keeps its text and is placed at its atom again.
void relabel(Document& doc, const ReadContext& context, const DrawnMolecule& drawn) {
    const LabelDefaults defaults = labelDefaults(context.settings, context.drawingColor);
    for (size_t i = 0; i < drawn.source.size(); ++i) {
        const int32_t a = drawn.source[i];
        const int32_t l = doc.atoms[idx(a)].label;
        // An atom without a label of its own is not given one here.
        if (l < 0 || l >= doc.labelCount) continue;
        const AtomLabelChoice choice = labelFor(doc, a, drawn.molecule.atoms[i]);
        const int32_t type = doc.atoms[idx(a)].type;
        // A generated label of an element beyond carbon is made anew through setAtomElement, which
        // is handed the type the atom already has. The continue matters: l is not used again after
        // that call.
        if (choice.kind == AtomLabelChoice::Generated && type > Element::C) {
            setAtomElement(context.measure, doc, defaults, a, type);
            continue;
        }
        // The new text goes in before the layout below, which would otherwise place the label by
        // its old text.
        if (choice.kind == AtomLabelChoice::Text) setLabelText(doc.labels[idx(l)], choice.text);
        layoutAtomLabel(context.measure, doc, l);
    }
}

} // namespace

IoResult cleanUpSelection(Document& doc, const ReadContext& context) {
    // The flag limits the molecule to selected atoms, so an empty one means that nothing was
    // selected.
    const DrawnMolecule drawn = moleculeOf(doc, true);
    if (drawn.molecule.atoms.empty()) return ioFailure(nothingSelected);
    std::string why;
    std::unique_ptr<RDKit::RWMol> mol = rdkitMolecule(drawn.molecule, why, HydrogenAtoms::Kept);
    // Everything below pairs RDKit atom i with source[i]. If the counts differ, that pairing
    // cannot hold, so the molecule is dropped and the failure path taken; hydrogens are kept for
    // the same reason.
    if (mol && mol->getNumAtoms() != drawn.source.size()) mol.reset();
    if (mol) {
        try {
            // RDKit reports trouble by throwing; the exception stops here and its text becomes
            // part of the message.
            depict(*mol);
        } catch (const std::exception& e) {
            why = e.what();
            mol.reset();
        }
    }
    if (!mol) {
        IoMessage m;
        m.en = "The selection cannot be cleaned up.\r\nRDKit: " + why + "\r\n";
        m.ru = "Выделенное нельзя упорядочить.\r\nRDKit: " + why + "\r\n";
        return ioFailure(std::move(m));
    }

    const size_t n = drawn.source.size();
    std::vector<int> fragmentOf;
    const size_t fragments = RDKit::MolOps::getMolFrags(*mol, fragmentOf);
    // From RDKit's units to the drawing's: with a bond length of 30 in the settings and RDKit's
    // 1.5, the factor is 20.
    const double scale = context.settings.length / RDDepict::BOND_LEN;
    const RDKit::Conformer& conf = mol->getConformer();
    std::vector<Point> before(n), after(n);
    for (size_t i = 0; i < n; ++i) {
        const Atom& atom = doc.atoms[idx(drawn.source[i])];
        before[i] = {atom.x, atom.y};
        const RDGeom::Point3D& p = conf.getAtomPos(static_cast<unsigned>(i));
        // y changes sign because RDKit's axis points up and the drawing's points down. Without it
        // the layout would be mirrored and the wedges would show the opposite stereo.
        after[i] = {p.x * scale, -p.y * scale};
    }
    const std::vector<Point> oldMiddles = boxMiddles(before, fragmentOf, fragments);
    const std::vector<Point> newMiddles = boxMiddles(after, fragmentOf, fragments);
    // Each fragment moves as a whole. If its box was centred on (100, 50) and the new one on (30,
    // -20), every atom of it shifts by (70, 70), undoing the depictor's packing.
    for (size_t i = 0; i < n; ++i) {
        const size_t f = static_cast<size_t>(fragmentOf[i]);
        after[i].x += oldMiddles[f].x - newMiddles[f].x;
        after[i].y += oldMiddles[f].y - newMiddles[f].y;
    }

    moveRingStructures(doc, drawn.source, before, after, mol->getRingInfo()->atomRings());
    for (size_t i = 0; i < n; ++i) {
        Atom& atom = doc.atoms[idx(drawn.source[i])];
        atom.x = static_cast<float>(after[i].x);
        atom.y = static_cast<float>(after[i].y);
    }
    redrawWedges(doc, *mol, drawn.source);
    // From here on the document holds the new coordinates, which the double bonds and then the
    // labels are fitted to.
    orientDoubleBonds(doc, selectedDoubleBonds(doc));
    relabel(doc, context, drawn);
    return {};
}

} // namespace kestro
