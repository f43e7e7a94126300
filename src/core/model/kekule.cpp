// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/kekule.h"

#include "core/model/molecule.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace kestro {

namespace {

// Places double bonds by solving a matching problem: atoms that need a double bond are vertices,
// aromatic bonds between them are edges, and each matched pair becomes a double bond. kekulize
// adds up the bond orders, groups the atoms with Systems, runs Matching on each group and rewrites
// the bonds only at the end. Matching starts from a greedy pairing and enlarges it with findPath
// and augment, while commonBase and markBlossom handle the odd rings met on the way. A group that
// cannot be fully matched keeps its aromatic bonds.
size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

/// A maximum matching of a general graph by Edmonds' blossom contraction, started from a
/// greedy one; vertices are 0 .. n - 1.
class Matching {
  public:
    // The graph is held by reference and must outlive the object. Each edge must be listed at both
    // of its ends.
    explicit Matching(const std::vector<std::vector<int32_t>>& graph)
        : graph_(graph), n_(static_cast<int32_t>(graph.size())), mate_(idx(n_), -1) {}

    // One search from each free vertex is enough, since a vertex without an augmenting path does
    // not gain one from later augmentations. A failed search returns -1, on which augment does
    // nothing.
    const std::vector<int32_t>& solve() {
        greedy();
        for (int32_t v = 0; v < n_; ++v)
            if (mate_[idx(v)] < 0) augment(findPath(v));
        return mate_;
    }

  private:
    /// Vertices with fewer choices are matched first.
    void greedy() {
        std::vector<int32_t> order(idx(n_));
        std::iota(order.begin(), order.end(), 0);
        // A chain's end has a single possible partner and should get it before a vertex with more
        // choices does. The stable sort keeps equal vertices in index order, so the same input
        // gives the same structure.
        std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
            return graph_[idx(a)].size() < graph_[idx(b)].size();
        });
        for (int32_t v : order) {
            if (mate_[idx(v)] >= 0) continue;
            for (int32_t w : graph_[idx(v)]) {
                if (mate_[idx(w)] >= 0) continue;
                mate_[idx(v)] = w;
                mate_[idx(w)] = v;
                break;
            }
        }
    }

    void augment(int32_t v) {
        while (v >= 0) {
            // The old mate is read before it is overwritten, as the walk goes on from there. On
            // the path 0-1-2-3 with 1 and 2 paired, starting at 3 pairs 3 with 2, then 1 with 0:
            // one pair becomes two.
            const int32_t pv = parent_[idx(v)], next = mate_[idx(pv)];
            mate_[idx(v)] = pv;
            mate_[idx(pv)] = v;
            v = next;
        }
    }

    // Marks the bases from `a` up to the root, the one vertex of the tree without a mate, then
    // climbs from `b` to the first marked base. Both must lie in the same search tree.
    int32_t commonBase(int32_t a, int32_t b) {
        std::vector<bool> onPath(idx(n_), false);
        for (;;) {
            a = base_[idx(a)];
            onPath[idx(a)] = true;
            if (mate_[idx(a)] < 0) break;
            a = parent_[idx(mate_[idx(a)])];
        }
        for (;;) {
            b = base_[idx(b)];
            if (onPath[idx(b)]) return b;
            b = parent_[idx(mate_[idx(b)])];
        }
    }

    // Marks one side of an odd ring down to base `b` and points parent_ across the closing edge,
    // so that augment can later go round the ring either way. findPath calls it once for each
    // side.
    void markBlossom(int32_t v, int32_t b, int32_t child) {
        while (base_[idx(v)] != b) {
            inBlossom_[idx(base_[idx(v)])] = inBlossom_[idx(base_[idx(mate_[idx(v)])])] = true;
            parent_[idx(v)] = child;
            child = mate_[idx(v)];
            v = parent_[idx(mate_[idx(v)])];
        }
    }

    /// The free vertex an alternating path from `root` ends at, -1 for none; parent_ holds it.
    int32_t findPath(int32_t root) {
        used_.assign(idx(n_), false);
        parent_.assign(idx(n_), -1);
        base_.resize(idx(n_));
        std::iota(base_.begin(), base_.end(), 0);
        std::vector<int32_t> queue{root};
        used_[idx(root)] = true;
        for (size_t head = 0; head < queue.size(); ++head) {
            const int32_t v = queue[head];
            for (int32_t to : graph_[idx(v)]) {
                if (base_[idx(v)] == base_[idx(to)] || mate_[idx(v)] == to) continue;
                // `to` is already at an even distance from the root, so this edge closes an odd
                // ring. In a triangle with root 0 and 1 paired with 2, reaching 1 queues 2; the
                // edge from 0 to 2 then contracts all three onto base 0, and 1 joins the queue as
                // well.
                if (to == root || (mate_[idx(to)] >= 0 && parent_[idx(mate_[idx(to)])] >= 0)) {
                    const int32_t b = commonBase(v, to);
                    inBlossom_.assign(idx(n_), false);
                    markBlossom(v, b, to);
                    markBlossom(to, b, v);
                    for (int32_t i = 0; i < n_; ++i) {
                        if (!inBlossom_[idx(base_[idx(i)])]) continue;
                        base_[idx(i)] = b;
                        if (!used_[idx(i)]) {
                            used_[idx(i)] = true;
                            queue.push_back(i);
                        }
                    }
                } else if (parent_[idx(to)] < 0) {
                    // A free vertex ends the path; a matched one leads on through its mate, from
                    // which the search continues.
                    parent_[idx(to)] = v;
                    if (mate_[idx(to)] < 0) return to;
                    used_[idx(mate_[idx(to)])] = true;
                    queue.push_back(mate_[idx(to)]);
                }
            }
        }
        return -1;
    }

    const std::vector<std::vector<int32_t>>& graph_;
    int32_t n_;
    std::vector<int32_t> mate_, parent_, base_;
    std::vector<bool> used_, inBlossom_;
};

