// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/molfile_parse.h"

#include "core/common/numbers.h"
#include "core/formats/line_reader.h"

#include <algorithm>
#include <istream>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace kestro {

namespace {

// Parses the text of an MDL Molfile or SD file into molecules, with counts of what was changed or
// dropped. parseMolfile loops over the records: readRecord takes the header lines and hands the
// rest to the V2000 or V3000 reader, and both gather FileAtom entries and bonds that `finish`
// turns into a Molecule. These steps share one NumberedLines, so each goes on where the one before
// stopped, and a record's `ended` flag tells the loop whether its "$$$$" line is already consumed.
// A bad record is counted and skipped, and reading goes on with the next.
size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

constexpr size_t longestName = 81;
constexpr int32_t zeroValence = 15;
constexpr int32_t deuterium = 2, tritium = 3;
constexpr std::string_view recordEnd = "$$$$";

/// Lines of any length with their numbers, as views into the text.
class NumberedLines {
  public:
    explicit NumberedLines(std::string_view text)
        : lines_(text, std::numeric_limits<size_t>::max()) {}

    bool next(std::string_view& line) {
        if (!lines_.next(line)) {
            line = {};
            return false;
        }
        // The number moves on just when a line was read, so at the end of the text it still names
        // the last line, which is what a cut-short message reports.
        ++number_;
        return true;
    }
    int32_t number() const { return number_; }

