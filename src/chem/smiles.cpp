// SPDX-License-Identifier: GPL-3.0-or-later
#include "chem/smiles.h"

#include "chem/depiction.h"
#include "chem/rdkit_bridge.h"

#include <GraphMol/Depictor/DepictUtils.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/SanitException.h>
#include <GraphMol/SmilesParse/SmilesParse.h>

#include <algorithm>
#include <cctype>

namespace kestro {

namespace {

/// Longer SMILES are not searched for where reading stopped.
constexpr size_t longestSearched = 1000;

// Returns a view into `s`, so the caller's text must outlive it. A blank text has to leave early,
// since there is no first character to start from.
std::string_view trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

/// Where each atom of a SMILES begins, in the order the parser creates them.
std::vector<size_t> atomPositions(std::string_view s) {
    // "C(Cl)[NH4+]" gives 0, 2 and 5. The index in this list is taken as RDKit's atom index when
    // an error names an atom.
    std::vector<size_t> at;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '[') {
            at.push_back(i);
            // Jumps to the closing bracket so that letters inside, such as the H of [NH4+], are
            // not taken for atoms. Without a closing bracket the scan ends.
            i = std::min(s.find(']', i), s.size());
        } else if (c == '%') {
            i += 2; // a two-digit ring closure
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '*') {
            at.push_back(i);
            // Cl and Br are one atom.
            if (i + 1 < s.size() &&
                ((c == 'C' && s[i + 1] == 'l') || (c == 'B' && s[i + 1] == 'r')))
                ++i;
        }
    }
    return at;
}

/// Whether a prefix of a SMILES could begin a valid one: it parses once its open branches are
/// closed, open ring closures aside.
bool viablePrefix(std::string_view prefix, RdkitLog& log) {
    const auto opens = std::count(prefix.begin(), prefix.end(), '(');
    const auto closes = std::count(prefix.begin(), prefix.end(), ')');
    // A branch closed before it was opened cannot be mended by later text. This also keeps the
    // subtraction below from going negative.
    if (closes > opens) return false;
    std::string text(prefix);
    // "CC(=O" is tried as "CC(=O)".
    text.append(static_cast<size_t>(opens - closes), ')');
    RDKit::SmilesParserParams params;
    // Just the syntax is asked about here; a valence that sanitizing would reject does not make a
    // prefix fail.
    params.sanitize = false;
    // The log must hold this attempt alone, or an "unclosed ring" from an earlier prefix would be
    // found below. The caller's own messages are lost, so it has to copy them first.
    log.clear();
    try {
        std::unique_ptr<RDKit::RWMol> m(RDKit::SmilesToMol(text, params));
        if (m) return true;
    } catch (const std::exception&) {
        return false;
    }
    // "C1CC" does not parse, but a later 1 could still close its ring, so it counts as viable.
    return log.text().find("unclosed ring") != std::string::npos;
}

/// The 1-based character where a SMILES that does not parse goes wrong.
int32_t syntaxErrorPosition(std::string_view s, RdkitLog& log) {
    // Zero stands for no known position. Each prefix is parsed from its beginning, so the work
    // grows much faster than the length.
    if (s.size() > longestSearched) return 0;
    size_t good = 0;
    for (size_t n = 1; n <= s.size(); ++n) {
        if (!viablePrefix(s.substr(0, n), log)) break;
        good = n;
    }
    // For "CC)C" the prefixes of 1 and 2 characters pass and the third fails, giving 3. When every
    // prefix is viable, as with the unclosed ring of "C1CC", the limit gives the last character,
    // 4.
    return static_cast<int32_t>(std::min(good + 1, s.size()));
}

// Builds both languages from the same parts. A `position` of 0 leaves the character out of the
// text but is still stored in the error.
ChemError smilesError(std::string_view smiles, std::string reason, int32_t position) {
    ChemError e;
    e.position = position;
    const std::string at = position > 0 ? std::to_string(position) : std::string();
    e.message.en = "This text is not a SMILES that can be read";
    e.message.ru = "Этот текст не является читаемой строкой SMILES";
    if (position > 0) {
        e.message.en += " (at character " + at + ")";
        e.message.ru += " (символ " + at + ")";
    }
    e.message.en += ":\r\n" + std::string(smiles) + "\r\nRDKit: " + reason + "\r\n";
    e.message.ru += ":\r\n" + std::string(smiles) + "\r\nRDKit: " + reason + "\r\n";
    return e;
}