/// Whether the atom's valence leaves room for a double bond among its aromatic bonds, counted
/// as single ones.
bool needsDoubleBond(const Molecule& mol, int32_t a, const std::vector<int32_t>& orders) {
    const MolAtom& atom = mol.atoms[idx(a)];
    if (atom.element == 0) return false;
    // A negative hydrogen count is taken as none. A ring carbon with two aromatic bonds and one
    // hydrogen uses 3 of 4 and needs a double bond; a neutral ring nitrogen with the same uses 3
    // of 3 and does not.
    const int32_t bonds = orders[idx(a)] + std::max(atom.hydrogens, 0);
    return impliedHydrogens(atom.element, atom.charge, bonds) > 0;
}

/// Atoms joined by aromatic bonds, found with a union of sets.
class Systems {
  public:
    explicit Systems(size_t n) : root_(n) { std::iota(root_.begin(), root_.end(), 0); }
    int32_t find(int32_t a) {
        // Each step also points the atom at its grandparent, which shortens later searches. A
        // set's root is its own parent.
        while (root_[idx(a)] != a)
            a = root_[idx(a)] = root_[idx(root_[idx(a)])];
        return a;
    }
    void join(int32_t a, int32_t b) { root_[idx(find(a))] = find(b); }

  private:
    std::vector<int32_t> root_;
};

} // namespace

int32_t kekulize(Molecule& mol) {
    const size_t atoms = mol.atoms.size();
    // Bond orders at each atom with every aromatic bond counted as single.
    std::vector<int32_t> orders(atoms, 0);
    Systems systems(atoms);
    for (const MolBond& b : mol.bonds) {
        const int32_t order = b.order == BondOrder::Aromatic ? 1 : static_cast<int32_t>(b.order);
        orders[idx(b.first)] += order;
        orders[idx(b.second)] += order;
        if (b.order == BondOrder::Aromatic) systems.join(b.first, b.second);
    }
    std::vector<bool> needs(atoms);
    for (size_t a = 0; a < atoms; ++a)
        needs[a] = needsDoubleBond(mol, static_cast<int32_t>(a), orders);

    // Each system's graph of aromatic bonds between atoms that need a double bond, matched on
    // its own so that the search stays within it.
    std::vector<int32_t> system(atoms), vertex(atoms, -1), mate(atoms, -1);
    // Indexed by the root atom of a system; `vertex` is an atom's place in its list, or -1 when it
    // needs no double bond.
    std::vector<std::vector<int32_t>> members(atoms);
    for (size_t a = 0; a < atoms; ++a) {
        system[a] = systems.find(static_cast<int32_t>(a));
        if (!needs[a]) continue;
        std::vector<int32_t>& list = members[idx(system[a])];
        vertex[a] = static_cast<int32_t>(list.size());
        list.push_back(static_cast<int32_t>(a));
    }
    std::vector<std::vector<std::vector<int32_t>>> graphs(atoms);
    for (const MolBond& b : mol.bonds) {
        if (b.order != BondOrder::Aromatic) continue;
        const int32_t u = vertex[idx(b.first)], v = vertex[idx(b.second)];
        if (u < 0 || v < 0) continue;
        auto& graph = graphs[idx(system[idx(b.first)])];
        graph.resize(members[idx(system[idx(b.first)])].size());
        graph[idx(u)].push_back(v);
        graph[idx(v)].push_back(u);
    }
    // A system with an atom left without its double bond keeps its aromatic bonds.
    std::vector<bool> failed(atoms, false);
    for (size_t s = 0; s < atoms; ++s) {
        const std::vector<int32_t>& list = members[s];
        if (list.empty()) continue;
        // Needy atoms without an aromatic bond between them have no graph yet. They become
        // isolated vertices, and the system fails.
        graphs[s].resize(list.size());
        // Copied, because solve returns a reference into a temporary that is gone after this
        // statement.
        const std::vector<int32_t> local = Matching(graphs[s]).solve();
        for (size_t v = 0; v < list.size(); ++v) {
            if (local[v] < 0)
                failed[s] = true;
            else
                mate[idx(list[v])] = list[idx(local[v])];
        }
    }
    int32_t left = 0;
    for (MolBond& b : mol.bonds) {
        if (b.order != BondOrder::Aromatic) continue;
        // Both ends of an aromatic bond are in the same system, so testing one is enough.
        if (failed[idx(system[idx(b.first)])]) {
            ++left;
            continue;
        }
        b.order = mate[idx(b.first)] == b.second ? BondOrder::Double : BondOrder::Single;
    }
    return left;
}

} // namespace kestro
