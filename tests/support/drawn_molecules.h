// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The molecules of a drawing as a test looks at them.
#pragma once

#include "core/model/store.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace kestro::test {

/// The atoms of each molecule of the drawing (atoms joined by bonds), in the order of their
/// first atoms.
inline std::vector<std::vector<int32_t>> moleculesOf(const Document& doc) {
    std::vector<char> seen(size_t(doc.atomCount), 0);
    std::vector<std::vector<int32_t>> molecules;
    for (int32_t first = 0; first < doc.atomCount; ++first) {
        if (seen[size_t(first)]) continue;
        molecules.emplace_back();
        std::vector<int32_t> pending{first};
        seen[size_t(first)] = 1;
        while (!pending.empty()) {
            const int32_t a = pending.back();
            pending.pop_back();
            molecules.back().push_back(a);
            for (const Neighbour& n : doc.neighbours[size_t(a)])
                if (!seen[size_t(n.atom)]) {
                    seen[size_t(n.atom)] = 1;
                    pending.push_back(n.atom);
                }
        }
    }
    return molecules;
}

/// The length of a bond in document units.
inline double bondLength(const Document& doc, int32_t bond) {
    const Bond& b = doc.bonds[size_t(bond)];
    const Atom& p = doc.atoms[size_t(b.start)];
    const Atom& q = doc.atoms[size_t(b.end)];
    return std::hypot(double(p.x) - q.x, double(p.y) - q.y);
}

} // namespace kestro::test