  private:
    BufferLineReader lines_;
    int32_t number_ = 0;
};

bool hasDigit(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

/// Molfile coordinates beyond this are held at it, so that every drawn value stays finite.
constexpr double largestCoordinate = 1e6;

/// A coordinate, or nothing when the text holds no number.
std::optional<double> coordinate(std::string_view text) {
    const double value = parseFloat(text);
    // Only a 0 may come from text without a digit.
    if (value == 0 && !hasDigit(text)) return std::nullopt;
    return std::clamp(value, -largestCoordinate, largestCoordinate);
}

/// An atom as the file states it, before the property lines and bonds are known.
struct FileAtom {
    MolAtom atom;
    int32_t valence = 0;     ///< 0 unstated, 15 none, else bonds and hydrogens together
    int32_t blockCharge = 0; ///< from the atom block, unless property lines give charges
    int32_t massDifference = 0;
    bool blockRadical = false;
};

void setSymbol(FileAtom& f, std::string_view symbol, MolfileNotes& notes) {
    MolAtom& a = f.atom;
    if (symbol == "D" || symbol == "T") {
        a.element = hydrogen;
        a.isotope = symbol == "D" ? deuterium : tritium;
        return;
    }
    a.element = atomicNumberOf(symbol);
    if (a.element != 0) return;
    // A symbol atomicNumberOf does not know is kept as a pseudo-atom with its own text. "R#" is
    // cut to "R" until a group number makes it, say, "R1", and an empty field shows as "*".
    a.kind = AtomText::Pseudo;
    if (symbol == "R#")
        a.text = "R";
    else
        a.text = symbol.empty() ? "*" : std::string(symbol);
    if (symbol == "A" || symbol == "Q" || symbol == "L" || symbol == "LP") ++notes.queries;
}

/// Hydrogens of atoms with a stated valence, once their bonds are known.
void applyValences(std::vector<FileAtom>& atoms, const std::vector<MolBond>& bonds) {
    // Bonds are summed in halves so that an aromatic bond can count as one and a half. With a
    // stated valence of 4, two aromatic bonds give 6 halves, or 3 bonds, and leave 1 hydrogen;
    // more bonds than the valence give 0.
    std::vector<int32_t> halves(atoms.size(), 0);
    for (const MolBond& b : bonds) {
        const int32_t h = b.order == BondOrder::Aromatic ? 3 : 2 * static_cast<int32_t>(b.order);
        halves[idx(b.first)] += h;
        halves[idx(b.second)] += h;
    }
    for (size_t i = 0; i < atoms.size(); ++i) {
        FileAtom& f = atoms[i];
        if (f.valence == 0 || f.atom.kind == AtomText::Pseudo) continue;
        f.atom.hydrogens = f.valence == zeroValence ? 0 : std::max(0, f.valence - halves[i] / 2);
    }
}

/// Bond orders the editor draws; query and other kinds are read as single.
BondOrder orderOf(int32_t type, MolfileNotes& notes) {
    // The cast relies on the BondOrder values 1 to 4 matching the file's bond types. Type 5, for
    // example, becomes a single bond and adds 1 to the queries.
    if (type >= 1 && type <= 4) return static_cast<BondOrder>(type);
    ++notes.queries;
    return BondOrder::Single;
}

struct Fault {
    MolfileFault kind = MolfileFault::None;
    int32_t line = 0;
};

// Without a molecule, `fault` tells why. The `ended` flag matters to parseMolfile: were it false
// after the end line was read, the loop would skip on to the next "$$$$" and lose the following
// record.
struct Record {
    std::optional<Molecule> molecule;
    Fault fault;
    bool ended = false; ///< its "$$$$" line was read
};

/// Adds a bond unless the pair is already joined.
void addFileBond(std::vector<MolBond>& bonds, std::set<std::pair<int32_t, int32_t>>& pairs,
                 MolBond bond, MolfileNotes& notes) {
    // Ordering the two ends makes 2-5 and 5-2 the same pair, so the bond read first stays, with
    // its order and stereo. The pair holds references into the parameter `bond`, which lives to
    // the end of the function.
    const auto pair = std::minmax(bond.first, bond.second);
    if (!pairs.insert(pair).second) {
        ++notes.repeatedBonds;
        return;
    }
    bonds.push_back(bond);
}

Molecule finish(std::vector<FileAtom>& atoms, std::vector<MolBond>& bonds, std::string name) {
    applyValences(atoms, bonds);
    Molecule mol;
    mol.name = std::move(name);
    mol.atoms.reserve(atoms.size());
    for (FileAtom& f : atoms)
        mol.atoms.push_back(std::move(f.atom));
    mol.bonds = std::move(bonds);
    return mol;
}

// ---------------------------------------------------------------------------------------------
// V2000

/// The tokens of a property line after its tag.
std::vector<int32_t> propertyNumbers(std::string_view line) {
    std::vector<int32_t> numbers;
    size_t pos = 6;
    while (pos < line.size()) {
        const size_t start = line.find_first_not_of(' ', pos);
        if (start == std::string_view::npos) break;
        const size_t end = std::min(line.find(' ', start), line.size());
        numbers.push_back(parseInt(line.substr(start, end - start)));
        pos = end;
    }
    return numbers;
}

/// Calls `set` for each atom and value pair of an "M  XXX" line that names an atom.
template <class Set>
void forEachEntry(std::string_view line, std::vector<FileAtom>& atoms, Set set) {
    const std::vector<int32_t> n = propertyNumbers(line);
    if (n.empty()) return;
    // The number of pairs is the smaller of what the line announces and what it holds. The five
    // numbers 2, 1, 1, 3, -1 hold two pairs; with the last one missing, one complete pair is used.
    // A negative count gives none.
    const size_t pairs = std::min(idx(std::max(n[0], 0)), (n.size() - 1) / 2);
    for (size_t i = 0; i < pairs; ++i) {
        const int32_t atom = n[1 + 2 * i], value = n[2 + 2 * i];
        if (atom >= 1 && static_cast<size_t>(atom) <= atoms.size())
            set(atoms[idx(atom - 1)], value);
    }
}

int32_t blockCharge(int32_t code) {
    // Codes 1 to 3 mean +3 to +1 and 5 to 7 mean -1 to -3, as 4 minus the code. Code 4 is no
    // charge but a radical, which readAtom records separately.
    return code >= 1 && code <= 7 && code != 4 ? 4 - code : 0;
}

// Reads one record by fixed columns: the announced atoms, then the bonds, then the property lines,
// and last the hydrogens in `finish`. `line_` holds the line being worked on, and the helpers read
// it from there.
class V2000Reader {
  public:
    V2000Reader(NumberedLines& lines, MolfileNotes& notes) : lines_(lines), notes_(notes) {}

    Record read(std::string_view counts, std::string name) {
        const int32_t atomCount = std::max(0, intAt(counts, 1, 3));
        const int32_t bondCount = std::max(0, intAt(counts, 4, 6));
        std::vector<FileAtom> atoms(idx(atomCount));
        std::vector<MolBond> bonds;
        for (size_t i = 0; i < atoms.size(); ++i) {
            if (!lines_.next(line_)) return cutShort(atoms, i, bonds, bondCount, name);
            if (!readAtom(atoms[i])) return fault(MolfileFault::BadAtomLine);
        }
        // Which pairs are bonded, one flag per pair: the counts line numbers at most 999 atoms.
        std::vector<bool> bonded(idx(atomCount) * idx(atomCount));
        for (int32_t k = 0; k < bondCount; ++k) {
            if (!lines_.next(line_))
                return cutShort(atoms, atoms.size(), bonds, bondCount - k, name);
            const int32_t first = intAt(line_, 1, 3), second = intAt(line_, 4, 6);
            if (first < 1 || first > atomCount || second < 1 || second > atomCount ||
                first == second)
                return fault(MolfileFault::BadBondLine);
            // The order must be known before readStereo runs, because the stereo number is read
            // differently for a single and a double bond.
            MolBond bond{first - 1, second - 1, orderOf(intAt(line_, 7, 9), notes_),
                         BondStereo::None};
            readStereo(bond, intAt(line_, 10, 12));
            const auto [low, high] = std::minmax(bond.first, bond.second);
            // With 4 atoms, the bonds 3-1 and 1-3 both give low 0 and high 2, so flag 2, and the
            // second of them is counted as repeated.
            const size_t pair = idx(low) * idx(atomCount) + idx(high);
            if (bonded[pair]) {
                ++notes_.repeatedBonds;
                continue;
            }
            bonded[pair] = true;
            bonds.push_back(bond);
        }
        Record record;
        record.ended = readProperties(atoms);
        record.molecule = finish(atoms, bonds, std::move(name));
        return record;
    }

  private:
    Record fault(MolfileFault kind) {
        Record r;
        r.fault = {kind, lines_.number()};
        return r;
    }

    /// The record as far as the file holds it, with the rest counted as missing; a fault when
    /// it holds no atom.
    Record cutShort(std::vector<FileAtom>& atoms, size_t read, std::vector<MolBond>& bonds,
                    int32_t missingBonds, std::string& name) {
        if (read == 0) return fault(MolfileFault::CutShort);
        // If 10 atoms and 9 bonds are announced and the text ends after 6 atoms, 4 atoms and 9
        // bonds are counted missing, and the resize drops the 4 entries that were not filled.
        notes_.missingAtoms += static_cast<int32_t>(atoms.size() - read);
        notes_.missingBonds += missingBonds;
        atoms.resize(read);
        finishAtoms(atoms, false);
        Record r;
        r.molecule = finish(atoms, bonds, std::move(name));
        return r;
    }

    bool readAtom(FileAtom& f) {
        const std::optional<double> x = coordinate(columns(line_, 1, 10));
        const std::optional<double> y = coordinate(columns(line_, 11, 20));
        if (!x || !y) return false;
        f.atom.x = *x;
        f.atom.y = *y;
        if (parseFloat(columns(line_, 21, 30)) != 0) ++notes_.flattened;
        setSymbol(f, trimmed(columns(line_, 32, 34)), notes_);
        f.massDifference = intAt(line_, 35, 36);
        const int32_t code = intAt(line_, 37, 39);
        f.blockCharge = blockCharge(code);
        f.blockRadical = code == 4;
        f.valence = std::clamp(intAt(line_, 49, 51), 0, zeroValence);
        return true;
    }

    void readStereo(MolBond& bond, int32_t stereo) {
        if (bond.order == BondOrder::Single) {
            bond.stereo = stereo == 1   ? BondStereo::Wedge
                          : stereo == 6 ? BondStereo::Hash
                          : stereo == 4 ? BondStereo::Wavy
                                        : BondStereo::None;
        } else if (bond.order == BondOrder::Double && stereo == 3) {
            ++notes_.unknownDoubles;
        }
    }

    /// Property lines up to "M  END"; true when the record's "$$$$" came first.
    bool readProperties(std::vector<FileAtom>& atoms) {
        bool charges = false, isotopes = false;
        // The first M CHG or M RAD line takes over from the atom block for the whole record. If
        // the block charges atom 1 and the property line names atom 3 alone, atom 1 loses its
        // charge; without this step finishAtoms would put the block value back.
        const auto chargeLines = [&] {
            if (charges) return;
            charges = true;
            for (FileAtom& f : atoms)
                f.blockCharge = 0, f.blockRadical = false;
        };
        while (lines_.next(line_)) {
            const std::string_view l = line_;
            if (l.starts_with(recordEnd)) return finishAtoms(atoms, isotopes), true;
            if (l.starts_with("M  END")) break;
            if (l.starts_with("M  CHG")) {
                chargeLines();
                forEachEntry(l, atoms, [](FileAtom& f, int32_t v) { f.atom.charge = v; });
            } else if (l.starts_with("M  RAD")) {
                chargeLines();
                forEachEntry(l, atoms, [&](FileAtom&, int32_t v) {
                    if (v != 0) ++notes_.radicals;
                });
            } else if (l.starts_with("M  ISO")) {
                // One such line switches off the mass differences of the whole atom block, for
                // atoms it does not name as well.
                isotopes = true;
                forEachEntry(l, atoms, [](FileAtom& f, int32_t v) { f.atom.isotope = v; });
            } else if (l.starts_with("M  RGP")) {
                forEachEntry(l, atoms, [](FileAtom& f, int32_t v) {
                    if (f.atom.kind == AtomText::Pseudo && v > 0)
                        f.atom.text = "R" + std::to_string(v);
                });
            } else if (l.starts_with("M  ALS")) {
                ++notes_.queries;
            } else if (l.starts_with("A  ")) {
                const int32_t a = intAt(l, 4, 6);
                // The alias text is on the next line, which has to be consumed even when the atom
                // number is out of range, or it would be taken for a property line.
                if (!lines_.next(line_)) break;
                if (a >= 1 && static_cast<size_t>(a) <= atoms.size()) alias(atoms[idx(a - 1)]);
            } else if (l.starts_with("G  ")) {
                if (!lines_.next(line_)) break;
            } else if (l.starts_with("S  SKP")) {
                for (int32_t n = intAt(l, 7, 9); n > 0 && lines_.next(line_); --n) {
                }
            }
        }
        finishAtoms(atoms, isotopes);
        return false;
    }

    void alias(FileAtom& f) {
        const std::string_view text = trimmed(line_);
        if (text.empty()) return;
        // The element stays set beneath the new text. An element atom becomes a group, while a
        // pseudo-atom stays one with other text; a blank alias changes nothing.
        f.atom.text = text;
        if (f.atom.kind == AtomText::Symbol) f.atom.kind = AtomText::Group;
    }

    /// Charges and masses of the atom block count unless property lines gave them.
    void finishAtoms(std::vector<FileAtom>& atoms, bool isotopeLines) {
        for (FileAtom& f : atoms) {
            // A block charge of 0 is not copied, so charges from property lines survive. The mass
            // field is a difference: +1 on an atom whose common isotope is 12 gives 13. Atoms
            // without an element have no such base and are left alone.
            if (f.blockCharge != 0) f.atom.charge = f.blockCharge;
            if (f.blockRadical) ++notes_.radicals;
            if (!isotopeLines && f.massDifference != 0 && f.atom.element != 0)
                f.atom.isotope = commonIsotope(f.atom.element) + f.massDifference;
        }
    }

    NumberedLines& lines_;
    MolfileNotes& notes_;
    std::string_view line_;
};

// ---------------------------------------------------------------------------------------------
// V3000

/// Words of a V3000 line; quoted text and parenthesised lists stay one word.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ')
            ++i;
        if (i >= s.size()) break;
        const size_t start = i;
        // Spaces split words just at depth 0 and outside quotes, so RGROUPS=(1 2) stays whole. A
        // parenthesis inside quotes does not count, and a stray closing one cannot push the depth
        // below 0.
        int32_t depth = 0;
        bool quoted = false;
        for (; i < s.size(); ++i) {
            const char c = s[i];
            if (c == '"') quoted = !quoted;
            if (quoted) continue;
            if (c == '(') ++depth;
            if (c == ')' && depth > 0) --depth;
            if (c == ' ' && depth == 0) break;
        }
        out.push_back(s.substr(start, i - start));
    }
    return out;
}

