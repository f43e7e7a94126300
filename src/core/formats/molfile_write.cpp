// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/molfile_write.h"

#include "core/model/kekule.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace kestro {

namespace {

// Turns a molecule into Molfile text with CR LF line ends. writeMolfile first refuses charges the
// format cannot hold, then makes aromatic bonds alternating, works out the atom fields that both
// versions share, and lets v2000 or v3000 lay them out in lines. The fields are indexed like the
// molecule's atoms and must be made after kekulize, because an atom still on an aromatic bond gets
// no valence. What the text cannot carry is counted in one MolfileLoss on the way instead of
// stopping the writing.
size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

/// More atoms or bonds than this take a V3000 file.
constexpr size_t v2000Limit = 999;
constexpr size_t entriesPerPropertyLine = 8;
/// A V3000 line longer than this goes on in the next one.
constexpr size_t longestV3000Line = 80;
/// The name line holds at most this much.
constexpr size_t longestName = 80;
// A valence field of 0 states nothing, so a valence of zero is written as 15. That leaves 14 as
// the largest sum the field can state.
constexpr int32_t zeroValence = 15, largestValence = 14;
/// Mass numbers that fit the columns of a V2000 "M  ISO" line.
constexpr int32_t largestV2000Isotope = 999;

/// "%<width>i" without the locale.
void putInt(std::string& out, int32_t v, size_t width = 3) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    const size_t n = static_cast<size_t>(r.ptr - buf);
    // A number wider than its column is written whole and shifts the rest of the line, so callers
    // must keep values within the width. The test also keeps the unsigned width - n from wrapping.
    if (n < width) out.append(width - n, ' ');
    out.append(buf, n);
}

std::string fixed4(double v) {
    // The largest double has 309 digits before the point; with sign, point and four decimals that
    // makes 315 characters.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
    return std::string(buf, r.ptr);
}

/// "%10.4f"; false when the value needs more than the ten columns.
bool fitsCoordinate(double v) {
    // 99999.9999 and -9999.9999 take exactly ten characters and fit; 100000 becomes 100000.0000,
    // eleven, and sends the molecule to V3000.
    return std::isfinite(v) && fixed4(v).size() <= 10;
}

// Takes only values that fitsCoordinate accepts: for a longer text the unsigned 10 - s.size()
// would wrap.
void putCoordinate(std::string& out, double v) {
    const std::string s = fixed4(v);
    out.append(10 - s.size(), ' ');
    out += s;
}

