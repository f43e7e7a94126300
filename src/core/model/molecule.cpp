// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/molecule.h"

#include "core/common/numbers.h"
#include "core/model/atom_label.h"
#include "core/model/atom_labels.h"
#include "core/model/store.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace kestro {

namespace {

size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

/// Rings larger than this are not looked for.
constexpr int32_t largestRing = 10;

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

/// The atom's label text without its surrounding blanks; empty when it has none.
std::string_view labelTextOf(const Document& doc, int32_t a) {
    const int32_t l = doc.atoms[idx(a)].label;
    if (l < 0 || l >= doc.labelCount) return {};
    return trimmed(doc.labels[idx(l)].text);
}

/// Whether `text` is the label the editor generates for the element's type at this atom.
bool isGeneratedLabel(const Document& doc, int32_t a, int32_t element, std::string_view text) {
    const int32_t type = atomTypeOf(element);
    if (type <= Element::C) return false;
    const std::optional<std::string_view> generated = elementLabelText(doc, a, type);
    return generated && *generated == text;
}

} // namespace

MolAtom moleculeAtomOf(const Document& doc, int32_t a) {
    const Atom& drawn = doc.atoms[idx(a)];
    MolAtom atom;
    atom.x = drawn.x / documentUnitsPerMolfileUnit;
    atom.y = 0.0 - drawn.y / documentUnitsPerMolfileUnit; // never -0

    const std::string_view text = labelTextOf(doc, a);
    if (text.empty()) {
        // An atom of no element and no label is drawn as a bare vertex, like carbon.
        const int32_t element = atomicNumberOfType(drawn.type);
        atom.element = element == 0 ? carbon : element;
        return atom;
    }
    const std::optional<LabelAtom> named = readLabelAtom(text);
    if (!named) {
        atom.element = 0;
        atom.kind = AtomText::Pseudo;
        atom.text = text;
        return atom;
    }
    atom.element = named->element;
    atom.isotope = named->isotope;
    if (!named->whole) {
        atom.kind = AtomText::Group;
        atom.text = text;
        return atom;
    }
    atom.charge = named->charge;
    if (!isGeneratedLabel(doc, a, named->element, text)) atom.hydrogens = named->hydrogens;
    return atom;
}

int32_t bondOrdersAt(const Document& doc, int32_t a) {
    int32_t halves = 0;
    for (const Neighbour& n : doc.neighbours[idx(a)]) {
        const int32_t type = doc.bonds[idx(n.bond)].type;
        halves += type == 4 ? 3 : 2 * std::clamp(type, 0, 3);
    }
    return halves / 2;
}

namespace {

struct Point {
    double x = 0, y = 0;
};

Point at(const Document& doc, int32_t a) {
    return {doc.atoms[idx(a)].x, doc.atoms[idx(a)].y};
}

/// Shortest rings through a bond, found by a breadth-first search that keeps its scratch space
/// between searches. It looks only at the atoms from `first` on, which no earlier atom is bonded
/// to, so that appending a molecule to a large drawing costs no more than the molecule.
class RingFinder {
  public:
    RingFinder(const Document& doc, int32_t first)
        : doc_(doc), first_(first), parents_(idx(doc.atomCount - first), -1) {}