/// The value of "KEY=value" when the word starts with the key and its equals sign.
std::optional<std::string_view> valueOf(std::string_view word, std::string_view key) {
    if (word.size() <= key.size() || !word.starts_with(key) || word[key.size()] != '=')
        return std::nullopt;
    return word.substr(key.size() + 1);
}

class V3000Reader {
  public:
    V3000Reader(NumberedLines& lines, MolfileNotes& notes) : lines_(lines), notes_(notes) {}

    Record read(std::string name) {
        enum class Block { None, Atoms, Bonds, Skipped };
        Block block = Block::None;
        // -1 means no COUNTS line was seen, and the totals are then not checked. Bond lines are
        // counted apart from `bonds` because a repeated bond is dropped from the list but still
        // counts towards the announced total.
        int32_t skippedDepth = 0, expectedAtoms = -1, expectedBonds = -1, bondLines = 0;
        bool table = false, tableEnded = false, atomsSeen = false;
        std::vector<FileAtom> atoms;
        std::vector<MolBond> bonds;
        std::set<std::pair<int32_t, int32_t>> pairs;
        // Atom numbers may have gaps or come in any order, so this maps them to positions: an atom
        // numbered 10 on the first atom line is 0 in `atoms`.
        std::unordered_map<int32_t, int32_t> index;
        Record record;
        std::string content;
        while (next(content, record.ended)) {
            // The words are views into `content`, which the next call of `next` rewrites, so
            // nothing may keep them past this pass.
            const std::vector<std::string_view> w = words(content);
            if (w.empty()) continue;
            // This comes before the tests below so that ATOM or BOND blocks nested in a skipped
            // block are not taken for the molecule's own. The depth makes sure the block ends at
            // its own END and not at an inner one.
            if (block == Block::Skipped) {
                if (w[0] == "BEGIN") ++skippedDepth;
                if (w[0] == "END" && --skippedDepth == 0) block = Block::None;
                continue;
            }
            if (w[0] == "BEGIN" && w.size() > 1) {
                if (w[1] == "CTAB" && !table) {
                    table = true;
                } else if (w[1] == "ATOM" && table) {
                    block = Block::Atoms;
                    atomsSeen = true;
                } else if (w[1] == "BOND" && table) {
                    block = Block::Bonds;
                } else {
                    block = Block::Skipped;
                    skippedDepth = 1;
                }
                continue;
            }
            if (w[0] == "END") {
                if (w.size() > 1 && w[1] == "CTAB") tableEnded = true;
                block = Block::None;
                continue;
            }
            if (w[0] == "COUNTS" && w.size() >= 3) {
                expectedAtoms = parseInt(w[1]);
                expectedBonds = parseInt(w[2]);
                continue;
            }
            if (block == Block::Atoms) {
                FileAtom f;
                // The length is tested first because words 0 to 4 are used. A number that occurs
                // twice is a fault, since bonds to it would be ambiguous.
                if (w.size() < 5 || index.contains(parseInt(w[0])) || !readAtom(w, f))
                    return fault(record);
                index.emplace(parseInt(w[0]), static_cast<int32_t>(atoms.size()));
                atoms.push_back(std::move(f));
            } else if (block == Block::Bonds) {
                if (w.size() < 4) return fault(record);
                ++bondLines;
                // Bond ends are looked up among the atoms read so far, so a BOND block ahead of
                // its atoms is a fault, as is a bond from an atom to itself.
                const auto first = index.find(parseInt(w[2])), second = index.find(parseInt(w[3]));
                if (first == index.end() || second == index.end() ||
                    first->second == second->second)
                    return fault(record);
                MolBond bond{first->second, second->second, orderOf(parseInt(w[1]), notes_),
                             BondStereo::None};
                for (size_t i = 4; i < w.size(); ++i)
                    if (const auto cfg = valueOf(w[i], "CFG"))
                        readConfiguration(bond, parseInt(*cfg));
                addFileBond(bonds, pairs, bond, notes_);
            }
        }
        // The table is taken whole or not at all: COUNTS 6 6 with 5 atom lines read is a fault.
        // V2000, by contrast, keeps the part it has when the text runs out.
        if (!tableEnded || !atomsSeen ||
            (expectedAtoms >= 0 && expectedAtoms != static_cast<int32_t>(atoms.size())) ||
            (expectedBonds >= 0 && expectedBonds != bondLines))
            return fault(record);
        record.molecule = finish(atoms, bonds, std::move(name));
        return record;
    }

