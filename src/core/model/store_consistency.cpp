// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/store_consistency.h"

#include "core/model/store.h"

#include <vector>

namespace kestro {

namespace {

// Checks a document's tables against each other and reports the first broken rule as text, an
// empty string meaning none was found. The passes run from sizes to bonds, atoms, labels and free
// entries, and each relies on the earlier ones having succeeded: the sizes make indexing by count
// possible, and the bond pass tallies the bonds at each atom for the atom pass to compare with its
// neighbour list. Nothing in the document is changed.
size_t at(int32_t i) {
    return static_cast<size_t>(i);
}

std::string entry(const char* table, size_t i, const std::string& problem) {
    return std::string(table) + " " + std::to_string(i) + ": " + problem;
}

/// Index -1 for none, else a live entry of a table of `count`.
bool noneOrLive(int32_t index, int32_t count) {
    return index == -1 || (index >= 0 && index < count);
}

bool live(int32_t index, int32_t count) {
    return index >= 0 && index < count;
}

std::string tableSizes(const Document& d) {
    // Negative counts are ruled out first because the cast to size_t below would turn -1 into a
    // huge number.
    if (d.atomCount < 0 || d.bondCount < 0 || d.structureCount < 0 || d.labelCount < 0)
        return "a negative count";
    if (d.atoms.size() < at(d.atomCount) || d.bonds.size() < at(d.bondCount) ||
        d.structures.size() < at(d.structureCount) || d.labels.size() < at(d.labelCount))
        return "a table shorter than its count";
    if (d.neighbours.size() != d.atoms.size()) return "not one neighbour list per atom entry";
    return {};
}

// Adds to `degrees`, which the caller supplies zeroed with one element per live atom.
std::string bonds(const Document& d, std::vector<int32_t>& degrees) {
    for (int32_t k = 0; k < d.bondCount; ++k) {
        const Bond& b = d.bonds[at(k)];
        if (!live(b.start, d.atomCount) || !live(b.end, d.atomCount))
            return entry("bond", at(k), "an end is no live atom");
        if (b.start == b.end) return entry("bond", at(k), "both ends are one atom");
        // This also catches two bonds joining the same pair, since findBond can return only one of
        // their indices. An unsorted list can fail here too, as the lookup is a binary search.
        if (findBond(d, b.start, b.end) != k || findBond(d, b.end, b.start) != k)
            return entry("bond", at(k), "not found from its ends");
        ++degrees[at(b.start)];
        ++degrees[at(b.end)];
    }
    return {};
}

std::string atoms(const Document& d, const std::vector<int32_t>& degrees) {
    for (int32_t a = 0; a < d.atomCount; ++a) {
        const auto& list = d.neighbours[at(a)];
        // Every bond has already been found from both ends, so a differing length means the list
        // holds entries that no bond accounts for.
        if (degree(d, a) != degrees[at(a)])
            return entry("atom", at(a), "its neighbour list does not match its bonds");
        // Equal neighbours fail as well, so the order is strictly ascending.
        for (size_t i = 1; i < list.size(); ++i)
            if (list[i - 1].atom >= list[i].atom)
                return entry("atom", at(a), "its neighbour list is not sorted");
        const Atom& atom = d.atoms[at(a)];
        // The tests for range and for -1 come before the index is used to read the structure's
        // traits; the label test below follows the same pattern.
        if (!noneOrLive(atom.structure, d.structureCount) ||
            (atom.structure != -1 && !traitsOf(d.structures[at(atom.structure)].type).ring))
            return entry("atom", at(a), "its ring is no live ring structure");
        if (!noneOrLive(atom.label, d.labelCount) ||
            (atom.label != -1 && d.labels[at(atom.label)].atom != a))
            return entry("atom", at(a), "its label does not name it");
    }
    return {};
}

std::string labels(const Document& d) {
    for (int32_t l = 0; l < d.labelCount; ++l) {
        const int32_t a = d.labels[at(l)].atom;
        // Looks at the link from the label's side. If label 2 names atom 5 while atom 5 has label
        // -1, the atom pass sees nothing wrong and only this test reports it.
        if (!noneOrLive(a, d.atomCount) || (a != -1 && d.atoms[at(a)].label != l))
            return entry("label", at(l), "its atom does not name it");
    }
    return {};
}

// Tests a few telling fields of each free entry, not every field, and starts at the count, where
// the live entries end.
std::string freeEntries(const Document& d) {
    for (size_t k = at(d.bondCount); k < d.bonds.size(); ++k)
        if (d.bonds[k].start != -1 || d.bonds[k].rate != 1.0f)
            return entry("bond", k, "a free entry holds values");
    for (size_t a = at(d.atomCount); a < d.atoms.size(); ++a)
        if (d.atoms[a].label != -1 || !d.neighbours[a].empty())
            return entry("atom", a, "a free entry holds values");
    for (size_t l = at(d.labelCount); l < d.labels.size(); ++l)
        if (d.labels[l].atom != -1) return entry("label", l, "a free entry holds values");
    return {};
}

} // namespace

std::string storeInconsistency(const Document& d) {
    std::string problem = tableSizes(d);
    if (!problem.empty()) return problem;
    // Sized only after tableSizes has ruled out a negative count.
    std::vector<int32_t> degrees(at(d.atomCount), 0);
    problem = bonds(d, degrees);
    if (problem.empty()) problem = atoms(d, degrees);
    if (problem.empty()) problem = labels(d);
    if (problem.empty()) problem = freeEntries(d);
    return problem;
}

} // namespace kestro