// Directions without a drawn counterpart become None. moleculeOf asks for single bonds alone.
BondStereo stereoOf(RDKit::Bond::BondDir dir) {
    switch (dir) {
    case RDKit::Bond::BEGINWEDGE:
        return BondStereo::Wedge;
    case RDKit::Bond::BEGINDASH:
        return BondStereo::Hash;
    case RDKit::Bond::UNKNOWN:
        return BondStereo::Wavy;
    default:
        return BondStereo::None;
    }
}

/// Bonds in six-rings whose six bonds are all aromatic: they are drawn as the benzene tool's
/// ring with its circle.
std::vector<bool> aromaticSixRingBonds(const RDKit::ROMol& mol) {
    // Indexed by RDKit's bond index and needs ring information, which sanitizing provides. In
    // naphthalene both rings qualify and all 11 bonds are marked; the five-membered ring of furan
    // is left out.
    std::vector<bool> marked(mol.getNumBonds(), false);
    for (const std::vector<int>& ring : mol.getRingInfo()->bondRings()) {
        if (ring.size() != 6) continue;
        const bool aromatic = std::all_of(ring.begin(), ring.end(), [&](int b) {
            return mol.getBondWithIdx(static_cast<unsigned>(b))->getIsAromatic();
        });
        if (!aromatic) continue;
        for (int b : ring)
            marked[static_cast<size_t>(b)] = true;
    }
    return marked;
}

// Each bond type the editor has no order for adds one to `lost.otherBonds`, which later becomes a
// line in the message to the user.
BondOrder orderOf(const RDKit::Bond& bond, SmilesLoss& lost) {
    switch (bond.getBondType()) {
    case RDKit::Bond::SINGLE:
        return BondOrder::Single;
    case RDKit::Bond::DOUBLE:
        return BondOrder::Double;
    case RDKit::Bond::TRIPLE:
        return BondOrder::Triple;
    case RDKit::Bond::AROMATIC:
        return BondOrder::Aromatic;
    default:
        ++lost.otherBonds;
        return BondOrder::Single;
    }
}

/// The depicted molecule with Kekulé bonds, except where `aromatic` marks a bond.
SmilesMolecule moleculeOf(const RDKit::ROMol& depicted, const RDKit::ROMol& kekule,
                          const std::vector<bool>& aromatic, double scale) {
    // `kekule` is either `depicted` itself or a copy of it, so one bond index serves both.
    // Coordinates and wedge directions come from `depicted`, bond orders from `kekule`.
    SmilesMolecule out;
    const RDKit::Conformer& conf = depicted.getConformer();
    for (const RDKit::Atom* a : depicted.atoms()) {
        MolAtom atom;
        atom.element = a->getAtomicNum();
        atom.charge = a->getFormalCharge();
        atom.isotope = static_cast<int32_t>(a->getIsotope());
        // Counts the hydrogens that are not atoms of their own in the graph.
        atom.hydrogens = static_cast<int32_t>(a->getTotalNumHs());
        const RDGeom::Point3D& p = conf.getAtomPos(a->getIdx());
        atom.x = p.x * scale;
        atom.y = p.y * scale;
        if (atom.element == 0) {
            atom.kind = AtomText::Pseudo;
            atom.text = "*";
        }
        // Counts atoms, not electrons: a carbon with two unpaired electrons adds one.
        if (a->getNumRadicalElectrons() > 0) ++out.lost.radicals;
        out.molecule.atoms.push_back(std::move(atom));
    }
    for (const RDKit::Bond* b : depicted.bonds()) {
        MolBond bond;
        bond.first = static_cast<int32_t>(b->getBeginAtomIdx());
        bond.second = static_cast<int32_t>(b->getEndAtomIdx());
        bond.order = aromatic[b->getIdx()] ? BondOrder::Aromatic
                                           : orderOf(*kekule.getBondWithIdx(b->getIdx()), out.lost);
        if (bond.order == BondOrder::Single) bond.stereo = stereoOf(b->getBondDir());
        out.molecule.bonds.push_back(bond);
    }
    return out;
}