    /// The atoms of the smallest ring of at most largestRing atoms through the bond a-b, over
    /// bonds of `type` only when it is not 0; empty when there is none. Valid until the next
    /// search.
    const std::vector<int32_t>& through(int32_t a, int32_t b, int32_t type) {
        ring_.clear();
        frontier_.assign(1, a);
        parentOf(a) = a;
        touched_.push_back(a);
        for (int32_t depth = 1; depth < largestRing && !frontier_.empty() && ring_.empty();
             ++depth) {
            next_.clear();
            for (int32_t v : frontier_) {
                for (const Neighbour& n : doc_.neighbours[idx(v)]) {
                    if (v == a && n.atom == b) continue;
                    if (type != 0 && doc_.bonds[idx(n.bond)].type != type) continue;
                    if (parentOf(n.atom) >= 0) continue;
                    parentOf(n.atom) = v;
                    touched_.push_back(n.atom);
                    if (n.atom == b) {
                        for (int32_t u = b; u != a; u = parentOf(u))
                            ring_.push_back(u);
                        ring_.push_back(a);
                        break;
                    }
                    next_.push_back(n.atom);
                }
                if (!ring_.empty()) break;
            }
            frontier_.swap(next_);
        }
        for (int32_t t : touched_)
            parentOf(t) = -1;
        touched_.clear();
        return ring_;
    }

  private:
    int32_t& parentOf(int32_t atom) { return parents_[idx(atom - first_)]; }

    const Document& doc_;
    int32_t first_;
    std::vector<int32_t> parents_;
    std::vector<int32_t> touched_, frontier_, next_, ring_;
};

Point centreOf(const Document& doc, const std::vector<int32_t>& atoms) {
    Point c;
    for (int32_t a : atoms) {
        c.x += doc.atoms[idx(a)].x;
        c.y += doc.atoms[idx(a)].y;
    }
    c.x /= static_cast<double>(atoms.size());
    c.y /= static_cast<double>(atoms.size());
    return c;
}

/// Where the inner line of a double bond between two atoms with other bonds should lie: the
/// centre of its smallest ring, else the middle of the neighbours of its two atoms.
Point innerSide(const Document& doc, RingFinder& rings, const Bond& bond) {
    const std::vector<int32_t>& ring = rings.through(bond.start, bond.end, 0);
    if (!ring.empty()) return centreOf(doc, ring);
    std::vector<int32_t> around;
    for (int32_t end : {bond.start, bond.end})
        for (const Neighbour& n : doc.neighbours[idx(end)])
            if (n.atom != bond.start && n.atom != bond.end) around.push_back(n.atom);
    return centreOf(doc, around);
}

/// The ring double bond draws its inner line on the side its normal (y1 - y2, x2 - x1) points
/// to; a bond whose inner line would fall outside is turned round.
void orientDoubleBond(Document& doc, RingFinder& rings, Bond& bond) {
    if (bond.type != 2 || degree(doc, bond.start) < 2 || degree(doc, bond.end) < 2) return;
    const Point p = at(doc, bond.start), q = at(doc, bond.end);
    const Point inner = innerSide(doc, rings, bond);
    const double side =
        (p.y - q.y) * (inner.x - (p.x + q.x) / 2) + (q.x - p.x) * (inner.y - (p.y + q.y) / 2);
    if (side < 0) std::swap(bond.start, bond.end);
}

/// The double bonds from `firstBond` on, between atoms from `firstAtom` on.
void orientNewDoubleBonds(Document& doc, int32_t firstAtom, int32_t firstBond) {
    RingFinder rings(doc, firstAtom);
    for (int32_t k = firstBond; k < doc.bondCount; ++k)
        orientDoubleBond(doc, rings, doc.bonds[idx(k)]);
}

int32_t appendRingCircle(Document& doc, Point centre) {
    const int32_t index = appendStructure(doc);
    Structure& s = doc.structures[idx(index)];
    s.type = ObjectType::BenzeneCircle;
    s.x = static_cast<float>(centre.x);
    s.y = static_cast<float>(centre.y);
    return index;
}

/// Every ring of aromatic bonds among the new bonds gets a ring circle, which each of its atoms
/// names unless an earlier ring has it; a ring whose atoms all belong to earlier rings takes one
/// from a ring that keeps another.
void addAromaticCircles(Document& doc, int32_t firstAtom, int32_t firstBond) {
    RingFinder finder(doc, firstAtom);
    std::set<std::vector<int32_t>> seen;
    std::vector<std::vector<int32_t>> rings;
    for (int32_t k = firstBond; k < doc.bondCount; ++k) {
        const Bond& bond = doc.bonds[idx(k)];
        if (bond.type != 4) continue;
        std::vector<int32_t> ring = finder.through(bond.start, bond.end, 4);
        if (ring.empty()) continue;
        std::vector<int32_t> key = ring;
        std::sort(key.begin(), key.end());
        if (seen.insert(std::move(key)).second) rings.push_back(std::move(ring));
    }
    std::vector<int32_t> members;
    for (const std::vector<int32_t>& ring : rings) {
        const int32_t s = appendRingCircle(doc, centreOf(doc, ring));
        members.push_back(0);
        for (int32_t a : ring) {
            if (doc.atoms[idx(a)].structure >= 0) continue;
            doc.atoms[idx(a)].structure = s;
            ++members.back();
        }
    }
    const int32_t firstCircle = doc.structureCount - static_cast<int32_t>(rings.size());
    for (size_t r = 0; r < rings.size(); ++r) {
        if (members[r] > 0) continue;
        for (int32_t a : rings[r]) {
            const int32_t owner = doc.atoms[idx(a)].structure - firstCircle;
            if (owner < 0 || members[idx(owner)] < 2) continue;
            --members[idx(owner)];
            doc.atoms[idx(a)].structure = firstCircle + static_cast<int32_t>(r);
            ++members[r];
            break;
        }
    }
}

int32_t typeexOf(BondStereo stereo) {
    switch (stereo) {
    case BondStereo::Wedge:
        return wedgeBond;
    case BondStereo::Hash:
        return hashedWedgeBond;
    case BondStereo::Wavy:
        return wavyBond;
    case BondStereo::None:
        break;
    }
    return 0;
}

BondStereo stereoOf(int32_t typeex) {
    switch (typeex) {
    case wedgeBond:
        return BondStereo::Wedge;
    case hashedWedgeBond:
        return BondStereo::Hash;
    case wavyBond:
        return BondStereo::Wavy;
    default:
        return BondStereo::None;
    }
}

} // namespace