/// The R-group number of a pseudo-atom text "R1", "R12"; 0 for any other text.
int32_t rGroupOf(std::string_view text) {
    // At most three digits are taken, as many as a "M  RGP" column holds. "R12" gives 1, then 1 *
    // 10 + 2 = 12. "R0" ends as 0 and so counts as any other text.
    if (text.size() < 2 || text.size() > 4 || text[0] != 'R') return 0;
    int32_t n = 0;
    for (char c : text.substr(1)) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

/// The text as one line of a Molfile: control characters as '?', and a leading "$$$$", which
/// would end a record of an SD file, as "?$$$". An atom text is not cut: cut short it could read
/// back as another atom ("Y0+++0" is a group, "Y0+++" an ion).
std::string lineText(std::string_view text) {
    std::string line(text);
    // The cast matters where char is signed: the bytes of UTF-8 text from 0x80 up would be
    // negative there and turn into '?'.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    if (line.starts_with("$$$$")) line[0] = '?';
    return line;
}

/// The header, the counts line aside: the name as one line, the program line and an empty
/// comment line.
std::string header(std::string_view name) {
    return lineText(name.substr(0, longestName)) + "\r\n  KESTROBEL\r\n\r\n";
}

/// Everything the atom and property lines say of one atom.
struct AtomFields {
    std::string_view symbol;
    int32_t valence = 0; ///< 0 none, 15 no bonds and no hydrogens, else bonds + hydrogens
    int32_t rGroup = 0;
    bool alias = false; ///< the atom's text goes in an alias line
};

std::vector<AtomFields> atomFields(const Molecule& mol, MolfileLoss& lost) {
    std::vector<int32_t> orders(mol.atoms.size(), 0);
    std::vector<bool> aromatic(mol.atoms.size(), false);
    for (const MolBond& b : mol.bonds) {
        for (int32_t end : {b.first, b.second}) {
            // An aromatic bond has no whole order to add, so its atoms are only marked. After
            // kekulize these are the bonds it left aromatic.
            if (b.order == BondOrder::Aromatic)
                aromatic[idx(end)] = true;
            else
                orders[idx(end)] += static_cast<int32_t>(b.order);
        }
    }
    std::vector<AtomFields> fields(mol.atoms.size());
    for (size_t i = 0; i < mol.atoms.size(); ++i) {
        const MolAtom& atom = mol.atoms[i];
        AtomFields& f = fields[i];
        if (atom.kind == AtomText::Symbol && elementSymbol(atom.element).empty()) {
            ++lost.pseudoAtoms;
            f.symbol = "*";
            continue;
        }
        if (atom.kind == AtomText::Pseudo) {
            ++lost.pseudoAtoms;
            f.rGroup = rGroupOf(atom.text);
            // "R3" becomes the symbol R# with its number in a property; other texts become * and
            // keep their wording in an alias.
            f.symbol = f.rGroup > 0 ? "R#" : "*";
            f.alias = f.rGroup == 0;
            continue;
        }
        f.symbol = elementSymbol(atom.element);
        if (atom.kind == AtomText::Group) {
            ++lost.groups;
            f.alias = true;
        }
        // A negative count means that the hydrogens are not stated. With an aromatic bond the sum
        // of orders is incomplete, so no valence can be derived from it.
        if (atom.hydrogens < 0 || aromatic[i]) continue;
        // The valence is stated only where the hydrogens differ from the implied ones. If the
        // orders add up to 2, no hydrogens are stated and impliedHydrogens gives 2, the field gets
        // the total 2, provided valenceHolds accepts it; with 2 stated hydrogens it stays 0. A
        // total that is rejected or above 14 is counted as lost.
        const int32_t total = orders[i] + atom.hydrogens;
        if (!valenceHolds(atom.element, atom.charge, total) || total > largestValence)
            ++lost.hydrogens;
        else if (atom.hydrogens != impliedHydrogens(atom.element, atom.charge, orders[i]))
            f.valence = total == 0 ? zeroValence : total;
    }
    return fields;
}

// The two versions number the same bonds differently: Hash is 6 here and 3 in v3000Configuration,
// Wavy 4 here and 2 there.
int32_t v2000Stereo(BondStereo stereo) {
    switch (stereo) {
    case BondStereo::Wedge:
        return 1;
    case BondStereo::Hash:
        return 6;
    case BondStereo::Wavy:
        return 4;
    case BondStereo::None:
        break;
    }
    return 0;
}

int32_t v3000Configuration(BondStereo stereo) {
    switch (stereo) {
    case BondStereo::Wedge:
        return 1;
    case BondStereo::Wavy:
        return 2;
    case BondStereo::Hash:
        return 3;
    case BondStereo::None:
        break;
    }
    return 0;
}

// Charges need no test, as chargeRefusal has already limited them to three columns, and z is
// written as 0. A single atom that does not fit moves the whole molecule to V3000.
bool fitsV2000(const Molecule& mol) {
    if (mol.atoms.size() > v2000Limit || mol.bonds.size() > v2000Limit) return false;
    for (const MolAtom& a : mol.atoms)
        if (!fitsCoordinate(a.x) || !fitsCoordinate(a.y) || a.isotope > largestV2000Isotope)
            return false;
    return true;
}

/// The first atom whose charge no Molfile can hold, and how many such atoms there are.
std::optional<IoMessage> chargeRefusal(const Molecule& mol) {
    const auto beyond = [](const MolAtom& a) { return std::abs(a.charge) > largestCharge; };
    const auto first = std::find_if(mol.atoms.begin(), mol.atoms.end(), beyond);
    if (first == mol.atoms.end()) return std::nullopt;
    // Atoms count from 1, as in the file: the atom at index 2 is reported as 3.
    const std::string number = std::to_string(first - mol.atoms.begin() + 1);
    const std::string_view symbol = elementSymbol(first->element);
    const std::string atom = symbol.empty() ? number : number + " (" + std::string(symbol) + ")";
    const std::string charge = (first->charge > 0 ? "+" : "") + std::to_string(first->charge);
    const auto count = std::count_if(mol.atoms.begin(), mol.atoms.end(), beyond);
    IoMessage m;
    m.en = "Atom " + atom + " has the charge " + charge;
    m.ru = "Атом " + atom + " имеет заряд " + charge;
    if (count > 1) {
        m.en += " (atoms with such charges: " + std::to_string(count) + ")";
        m.ru += " (всего атомов с такими зарядами: " + std::to_string(count) + ")";
    }
    const std::string largest = std::to_string(largestCharge);
    m.en +=
        ", but an MDL Molfile holds charges from -" + largest + " to +" + largest + " only.\r\n";
    m.ru +=
        ", а файл MDL Molfile хранит заряды только от -" + largest + " до +" + largest + ".\r\n";
    return m;
}

/// "M  CHG", "M  ISO", "M  RGP": eight atom and value pairs a line.
void putPropertyLines(std::string& out, std::string_view tag,
                      const std::vector<std::pair<int32_t, int32_t>>& entries) {
    // Ten entries give two lines, with the counts 8 and 2 after the tag; an empty list writes no
    // line.
    for (size_t start = 0; start < entries.size(); start += entriesPerPropertyLine) {
        const size_t end = std::min(entries.size(), start + entriesPerPropertyLine);
        out += "M  ";
        out += tag;
        putInt(out, static_cast<int32_t>(end - start));
        for (size_t i = start; i < end; ++i) {
            out += ' ';
            putInt(out, entries[i].first);
            out += ' ';
            putInt(out, entries[i].second);
        }
        out += "\r\n";
    }
}

std::string v2000(const Molecule& mol, const std::vector<AtomFields>& fields) {
    std::string out = header(mol.name);
    // An atom line has 30 columns of coordinates, a space, 3 of symbol, 2 of mass difference and
    // eleven fields of 3, which with CR LF makes 71. A bond line is seven fields of 3 and CR LF,
    // 23.
    out.reserve(out.size() + 40 + mol.atoms.size() * 71 + mol.bonds.size() * 23);
    putInt(out, static_cast<int32_t>(mol.atoms.size()));
    putInt(out, static_cast<int32_t>(mol.bonds.size()));
    for (int i = 0; i < 8; ++i)
        putInt(out, 0);
    putInt(out, 999);
    out += " V2000\r\n";
    std::vector<std::pair<int32_t, int32_t>> charges, isotopes, rGroups;
    for (size_t i = 0; i < mol.atoms.size(); ++i) {
        const MolAtom& a = mol.atoms[i];
        const AtomFields& f = fields[i];
        const int32_t number = static_cast<int32_t>(i + 1);
        putCoordinate(out, a.x);
        putCoordinate(out, a.y);
        putCoordinate(out, 0.0);
        out += ' ';
        out += f.symbol;
        out.append(3 - f.symbol.size(), ' ');
        // Mass difference and charge stay 0 in the atom line; the "M  ISO" and "M  CHG" lines
        // below carry them.
        putInt(out, 0, 2);
        for (int k = 0; k < 4; ++k)
            putInt(out, 0);
        putInt(out, f.valence);
        for (int k = 0; k < 6; ++k)
            putInt(out, 0);
        out += "\r\n";
        if (a.charge != 0) charges.emplace_back(number, a.charge);
        if (a.isotope != 0) isotopes.emplace_back(number, a.isotope);
        if (f.rGroup != 0) rGroups.emplace_back(number, f.rGroup);
    }
    for (const MolBond& b : mol.bonds) {
        // Bonds hold indices from 0, the file counts from 1. The two atoms must keep their order,
        // because a wedge or hash starts at the first.
        putInt(out, b.first + 1);
        putInt(out, b.second + 1);
        putInt(out, static_cast<int32_t>(b.order));
        putInt(out, v2000Stereo(b.stereo));
        for (int k = 0; k < 3; ++k)
            putInt(out, 0);
        out += "\r\n";
    }
    for (size_t i = 0; i < mol.atoms.size(); ++i) {
        if (!fields[i].alias) continue;
        out += "A  ";
        putInt(out, static_cast<int32_t>(i + 1));
        out += "\r\n";
        out += lineText(mol.atoms[i].text);
        out += "\r\n";
    }
    putPropertyLines(out, "CHG", charges);
    putPropertyLines(out, "ISO", isotopes);
    putPropertyLines(out, "RGP", rGroups);
    out += "M  END\r\n";
    return out;
}

/// One logical V3000 line, continued with "-" on the next line past 80 characters.
void putV3000(std::string& out, const std::string& content) {
    constexpr std::string_view prefix = "M  V30 ";
    // 80 - 7 - 1 = 72 characters of content go before a "-". The last line has no "-" and may hold
    // 73, which is why the loop runs only past room + 1. Content of 150 characters gives lines of
    // 72, 72 and 6.
    const size_t room = longestV3000Line - prefix.size() - 1;
    size_t pos = 0;
    while (content.size() - pos > room + 1) {
        out += prefix;
        out.append(content, pos, room);
        out += "-\r\n";
        pos += room;
    }
    out += prefix;
    out.append(content, pos, std::string::npos);
    out += "\r\n";
}

std::string v3000(const Molecule& mol, const std::vector<AtomFields>& fields, MolfileLoss& lost) {
    std::string out = header(mol.name);
    // The counts in this line stay 0; the true ones are in the COUNTS line below.
    out += "  0  0  0     0  0            999 V3000\r\n";
    putV3000(out, "BEGIN CTAB");
    putV3000(out, "COUNTS " + std::to_string(mol.atoms.size()) + " " +
                      std::to_string(mol.bonds.size()) + " 0 0 0");
    putV3000(out, "BEGIN ATOM");
    for (size_t i = 0; i < mol.atoms.size(); ++i) {
        const MolAtom& a = mol.atoms[i];
        const AtomFields& f = fields[i];
        std::string line = std::to_string(i + 1) + " " + std::string(f.symbol) + " " + fixed4(a.x) +
                           " " + fixed4(a.y) + " 0 0";
        if (a.charge != 0) line += " CHG=" + std::to_string(a.charge);
        if (a.isotope != 0) line += " MASS=" + std::to_string(a.isotope);
        // VAL states a valence of zero as -1, where V2000 uses 15.
        if (f.valence != 0)
            line += " VAL=" + std::to_string(f.valence == zeroValence ? -1 : f.valence);
        // The 1 is the length of the list: R-group 12 is written as RGROUPS=(1 12).
        if (f.rGroup != 0) line += " RGROUPS=(1 " + std::to_string(f.rGroup) + ")";
        if (f.alias) ++lost.droppedTexts;
        putV3000(out, line);
    }
    putV3000(out, "END ATOM");
    putV3000(out, "BEGIN BOND");
    for (size_t i = 0; i < mol.bonds.size(); ++i) {
        const MolBond& b = mol.bonds[i];
        std::string line = std::to_string(i + 1) + " " +
                           std::to_string(static_cast<int32_t>(b.order)) + " " +
                           std::to_string(b.first + 1) + " " + std::to_string(b.second + 1);
        if (const int32_t cfg = v3000Configuration(b.stereo); cfg != 0)
            line += " CFG=" + std::to_string(cfg);
        putV3000(out, line);
    }
    putV3000(out, "END BOND");
    putV3000(out, "END CTAB");
    out += "M  END\r\n";
    return out;
}

/// The name if the header changes it, and the atom texts lineText changes.
int32_t changedTexts(const Molecule& mol, const std::vector<AtomFields>& fields, bool v3000) {
    // Comparing with the whole name makes a cut count as a change too: a name of 81 characters
    // differs from its first 80.
    int32_t changed =
        lineText(std::string_view(mol.name).substr(0, longestName)) != mol.name ? 1 : 0;
    if (v3000) return changed; // its atoms have no texts
    for (size_t i = 0; i < mol.atoms.size(); ++i)
        if (fields[i].alias && lineText(mol.atoms[i].text) != mol.atoms[i].text) ++changed;
    return changed;
}

} // namespace

// Taken by value because kekulize changes the bonds; the caller's molecule stays as it is.
MolfileText writeMolfile(Molecule mol, bool sdRecord) {
    MolfileText result;
    // On refusal the text stays empty and the losses stay zero.
    if ((result.refused = chargeRefusal(mol))) return result;
    result.lost.aromaticBonds = kekulize(mol);
    const std::vector<AtomFields> fields = atomFields(mol, result.lost);
    result.v3000 = !fitsV2000(mol);
    result.text = result.v3000 ? v3000(mol, fields, result.lost) : v2000(mol, fields);
    result.lost.changedTexts = changedTexts(mol, fields, result.v3000);
    if (sdRecord) result.text += "$$$$\r\n";
    return result;
}

} // namespace kestro