  private:
    Record fault(const Record& record) {
        Record r;
        r.fault = {MolfileFault::BadV3000Table, lines_.number()};
        // Carried over so that an end line already read is not searched for again, which would
        // swallow the next record.
        r.ended = record.ended;
        return r;
    }

    /// The next "M  V30" line with its continuations, up to "M  END"; other lines are passed
    /// over. `ended` is set at a "$$$$" line.
    bool next(std::string& content, bool& ended) {
        content.clear();
        while (lines_.next(line_)) {
            const std::string_view l = line_;
            if (l.starts_with(recordEnd)) {
                ended = true;
                return false;
            }
            if (l.starts_with("M  END")) return false;
            if (!l.starts_with("M  V30 ")) continue;
            content += l.substr(7);
            // A line that ends in "-" goes on in the next one: the hyphen is removed and the loop
            // appends the next V30 text directly. Text that runs out in mid-continuation still
            // yields what was gathered.
            if (content.empty() || content.back() != '-') return true;
            content.pop_back();
        }
        return !content.empty();
    }

    bool readAtom(const std::vector<std::string_view>& w, FileAtom& f) {
        const std::optional<double> x = coordinate(w[2]), y = coordinate(w[3]);
        if (!x || !y) return false;
        f.atom.x = *x;
        f.atom.y = *y;
        if (const std::optional<double> z = coordinate(w[4]); z && *z != 0) ++notes_.flattened;
        std::string_view type = w[1];
        if (type.size() >= 2 && type.front() == '"' && type.back() == '"') {
            f.atom.element = 0;
            f.atom.kind = AtomText::Pseudo;
            f.atom.text = type.substr(1, type.size() - 2);
            if (f.atom.text.empty()) f.atom.text = "*";
        } else if (type.starts_with('[') || type.starts_with("NOT")) {
            setSymbol(f, "L", notes_);
        } else {
            setSymbol(f, type, notes_);
        }
        for (size_t i = 5; i < w.size(); ++i) {
            if (const auto v = valueOf(w[i], "CHG")) f.atom.charge = parseInt(*v);
            if (const auto v = valueOf(w[i], "MASS")) f.atom.isotope = std::max(0, parseInt(*v));
            if (const auto v = valueOf(w[i], "RAD"); v && parseInt(*v) != 0) ++notes_.radicals;
            if (const auto v = valueOf(w[i], "VAL")) {
                const int32_t val = parseInt(*v);
                // Other values stop at 14, because 15 in `valence` means none and a stated 15
                // would otherwise erase the hydrogens.
                f.valence = val == -1 ? zeroValence : std::clamp(val, 0, zeroValence - 1);
            }
            const auto groups = valueOf(w[i], "RGROUPS");
            if (groups && groups->size() >= 2 && f.atom.kind == AtomText::Pseudo) {
                // "(1 n)": one group, numbered n.
                const std::vector<std::string_view> list =
                    words(groups->substr(1, groups->size() - 2));
                if (list.size() >= 2 && parseInt(list[1]) > 0)
                    f.atom.text = "R" + std::to_string(parseInt(list[1]));
            }
        }
        return true;
    }