/// The parsed molecule drawn as the editor draws it, and whether the drawing says all of it.
SmilesMolecule drawnSmiles(RDKit::RWMol& mol, float bondLength) {
    // Has to come first: it supplies the conformer that moleculeOf reads and the wedges it copies.
    depict(mol);
    bool anyAromatic = false;
    for (const RDKit::Bond* b : mol.bonds())
        anyAromatic = anyAromatic || b->getIsAromatic();
    std::unique_ptr<RDKit::RWMol> kekulized;
    if (anyAromatic) {
        // Works on a copy because Kekulize with `true` clears the aromatic flags, which
        // aromaticSixRingBonds and the canonical SMILES still need from `mol`.
        kekulized = std::make_unique<RDKit::RWMol>(mol);
        RDKit::MolOps::Kekulize(*kekulized, true);
    }
    const RDKit::ROMol& kekule = kekulized ? *kekulized : mol;
    // RDKit's own bond length cancels out: a bond BOND_LEN long in the depiction becomes
    // bondLength / documentUnitsPerMolfileUnit.
    const double scale = bondLength / documentUnitsPerMolfileUnit / RDDepict::BOND_LEN;
    const std::string canonical = canonicalSmiles(mol);

    const std::vector<bool> none(mol.getNumBonds(), false);
    const std::vector<bool> rings = aromaticSixRingBonds(mol);
    const bool anyRing = std::find(rings.begin(), rings.end(), true) != rings.end();
    SmilesMolecule read;
    bool same = false;
    // Ring circles are tried first, then plain Kekulé bonds. The first drawing that reads back as
    // the same canonical SMILES is kept; if neither does, the last one tried stays and is marked
    // unexpressed. Without an aromatic six-ring both tries would be equal, so the second is
    // skipped.
    for (const std::vector<bool>* aromatic : {&rings, &none}) {
        if (aromatic == &none && !anyRing) break;
        read = moleculeOf(mol, kekule, *aromatic, scale);
        // When the drawing cannot be written, smilesOf returns an empty string, which does not
        // match the canonical text of a molecule with atoms.
        same = smilesOf(read.molecule).smiles == canonical;
        if (same) break;
    }
    read.lost.unexpressed = !same;
    read.canonical = canonical;
    return read;
}

} // namespace

SmilesRead readSmiles(std::string_view smiles, float bondLength) {
    // Positions in errors count from the first character left after trimming, the same text the
    // message shows.
    smiles = trimmed(smiles);
    SmilesRead result;
    std::unique_ptr<RDKit::RWMol> mol;
    {
        // The capture is finished with inside this block. Drawing further down goes through
        // smilesOf, which starts a capture on the same thread and empties the shared buffer.
        RdkitLog log;
        std::string reason;
        int32_t position = 0;
        try {
            RDKit::SmilesParserParams unsanitized;
            unsanitized.sanitize = false;
            const std::unique_ptr<RDKit::RWMol> parsed(
                RDKit::SmilesToMol(std::string(smiles), unsanitized));
            // The check runs on the unsanitized parse, before the costly step. If it refuses,
            // `mol` stays null and `reason` is set, so the search for a syntax error is skipped
            // too.
            if (parsed) reason = aromaticDummiesRefused(*parsed);
            if (parsed && reason.empty()) mol.reset(RDKit::SmilesToMol(std::string(smiles)));
            if (!mol && reason.empty()) {
                // The log must be copied before the search, which clears it for each prefix.
                reason = log.text();
                position = syntaxErrorPosition(smiles, log);
            }
        } catch (const RDKit::AtomSanitizeException& e) {
            reason = e.what();
            // RDKit names the atom by index, and the text position is looked up from it. In
            // "CC(C)(C)(C)C" the second carbon has five bonds: index 1 begins at offset 1, so
            // character 2 is reported.
            const std::vector<size_t> at = atomPositions(smiles);
            if (e.getAtomIdx() < at.size()) position = static_cast<int32_t>(at[e.getAtomIdx()] + 1);
        } catch (const RDKit::KekulizeException& e) {
            // Several atoms may be at fault here; the first one listed gives the position.
            reason = e.what();
            const std::vector<size_t> at = atomPositions(smiles);
            if (!e.getAtomIndices().empty() && e.getAtomIndices().front() < at.size())
                position = static_cast<int32_t>(at[e.getAtomIndices().front()] + 1);
        } catch (const std::exception& e) {
            reason = e.what();
        }
        // Empty text can parse into a molecule without atoms, so it is given its own reason here.
        if (smiles.empty()) reason = "empty SMILES";
        if (!mol || smiles.empty() || mol->getNumAtoms() == 0) {
            // Only the last line of RDKit's own report, which repeats the input.
            const size_t cut = reason.find('\n');
            if (cut != std::string::npos) reason.resize(cut);
            result.error = smilesError(smiles, reason.empty() ? "no atoms" : reason, position);
            return result;
        }
    }

    // The text itself was read by now, so a failure while drawing is reported without a position.
    try {
        result.read = drawnSmiles(*mol, bondLength);
    } catch (const std::exception& e) {
        result.error = smilesError(smiles, e.what(), 0);
    }
    return result;
}