DrawnMolecule moleculeOf(const Document& doc, bool selectedOnly) {
    DrawnMolecule out;
    out.molecule.name = doc.title;
    std::vector<int32_t> index(idx(doc.atomCount), -1);
    for (int32_t a = 0; a < doc.atomCount; ++a) {
        if (selectedOnly && !doc.atoms[idx(a)].selected) continue;
        index[idx(a)] = static_cast<int32_t>(out.molecule.atoms.size());
        out.molecule.atoms.push_back(moleculeAtomOf(doc, a));
        out.source.push_back(a);
    }
    for (int32_t k = 0; k < doc.bondCount; ++k) {
        const Bond& b = doc.bonds[idx(k)];
        const int32_t first = index[idx(b.start)], second = index[idx(b.end)];
        if (first < 0 || second < 0) continue;
        // Neither drawn nor written: other types, and single bonds of other variants.
        if (b.type < 1 || b.type > 4 || (b.type == 1 && (b.typeex < 0 || b.typeex > wavyBond))) {
            ++out.lost.unknownBonds;
            continue;
        }
        MolBond bond{first, second, static_cast<BondOrder>(b.type), BondStereo::None};
        if (b.type == 1) {
            bond.stereo = stereoOf(b.typeex);
            if (bond.stereo == BondStereo::None && b.typeex != 0) ++out.lost.bandBonds;
        }
        out.molecule.bonds.push_back(bond);
    }
    return out;
}