    void readConfiguration(MolBond& bond, int32_t cfg) {
        if (bond.order == BondOrder::Single) {
            bond.stereo = cfg == 1   ? BondStereo::Wedge
                          : cfg == 3 ? BondStereo::Hash
                          : cfg == 2 ? BondStereo::Wavy
                                     : BondStereo::None;
        } else if (bond.order == BondOrder::Double && cfg == 2) {
            ++notes_.unknownDoubles;
        }
    }

    NumberedLines& lines_;
    MolfileNotes& notes_;
    std::string_view line_;
};

// ---------------------------------------------------------------------------------------------

/// One record from its name line on; nothing read means the text has no more records.
std::optional<Record> readRecord(NumberedLines& lines, MolfileNotes& notes) {
    std::string_view name, line;
    if (!lines.next(name)) return std::nullopt;
    if (name.starts_with(recordEnd)) {
        Record empty;
        empty.fault = {MolfileFault::NoCountsLine, lines.number()};
        empty.ended = true;
        return empty;
    }
    Record r;
    // Three more lines follow the name, and the loop leaves the last of them, the counts line, in
    // `line`. An end line among them closes the record early, and it must be noted or the next
    // record would be skipped.
    for (int i = 0; i < 3; ++i) {
        const bool more = lines.next(line);
        if (more && line.starts_with(recordEnd)) r.ended = true;
        if (!more || r.ended) {
            // A name line and blank lines at the end are no record at all.
            if (!more && trimmed(name).empty() && trimmed(line).empty()) return std::nullopt;
            r.fault = {MolfileFault::NoCountsLine, lines.number()};
            return r;
        }
    }
    if (!hasDigit(columns(line, 1, 3)) && line.find("V3000") == std::string_view::npos) {
        r.fault = {MolfileFault::NoCountsLine, lines.number()};
        return r;
    }
    name = name.substr(0, longestName);
    // Tested before V2000 is assumed, because a V3000 counts line may have digits in its leading
    // columns too.
    if (line.find("V3000") != std::string_view::npos) {
        return V3000Reader(lines, notes).read(std::string(name));
    }
    return V2000Reader(lines, notes).read(line, std::string(name));
}

/// Passes over the rest of a record: its data items up to the "$$$$" line.
bool skipToRecordEnd(NumberedLines& lines) {
    std::string_view line;
    while (lines.next(line))
        if (line.starts_with(recordEnd)) return true;
    return false;
}

} // namespace

MolfileParse parseMolfile(std::istream& in) {
    // The string lives until parsing is done; names and atom texts are copied into the result, so
    // no view into it gets out.
    std::string text;
    readAll(in, text);
    return parseMolfile(text);
}

MolfileParse parseMolfile(std::string_view text) {
    MolfileParse out;
    NumberedLines lines(text);
    Fault first;
    for (;;) {
        std::optional<Record> r = readRecord(lines, out.notes);
        if (!r) break;
        if (r->molecule) {
            out.records.push_back(std::move(*r->molecule));
        } else {
            if (first.kind == MolfileFault::None) first = r->fault;
            ++out.notes.unreadRecords;
        }
        if (!r->ended && !skipToRecordEnd(lines)) break;
    }
    if (out.records.empty()) {
        out.fault = first.kind == MolfileFault::None ? MolfileFault::NoCountsLine : first.kind;
        out.faultLine = first.line;
        out.notes.unreadRecords = 0;
    }
    return out;
}

} // namespace kestro