// A molecule without atoms gives neither SMILES nor error, so callers that need one of the two
// must check for it beforehand.
SmilesWritten smilesOf(const Molecule& mol) {
    SmilesWritten out;
    if (mol.atoms.empty()) return out;
    std::string why;
    const std::unique_ptr<RDKit::RWMol> m = rdkitMolecule(mol, why);
    if (!m) {
        ChemError e;
        e.message.en = "The drawing cannot be written as SMILES.\r\nRDKit: " + why + "\r\n";
        e.message.ru = "Рисунок нельзя записать как SMILES.\r\nRDKit: " + why + "\r\n";
        out.error = std::move(e);
        return out;
    }
    out.smiles = canonicalSmiles(*m);
    return out;
}

// "CCO ethanol\r\n" gives the SMILES "CCO" and the name "ethanol"; trimming removes the carriage
// return. Blank lines and lines starting with # are skipped.
std::vector<SmilesLine> smilesLines(std::string_view text) {
    std::vector<SmilesLine> lines;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = trimmed(text.substr(0, end));
        // The last line may lack a line break, and then end + 1 would lie past the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line.front() == '#') continue;
        // Without a blank the whole line is the SMILES and the name is empty.
        const size_t blank = std::min(line.find_first_of(" \t"), line.size());
        lines.push_back(
            {std::string(line.substr(0, blank)), std::string(trimmed(line.substr(blank)))});
    }
    return lines;
}

// Looks at characters alone and parses nothing, so a single word such as "ethanol" passes. A line
// with a second word, as in "CCO ethanol", makes the answer false.
bool looksLikeSmiles(std::string_view text) {
    constexpr std::string_view symbols = "[]()=#$:/\\@+-.%*~";
    const auto smilesChar = [&](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || symbols.find(c) != symbols.npos;
    };
    const std::vector<SmilesLine> lines = smilesLines(text);
    // The test for no lines is needed because all_of holds for an empty list.
    return !lines.empty() && std::all_of(lines.begin(), lines.end(), [&](const SmilesLine& l) {
        return l.name.empty() && std::all_of(l.smiles.begin(), l.smiles.end(), smilesChar);
    });
}

// Adds up the losses of all molecules read together. Radicals count atoms and other bonds count
// bonds, while the last figure counts whole molecules.
std::optional<IoMessage> smilesLossMessage(const std::vector<SmilesLoss>& lost) {
    int32_t radicals = 0, otherBonds = 0, unexpressed = 0;
    for (const SmilesLoss& l : lost) {
        radicals += l.radicals;
        otherBonds += l.otherBonds;
        unexpressed += l.unexpressed ? 1 : 0;
    }
    if (radicals == 0 && otherBonds == 0 && unexpressed == 0) return std::nullopt;
    IoMessage m;
    m.severity = Severity::Information;
    m.en = "The SMILES was read, but the drawing does not show all of it:\r\n";
    m.ru = "SMILES прочитан, но рисунок показывает его не полностью:\r\n";
    // Kinds of loss that did not occur get no line.
    const auto line = [&](int32_t count, std::string_view en, std::string_view ru) {
        if (count == 0) return;
        m.en += std::string(en) + ": " + std::to_string(count) + "\r\n";
        m.ru += std::string(ru) + ": " + std::to_string(count) + "\r\n";
    };
    line(radicals, "radicals, drawn with their hydrogens only",
         "радикалы, показанные только с их атомами водорода");
    line(otherBonds, "dative, quadruple and other bonds, drawn as single bonds",
         "донорно-акцепторные, четверные и другие связи, показанные как одинарные");
    line(unexpressed, "molecules whose drawing reads back as a different SMILES",
         "молекулы, рисунок которых читается как другой SMILES");
    return m;
}

} // namespace kestro