AtomLabelChoice labelFor(const Document& doc, int32_t docAtom, const MolAtom& atom) {
    if (atom.kind != AtomText::Symbol) return {AtomLabelChoice::Text, atom.text};
    const int32_t bonds = bondOrdersAt(doc, docAtom);
    const int32_t implied = impliedHydrogens(atom.element, atom.charge, bonds);
    const int32_t hydrogens = atom.hydrogens >= 0 ? atom.hydrogens : implied;
    const int32_t type = atomTypeOf(atom.element);
    const std::vector<Neighbour>& around = doc.neighbours[idx(docAtom)];
    if (atom.charge == 0 && atom.isotope == 0) {
        // A lone carbon is drawn with its hydrogens, else nothing would show it.
        if (type == Element::C && hydrogens == implied && !around.empty()) return {};
        if (type > Element::C) {
            const std::optional<std::string_view> generated = elementLabelText(doc, docAtom, type);
            const std::optional<LabelAtom> shown =
                generated ? readLabelAtom(*generated) : std::nullopt;
            if (shown && shown->hydrogens == hydrogens) return {AtomLabelChoice::Generated, {}};
        }
    }
    LabelAtom label;
    label.element = atom.element;
    label.isotope = atom.isotope;
    label.charge = atom.charge;
    label.hydrogens = hydrogens;
    // Facing a bond from the right, the hydrogens go first, as the generated "H2N" does.
    label.hydrogensFirst =
        around.size() == 1 && doc.atoms[idx(docAtom)].x < doc.atoms[idx(around.front().atom)].x;
    return {AtomLabelChoice::Text, labelAtomText(label)};
}

void orientDoubleBonds(Document& doc, const std::vector<int32_t>& bonds) {
    RingFinder rings(doc, 0);
    for (int32_t k : bonds)
        if (k >= 0 && k < doc.bondCount) orientDoubleBond(doc, rings, doc.bonds[idx(k)]);
}

PlacedMolecule addMolecule(Document& doc, const Molecule& mol, float left, float top,
                           float bondWidth) {
    PlacedMolecule placed;
    placed.firstAtom = doc.atomCount;
    if (mol.atoms.empty()) {
        placed.left = placed.right = left;
        placed.top = placed.bottom = top;
        return placed;
    }
    std::vector<Point> points;
    points.reserve(mol.atoms.size());
    for (const MolAtom& a : mol.atoms)
        points.push_back({a.x * documentUnitsPerMolfileUnit, -a.y * documentUnitsPerMolfileUnit});
    double minX = points[0].x, minY = points[0].y;
    for (const Point& p : points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
    }
    // Whole units move, so the left-most and top-most atoms keep their fractions.
    const double dx = left - truncToInt(minX), dy = top - truncToInt(minY);
    placed.left = placed.right = static_cast<float>(points[0].x + dx);
    placed.top = placed.bottom = static_cast<float>(points[0].y + dy);
    for (size_t i = 0; i < mol.atoms.size(); ++i) {
        Atom& atom = doc.atoms[idx(appendAtom(doc))];
        atom.type = atomTypeOf(mol.atoms[i].element);
        atom.x = static_cast<float>(points[i].x + dx);
        atom.y = static_cast<float>(points[i].y + dy);
        placed.left = std::min(placed.left, atom.x);
        placed.right = std::max(placed.right, atom.x);
        placed.top = std::min(placed.top, atom.y);
        placed.bottom = std::max(placed.bottom, atom.y);
    }
    const int32_t firstBond = doc.bondCount;
    const int32_t size = static_cast<int32_t>(mol.atoms.size());
    for (const MolBond& b : mol.bonds) {
        if (b.first < 0 || b.first >= size || b.second < 0 || b.second >= size) continue;
        const int32_t typeex = b.order == BondOrder::Single ? typeexOf(b.stereo) : 0;
        addBond(doc, placed.firstAtom + b.first, placed.firstAtom + b.second,
                static_cast<int32_t>(b.order), typeex, bondWidth, 1.0f, 0, 0, 0);
    }
    orientNewDoubleBonds(doc, placed.firstAtom, firstBond);
    addAromaticCircles(doc, placed.firstAtom, firstBond);
    return placed;
}

} // namespace kestro
