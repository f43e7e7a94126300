// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/molfile.h"

#include "core/app/settings.h"
#include "core/common/texts.h"
#include "core/render/recording_surface.h"
#include "support/fixtures.h"
#include "support/store_invariants.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace kestro {
namespace {

using test::ScratchDir;

// Returns the zero-based index in the store. Atom numbers in a Molfile start at 1, so atom 0 here
// is atom 1 in the expected lines.
int32_t addAtom(Document& d, int32_t type, float x, float y) {
    const int32_t index = appendAtom(d);
    Atom& a = d.atoms[size_t(index)];
    a.type = type;
    a.x = x;
    a.y = y;
    return index;
}

// The link runs both ways, from the label to its atom and from the atom to its label, and both
// ends have to be set.
void label(Document& d, int32_t atom, const std::string& text) {
    const int32_t index = appendLabel(d);
    Label& l = d.labels[size_t(index)];
    l.text = text;
    l.atom = atom;
    d.atoms[size_t(atom)].label = index;
}

/// The lines of a text, without their CR LF ends.
std::vector<std::string> linesOf(const std::string& text) {
    // Only a CR at the end of a line is dropped; one inside a line stays and would show in a
    // comparison. The line end that closes the text yields no empty last line, so lines.back() is
    // the last real line.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Compares whole lines, so "Ph" is found only as a line of its own, not as part of a longer one.
bool hasLine(const std::string& text, const std::string& line) {
    for (const std::string& l : linesOf(text))
        if (l == line) return true;
    return false;
}

// Bundles a document with the settings and surface that reading needs. The ok flag is filled by
// load() alone; tests that call a reader themselves look at the returned IoResult.
struct Loaded {
    Document doc;
    RecordingSurface measure;
    Settings settings;
    IoResult result;
    bool ok = false;

    ReadContext context() { return {settings, measure, {}}; }
    /// The reader's message in the language, empty for none.
    std::string message(int32_t language = English) const {
        return result.message ? result.message->in(language) : std::string();
    }

    /// The label text of atom a, empty for none.
    std::string labelOf(int32_t a) const {
        // A negative index means that the atom has no label.
        const int32_t l = doc.atoms[size_t(a)].label;
        return l < 0 ? std::string() : doc.labels[size_t(l)].text;
    }
};

std::unique_ptr<Loaded> load(const std::string& bytes) {
    auto l = std::make_unique<Loaded>();
    // A distinctive width, so that a test can tell that the bonds read take theirs from the
    // settings.
    l->settings.width = 2.5f;
    std::istringstream in(bytes);
    l->result = readMolfile(in, l->doc, l->context());
    l->ok = l->result.done();
    return l;
}

/// A written file's loss message in the language, empty for none.
std::string lossText(const DrawingMolfile& written, int32_t language) {
    const std::optional<IoMessage> m = molfileLoss(written);
    return m ? m->in(language) : std::string();
}

/// A V2000 Molfile of the given atom and bond lines, LF ended.
std::string molfile(const std::string& name, std::initializer_list<std::string> atoms,
                    std::initializer_list<std::string> bonds,
                    std::initializer_list<std::string> properties = {}) {
    // The counts line is 39 characters long, eleven fields of three and a version of six, so the
    // buffer just holds it with its final zero. That is true for up to 999 atoms and bonds; larger
    // counts would be cut short.
    char counts[40];
    std::snprintf(counts, sizeof counts, "%3zu%3zu  0  0  0  0  0  0  0  0999 V2000", atoms.size(),
                  bonds.size());
    std::string s = name + "\n  test\n\n" + counts + "\n";
    // The blocks are written in the order the format needs. The properties may also hold alias
    // pairs, an "A" line followed by its text line.
    for (const auto* block : {&atoms, &bonds, &properties})
        for (const std::string& line : *block)
            s += line + "\n";
    return s + "M  END\n";
}

std::string atomLine(double x, double y, const std::string& symbol, int32_t valence = 0,
                     int32_t massDifference = 0, int32_t chargeCode = 0) {
    char buf[120];
    // The arguments are not in column order: valence comes last in the line but first among the
    // optional parameters. Coordinates fill columns 0 to 29, the symbol starts at 31, the mass
    // difference at 34, the charge code at 36 and the valence at 48, which makes 69 characters in
    // all.
    std::snprintf(buf, sizeof buf, "%10.4f%10.4f%10.4f %-3.3s%2d%3d  0  0  0%3d  0  0  0  0  0  0",
                  x, y, 0.0, symbol.c_str(), massDifference, chargeCode, valence);
    return buf;
}

std::string bondLine(int32_t a, int32_t b, int32_t type, int32_t stereo = 0) {
    char buf[40];
    // Writes only the first four fields, twelve characters. Atom numbers count from 1, and the
    // first one is the end at which a stereo mark starts.
    std::snprintf(buf, sizeof buf, "%3d%3d%3d%3d", a, b, type, stereo);
    return buf;
}

// ---------------------------------------------------------------------------------------------
// Writing

TEST(MolfileWrite, TheV2000LayoutWithCrLf) {
    Document d;
    // Thirty drawing units make one file unit and the y axis is turned over: (30, -60) becomes (1,
    // 2), and (45.5, 15) becomes (1.5167, -0.5).
    addAtom(d, Element::C, 30, -60);
    addAtom(d, Element::Cl, 45.5f, 15);
    label(d, addAtom(d, Element::N, 0, 0), "NH3+");
    // The atom has no element of its own, so both the symbol Na and the charge come from the label
    // text. The charges of atoms 3 and 4 then share one M  CHG line.
    label(d, addAtom(d, Element::NoElement, 90, 0), "Na+");
    addBond(d, 0, 1, 2, 0, 1.3f, 1.0f, 255, 0, 0);
    // The wedge starts at atom 0, so the line names atom 1 first and carries stereo 1. Widths and
    // colours of the bonds leave no trace in the file.
    addBond(d, 0, 2, 1, wedgeBond, 1.3f, 1.0f, 0, 0, 0);
    setInfoText(d.title, "Exported name");
    const DrawingMolfile written = writeMolfile(d);
    EXPECT_FALSE(written.file.v3000);
    EXPECT_EQ(written.file.text,
              "Exported name\r\n  KESTROBEL\r\n\r\n"
              "  4  2  0  0  0  0  0  0  0  0999 V2000\r\n"
              "    1.0000    2.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\r\n"
              "    1.5167   -0.5000    0.0000 Cl  0  0  0  0  0  0  0  0  0  0  0  0\r\n"
              "    0.0000    0.0000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0\r\n"
              "    3.0000    0.0000    0.0000 Na  0  0  0  0  0  0  0  0  0  0  0  0\r\n"
              "  1  2  2  0  0  0  0\r\n"
              "  1  3  1  1  0  0  0\r\n"
              "M  CHG  2   3   1   4   1\r\n"
              "M  END\r\n");
    EXPECT_TRUE(lossText(written, English).empty());
}

TEST(MolfileWrite, TheSymbolOfEveryAtom) {
    struct Case {
        int32_t type;
        const char* label;
        const char* symbol;
    };
    // A label that names an element decides the symbol, whatever the atom's type. Without a label,
    // no element and the unknown type 8 both become carbon. D is written as H and 13C as C, since
    // the isotope has its own line; a group such as SO3H gives the atom it bonds through, and Ph
    // becomes a pseudo-atom.
    const Case cases[] = {{Element::NoElement, nullptr, "C  "}, {Element::C, nullptr, "C  "},
                          {Element::Br, nullptr, "Br "},        {8, nullptr, "C  "},
                          {Element::NoElement, "P", "P  "},     {Element::NoElement, "I", "I  "},
                          {Element::NoElement, "H", "H  "},     {Element::NoElement, "Si", "Si "},
                          {Element::NoElement, "Pt", "Pt "},    {Element::NoElement, "Li", "Li "},
                          {Element::NoElement, "B", "B  "},     {Element::NoElement, "Al", "Al "},
                          {Element::NoElement, "D", "H  "},     {Element::C, "13C", "C  "},
                          {Element::NoElement, "R2", "R# "},    {Element::NoElement, "Ph", "*  "},
                          {Element::NoElement, "SO3H", "S  "}};
    for (const Case& c : cases) {
        Document d;
        const int32_t a = addAtom(d, c.type, -300, 1234.5f);
        if (c.label) label(d, a, c.label);
        const std::vector<std::string> lines = linesOf(writeMolfile(d).file.text);
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[4].size(), 69u);
        // -300 / 30 is -10 and -1234.5 / 30 is -41.15. Both coordinates stay right-aligned in ten
        // columns, so the symbol is found at column 31.
        EXPECT_EQ(lines[4].substr(0, 20), "  -10.0000  -41.1500");
        EXPECT_EQ(lines[4].substr(31, 3), c.symbol) << (c.label ? c.label : "");
    }
}

TEST(MolfileWrite, PseudoAtomsGroupsIsotopesAndStatedHydrogens) {
    Document d;
    // Each labelled atom with a carbon of its own; the nitrogen with two.
    const char* labels[] = {"R1", "Ph", "SO3H", "13CH3", "D", "P", "PH2", "NH2"};
    // The labelled atoms get the even indexes 0 to 14 and their carbons the odd ones. Label i is
    // thus atom 2 * i + 1 in the file.
    for (int i = 0; i < 8; ++i) {
        label(d, addAtom(d, i < 7 ? Element::NoElement : Element::N, 60 * float(i), 0), labels[i]);
        addAtom(d, Element::C, 60 * float(i) + 25, 0);
        addBond(d, 2 * i, 2 * i + 1, 1, 0, 1, 1, 0, 0, 0);
    }
    addAtom(d, Element::C, 420, 25);
    // Gives the nitrogen its second bond. With the two hydrogens of "NH2" it would need four, one
    // more than its valence allows, so the stated count is not written.
    addBond(d, 14, 16, 1, 0, 1, 1, 0, 0, 0);
    const DrawingMolfile written = writeMolfile(d);
    const std::string& text = written.file.text;
    const std::vector<std::string> lines = linesOf(text);
    // Three header lines and the counts line precede the atoms.
    const auto atomLineOf = [&](int32_t a) { return lines[size_t(4 + a)]; };
    EXPECT_EQ(atomLineOf(0).substr(31, 3), "R# ");
    EXPECT_EQ(atomLineOf(2).substr(31, 3), "*  ");
    EXPECT_EQ(atomLineOf(4).substr(31, 3), "S  ");
    // The five phosphorus and nitrogen checks look at the valence field in column 48. P with one
    // bond and no hydrogen differs from what its valence implies and needs the 1; PH2 with one
    // bond reaches the usual three, so 0 is enough.
    EXPECT_EQ(atomLineOf(10).substr(31, 3), "P  ");
    EXPECT_EQ(atomLineOf(10).substr(48, 3), "  1"); // a phosphinidene: one bond, no hydrogen
    EXPECT_EQ(atomLineOf(12).substr(48, 3), "  0"); // as its valence implies
    EXPECT_EQ(atomLineOf(14).substr(48, 3), "  0"); // too many for two bonds: left to valence
    EXPECT_TRUE(hasLine(text, "A    3"));
    EXPECT_TRUE(hasLine(text, "Ph"));
    EXPECT_TRUE(hasLine(text, "A    5"));
    EXPECT_TRUE(hasLine(text, "SO3H"));
    // 13CH3 is the fourth label, so atom 7 with mass 13; D is the fifth, so atom 9 with mass 2.
    EXPECT_TRUE(hasLine(text, "M  ISO  2   7  13   9   2"));
    EXPECT_TRUE(hasLine(text, "M  RGP  1   1   1"));
    // R1 and Ph count as pseudo-atoms and SO3H as a group. The isotopes count as no loss, as their
    // line keeps them.
    EXPECT_EQ(written.file.lost.pseudoAtoms, 2);
    EXPECT_EQ(written.file.lost.groups, 1);
    EXPECT_EQ(written.file.lost.hydrogens, 1);
    EXPECT_EQ(lossText(written, English),
              "The file was saved, but it does not hold all the drawing shows:\r\n"
              "labels that name no element, written as pseudo-atoms (R# or *): 2\r\n"
              "group labels, written as the atom they bond through: 1\r\n"
              "hydrogen counts too large for their atom's bonds, left to its valence: 1\r\n");
}

TEST(MolfileWrite, AromaticBondsAlternateWhereTheyCan) {
    Document d;
    // Atoms 0 to 5 form the ring of six and atoms 6 to 10 the ring of five, with no bond between
    // them, so each ring is settled by itself.
    for (int i = 0; i < 11; ++i)
        addAtom(d, Element::C, float(i) * 20, float(i % 2) * 10);
    for (int i = 0; i < 6; ++i)
        addBond(d, i, (i + 1) % 6, 4, 0, 1, 1, 0, 0, 0);
    // A ring of five carbons has no Kekulé structure.
    for (int i = 0; i < 5; ++i)
        addBond(d, 6 + i, 6 + (i + 1) % 5, 4, 0, 1, 1, 0, 0, 0);
    const DrawingMolfile written = writeMolfile(d);
    const std::vector<std::string> lines = linesOf(written.file.text);
    int32_t singles = 0, doubles = 0, aromatic = 0;
    for (size_t i = 15; i < 26; ++i) {
        const int32_t type = std::stoi(lines[i].substr(6, 3));
        singles += type == 1;
        doubles += type == 2;
        aromatic += type == 4;
    }
    EXPECT_EQ(singles, 3);
    EXPECT_EQ(doubles, 3);
    // An odd ring cannot pair off all its carbons in double bonds, so its bonds keep type 4 and
    // are reported as a loss.
    EXPECT_EQ(aromatic, 5);
    EXPECT_EQ(written.file.lost.aromaticBonds, 5);
}

TEST(MolfileWrite, StereoFromTheNarrowEnd) {
    Document d;
    for (int i = 0; i < 8; ++i)
        addAtom(d, Element::C, float(i) * 20, 0);
    // Every bond starts at the atom with the higher number, so a writer that sorted the two ends
    // would put the narrow end of a wedge at the wrong atom.
    for (int v = 0; v <= 6; ++v)
        addBond(d, v + 1, v, 1, v, 1, 1, 0, 0, 0);
    const DrawingMolfile written = writeMolfile(d);
    const std::vector<std::string> lines = linesOf(written.file.text);
    // Bond style 1 gives stereo 1, 2 gives 6 and the wavy style 6 gives 4. Styles 3, 4 and 5 have
    // no counterpart, are written as plain bonds and make up the three counted as bands.
    const char* expected[] = {"  2  1  1  0", "  3  2  1  1", "  4  3  1  6", "  5  4  1  0",
                              "  6  5  1  0", "  7  6  1  0", "  8  7  1  4"};
    for (int v = 0; v <= 6; ++v)
        EXPECT_EQ(lines[size_t(12 + v)].substr(0, 12), expected[v]) << v;
    EXPECT_EQ(written.drawing.bandBonds, 3);
}

TEST(MolfileWrite, V2000UpTo999AtomsThenV3000) {
    for (int32_t n : {999, 1000}) {
        Document d;
        for (int32_t i = 0; i < n; ++i)
            addAtom(d, i % 2 ? Element::O : Element::C, float(i % 40) * 25, float(i / 40) * 25);
        label(d, 0, "Fe2+");
        // The atoms stand in rows of 40 and bonds join neighbours within a row only. For 999 atoms
        // that is 998 pairs less 24 row ends, so 974 bonds; for 1000 it is 975.
        for (int32_t i = 0; i + 1 < n; ++i)
            if (i % 40 != 39) addBond(d, i, i + 1, 1, i == 2 ? wedgeBond : 0, 1, 1, 0, 0, 0);
        const DrawingMolfile written = writeMolfile(d);
        EXPECT_EQ(written.file.v3000, n > 999);
        const std::vector<std::string> lines = linesOf(written.file.text);
        if (n == 999) {
            // Both counts fill their three columns, so they run together without a blank.
            EXPECT_EQ(lines[3].substr(0, 6), "999974");
            continue;
        }
        // In V3000 this line only names the version; the real counts follow in the COUNTS line,
        // where they are not tied to three columns.
        EXPECT_EQ(lines[3], "  0  0  0     0  0            999 V3000");
        EXPECT_EQ(lines[5], "M  V30 COUNTS 1000 975 0 0 0");
        // Charges are written on the atom line itself here, not in a separate M  CHG line as in
        // V2000. The first atom is at index 7, after the counts, BEGIN CTAB, COUNTS and BEGIN ATOM
        // lines.
        EXPECT_EQ(lines[7], "M  V30 1 Fe 0.0000 0.0000 0 0 CHG=2");
        EXPECT_EQ(lines[8], "M  V30 2 O 0.8333 0.0000 0 0");
        // The bond with i == 2 is the third one and joins atoms 3 and 4.
        EXPECT_TRUE(hasLine(written.file.text, "M  V30 3 1 3 4 CFG=1"));
        EXPECT_EQ(lines.back(), "M  END");
    }
    // Coordinates beyond the ten columns take V3000 too.
    Document far;
    // 3.1e6 / 30 is 103333.3333, eleven characters with its four decimals. A single atom is thus
    // enough to switch the version.
    addAtom(far, Element::C, 3.1e6f, 0);
    EXPECT_TRUE(writeMolfile(far).file.v3000);
}

// A loss does not make saving fail: the result is done and its message only informs. The SD kind
// adds the $$$$ line that ends a record.
TEST(MolfileSave, WarnsOfWhatTheFileCannotHoldAndWritesSdRecords) {
    ScratchDir dir;
    Document d;
    label(d, addAtom(d, Element::NoElement, 0, 0), "X");
    const IoResult saved = saveMolfile(dir.file("x.sdf"), d, MolfileKind::SdFile);
    ASSERT_TRUE(saved.done());
    EXPECT_TRUE(test::readFile(dir.file("x.sdf")).ends_with("M  END\r\n$$$$\r\n"));
    ASSERT_TRUE(saved.message);
    EXPECT_EQ(saved.message->in(Russian),
              "Файл сохранён, но в нём не всё, что показывает рисунок:\r\n"
              "подписи, не называющие элемент, записаны как псевдоатомы (R# или *): 1\r\n");
    EXPECT_EQ(saved.message->severity, Severity::Information);
    EXPECT_TRUE(saved.message->editorShows);

    // The directories in this path do not exist, so opening the file fails and the reason given by
    // the system is put into the message.
    const IoResult failed = saveMolfile(dir.file("no/such/x.mol"), d, MolfileKind::Molfile);
    EXPECT_FALSE(failed.done());
    ASSERT_TRUE(failed.message);
    EXPECT_EQ(failed.message->en,
              "Failed to save \"" + dir.file("no/such/x.mol") + "\": No such file or directory.");
    EXPECT_TRUE(failed.message->editorShows);
}

TEST(MolfileWrite, BondsOfNoMolfileTypeAreLeftOut) {
    struct Case {
        int32_t type, typeex;
        const char* line; ///< the bond line, nullptr when the bond is left out
        int32_t bands, unknown;
    };
    // Only types 1 to 4 are written, and a single bond also needs a style from 0 to 6. For double
    // and aromatic bonds the style does not matter, so 2/1 and 4/999 are written without stereo.
    // The extreme values make sure that an odd number is only compared and never used as an index.
    const Case cases[] = {
        {999, 0, nullptr, 0, 1},       {-99, 0, nullptr, 0, 1},       {0, 0, nullptr, 0, 1},
        {5, 0, nullptr, 0, 1},         {INT32_MAX, 0, nullptr, 0, 1}, {INT32_MIN, 0, nullptr, 0, 1},
        {1, 7, nullptr, 0, 1},         {1, -3, nullptr, 0, 1},        {1, 999, nullptr, 0, 1},
        {1, 3, "  1  2  1  0", 1, 0},  {1, 6, "  1  2  1  4", 0, 0},  {2, 1, "  1  2  2  0", 0, 0},
        {4, 999, "  1  2  2  0", 0, 0}}; // a lone aromatic bond alternates
    for (const Case& c : cases) {
        Document d;
        addAtom(d, Element::C, 0, 0);
        addAtom(d, Element::C, 30, 0);
        addBond(d, 0, 1, c.type, c.typeex, 1, 1, 0, 0, 0);
        const DrawingMolfile written = writeMolfile(d);
        const std::vector<std::string> lines = linesOf(written.file.text);
        const std::string at = std::to_string(c.type) + "/" + std::to_string(c.typeex);
        ASSERT_GE(lines.size(), 7u) << at;
        // The counts line has to count the bonds written, not those of the drawing; otherwise a
        // reader would look for a bond line that is not there.
        EXPECT_EQ(lines[3].substr(0, 6), c.line ? "  2  1" : "  2  0") << at;
        EXPECT_EQ(lines[6], c.line ? c.line + std::string("  0  0  0") : "M  END") << at;
        EXPECT_EQ(written.drawing.bandBonds, c.bands) << at;
        EXPECT_EQ(written.drawing.unknownBonds, c.unknown) << at;
        EXPECT_TRUE(load(written.file.text)->ok) << at;
    }
}

TEST(MolfileWrite, NamesAndAtomTextsFitOneLine) {
    struct Case {
        const char* text;
        std::string line; ///< the alias line, or the name line for a title
        bool changed;
    };
    // Control characters would break the line structure, so each becomes "?"; "a", CR, "M  END"
    // could otherwise end the table early. Of a leading $$$$ only the first sign is replaced,
    // which is enough to stop it from ending the SD record. Three such signs and bytes above 127
    // stay as they are.
    const Case cases[] = {
        {"Ph", "Ph", false},   {"\x01\x1f\x7f", "???", true},  {"a\rM  END", "a?M  END", true},
        {"x\ny", "x?y", true}, {"$$$$", "?$$$", true},         {"$$$", "$$$", false},
        {"R0", "R0", false},   {"\xc4\xd6", "\xc4\xd6", false}};
    for (const Case& c : cases) {
        for (bool title : {false, true}) {
            Document d;
            const int32_t a = addAtom(d, Element::NoElement, 0, 0);
            if (title)
                d.title = c.text;
            else
                label(d, a, c.text);
            const DrawingMolfile written = writeMolfile(d, MolfileKind::SdFile);
            const std::vector<std::string> lines = linesOf(written.file.text);
            ASSERT_GE(lines.size(), 7u) << c.text;
            EXPECT_EQ(title ? lines[0] : lines[6], c.line) << c.text;
            EXPECT_EQ(written.file.lost.changedTexts, c.changed ? 1 : 0) << c.text;
            // The record ends only at its last line.
            for (size_t i = 0; i + 1 < lines.size(); ++i)
                EXPECT_FALSE(lines[i].starts_with("$$$$")) << c.text;
        }
    }
    // A long name is cut at 80 characters; an atom text is not, for cut short it could read back
    // as another atom: this group of yttrium would become an ion of charge +70.
    const std::string group = "777Y0000000000" + std::string(70, '+') + "0000896716725805326";
    // The group text is 14 + 70 + 19 = 103 characters long, so the limit of 80 would cut it right
    // after a plus sign. The title of 100 characters is cut, and it is the one changed text
    // reported at the end.
    Document d;
    label(d, addAtom(d, Element::NoElement, 0, 0), group);
    d.title = std::string(100, 'n');
    const DrawingMolfile written = writeMolfile(d);
    const std::vector<std::string> lines = linesOf(written.file.text);
    EXPECT_EQ(lines[0], std::string(80, 'n'));
    EXPECT_EQ(lines[6], group);
    const auto back = load(written.file.text);
    ASSERT_TRUE(back->ok);
    EXPECT_EQ(back->labelOf(0), group);
    // The uncut text still reads as a group and gives the yttrium no charge.
    EXPECT_EQ(moleculeOf(back->doc).molecule.atoms[0].charge, 0);
    EXPECT_EQ(lossText(written, Russian),
              "Файл сохранён, но в нём не всё, что показывает рисунок:\r\n"
              "подписи групп, записанные как атом, через который группа связана: 1\r\n"
              "имена, сокращённые до 80 символов, и имена и тексты подписей, в которых "
              "управляющие символы и начальные $$$$ записаны как ?: 1\r\n");
}

TEST(MolfileWrite, ChargesBeyondFifteenAreRefusedNamingTheAtom) {
    struct Case {
        const char* second;  ///< the label of the second atom
        const char* refusal; ///< the English message, nullptr when written
    };
    // Both limits belong to the allowed range: 15 is written and 16 refused, for either sign.
    const Case cases[] = {
        {"N15+", nullptr},
        {"O15-", nullptr},
        {"N16+", "Atom 2 (N) has the charge +16, but an MDL Molfile holds charges from -15 to "
                 "+15 only.\r\n"},
        {"O999-", "Atom 2 (O) has the charge -999, but an MDL Molfile holds charges from -15 to "
                  "+15 only.\r\n"}};
    for (const Case& c : cases) {
        ScratchDir dir;
        Document d;
        addAtom(d, Element::C, 0, 0);
        label(d, addAtom(d, Element::NoElement, 30, 0), c.second);
        const IoResult saved = saveMolfile(dir.file("x.mol"), d);
        EXPECT_EQ(saved.done(), c.refusal == nullptr) << c.second;
        // A refusal must not leave a file behind, so the charges have to be checked before
        // anything is created.
        EXPECT_EQ(std::filesystem::exists(dir.file("x.mol")), c.refusal == nullptr) << c.second;
        if (!c.refusal) continue;
        ASSERT_TRUE(saved.message) << c.second;
        EXPECT_EQ(saved.message->en, c.refusal);
        EXPECT_EQ(saved.message->severity, Severity::Error);
        EXPECT_TRUE(saved.message->editorShows);
    }
    Document d;
    // Atoms 2 and 4 are both out of range. The message names the first and gives the total, and no
    // text is returned, not even for the atoms that would fit.
    for (const char* text : {"C", "C20+", "N", "O16-"})
        label(d, addAtom(d, Element::NoElement, 0, 0), text);
    const MolfileText refused = writeMolfile(d).file;
    EXPECT_TRUE(refused.text.empty());
    ASSERT_TRUE(refused.refused);
    EXPECT_EQ(refused.refused->ru, "Атом 2 (C) имеет заряд +20 (всего атомов с такими зарядами: "
                                   "2), а файл MDL Molfile хранит заряды только от -15 до "
                                   "+15.\r\n");
}

TEST(MolfileWrite, AtomsOfNoElementAsAnyAtomAndLargeMassesInV3000) {
    Molecule mol;
    // In a Molecule the element is the atomic number, so 8 is oxygen here, whereas 8 as the type
    // of a drawing atom is unknown and is written as carbon. Numbers outside the periodic table,
    // and 0, become the any-atom "*".
    for (int32_t element : {0, 999, -1, 8}) {
        MolAtom a;
        a.element = element;
        mol.atoms.push_back(a);
    }
    const MolfileText written = writeMolfile(mol);
    const std::vector<std::string> lines = linesOf(written.text);
    ASSERT_GE(lines.size(), 8u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(lines[4 + i].substr(31, 3), i < 3 ? "*  " : "O  ") << i;
    EXPECT_EQ(written.lost.pseudoAtoms, 3);

    // An M  ISO entry has three columns for the mass. 999 still fits, while 1000 forces V3000 even
    // for one atom.
    for (int32_t isotope : {999, 1000}) {
        Molecule heavy;
        heavy.atoms.push_back({.element = 6, .isotope = isotope});
        const MolfileText file = writeMolfile(heavy);
        EXPECT_EQ(file.v3000, isotope > 999);
        EXPECT_TRUE(hasLine(file.text, isotope > 999 ? "M  V30 1 C 0.0000 0.0000 0 0 MASS=1000"
                                                     : "M  ISO  1   1 999"));
    }
}

// ---------------------------------------------------------------------------------------------
// Reading

TEST(MolfileRead, SymbolsMatchThePeriodicTableExactly) {
    // The type is the drawing's own element number, and 0 means that only the label tells the
    // element.
    struct Case {
        const char* symbol;
        int32_t type;
        const char* label;
    };
    // Atoms with a valence of none: no hydrogens.
    const Case cases[] = {{"C", 1, "C"},   {"Ca", 0, "Ca"}, {"Cl", 6, "Cl"}, {"N", 2, "N"},
                          {"Na", 0, "Na"}, {"O", 3, "O"},   {"Os", 0, "Os"}, {"S", 4, "S"},
                          {"Si", 0, "Si"}, {"Sc", 0, "Sc"}, {"F", 5, "F"},   {"Fe", 0, "Fe"},
                          {"Br", 7, "Br"}, {"B", 0, "B"},   {"H", 0, "H"},   {"P", 0, "P"},
                          {"I", 0, "I"},   {"D", 0, "D"},   {"A", 0, "A"},   {"", 0, "*"},
                          {"Xx", 0, "Xx"}};
    for (const Case& c : cases) {
        // Valence 15 stands for no bonds at all, so the labels show the bare symbol without added
        // hydrogens.
        const auto l = load(molfile("", {atomLine(0, 0, c.symbol, 15)}, {}));
        ASSERT_TRUE(l->ok) << c.symbol;
        ASSERT_EQ(l->doc.atomCount, 1);
        // Ca, Cl, Sc and Os start with or contain letters of other elements and must not be taken
        // for them. Symbols unknown to the table, such as Xx, survive as label text, and an empty
        // one becomes "*".
        EXPECT_EQ(l->doc.atoms[0].type, c.type) << c.symbol;
        EXPECT_EQ(l->labelOf(0), c.label) << c.symbol;
        test::expectConsistent(l->doc);
    }
}

TEST(MolfileRead, HydrogensWhereAChemistDrawsThem) {
    // P-C-O-N+ with the nitrogen's hydrogens implied and a sodium ion.
    const auto l = load(molfile(
        "",
        {atomLine(0, 0, "P"), atomLine(1, 0, "C"), atomLine(2, 0, "O"), atomLine(3, 0, "N"),
         atomLine(5, 0, "Na", 15), atomLine(6, 0, "C", 0, 1)},
        {bondLine(1, 2, 1), bondLine(2, 3, 1), bondLine(3, 4, 1)}, {"M  CHG  2   4   1   5   1"}));
    ASSERT_TRUE(l->ok);
    // The phosphorus has its bond on the right, so the hydrogens stand before the symbol. The
    // nitrogen has its bond on the left and gets them after it.
    EXPECT_EQ(l->labelOf(0), "H2P");
    // A carbon within a chain stays unlabelled, whereas the lone carbon 13 at the end is written
    // out with its four hydrogens.
    EXPECT_EQ(l->labelOf(1), "");
    EXPECT_EQ(l->labelOf(2), "O");
    EXPECT_EQ(l->labelOf(3), "NH3+");
    EXPECT_EQ(l->labelOf(4), "Na+");
    EXPECT_EQ(l->labelOf(5), "13CH4"); // the mass difference from carbon-12
    EXPECT_EQ(l->doc.atoms[3].type, Element::N);
    EXPECT_EQ(l->doc.atoms[5].type, Element::C);
    EXPECT_EQ(l->message(), "");
}

TEST(MolfileRead, ChargeLinesOverruleTheAtomBlock) {
    // In the atom block charge code 5 means -1 and code 3 means +1.
    const std::string atoms[] = {atomLine(0, 0, "O", 0, 0, 5), atomLine(1, 0, "N", 0, 0, 3)};
    const auto block = load(molfile("", {atoms[0], atoms[1]}, {}));
    EXPECT_EQ(block->labelOf(0), "OH-");
    EXPECT_EQ(block->labelOf(1), "NH4+");
    // One M  CHG line cancels the charge codes of all atoms, also of those it does not name. The
    // oxygen becomes neutral water, and the nitrogen goes from +1 to -1, with two hydrogens
    // instead of four.
    const auto lines = load(molfile("", {atoms[0], atoms[1]}, {}, {"M  CHG  1   2  -1"}));
    EXPECT_EQ(lines->labelOf(0), "OH2");
    EXPECT_EQ(lines->labelOf(1), "NH2-");
    // Both atoms have a mass difference of 2, but only the bromine is named in the M  ISO line.
    const auto isotopes = load(molfile(
        "", {atomLine(0, 0, "C", 15, 2), atomLine(1, 0, "Br", 15, 2)}, {}, {"M  ISO  1   2  81"}));
    EXPECT_EQ(isotopes->labelOf(0), "C"); // M  ISO overrules every mass difference
    EXPECT_EQ(isotopes->labelOf(1), "81Br");
}

TEST(MolfileRead, UprightWithWedgesFromTheirStereoAtom) {
    // The nitrogen lies above the carbon in the file, whose y axis points up.
    const auto l = load(molfile(
        "",
        {atomLine(0, 0, "C"), atomLine(0, 1.5, "N"), atomLine(1, 0, "C"), atomLine(-1, 0, "C"),
         atomLine(0, -1, "C")},
        {bondLine(1, 2, 1, 1), bondLine(3, 1, 1, 6), bondLine(1, 4, 1, 4), bondLine(5, 1, 1, 0)}));
    ASSERT_TRUE(l->ok);
    const Document& d = l->doc;
    EXPECT_LT(d.atoms[1].y, d.atoms[0].y);
    // The drawing is shifted so that its topmost atom lies at y 10 and its leftmost at x 15,
    // whatever the coordinates in the file.
    EXPECT_EQ(d.atoms[1].y, 10);
    EXPECT_EQ(d.atoms[3].x, 15);
    // Stereo 1, 6 and 4 become the wedge, the hashed wedge and the wavy bond. The start is the
    // atom the line names first: the second bond runs from atom 3 to atom 1 and so starts at index
    // 2, which keeps the narrow end in place.
    const int32_t typeex[] = {wedgeBond, hashedWedgeBond, wavyBond, 0};
    const int32_t starts[] = {0, 2, 0, 4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.bonds[size_t(i)].typeex, typeex[i]) << i;
        EXPECT_EQ(d.bonds[size_t(i)].start, starts[i]) << i;
        EXPECT_EQ(d.bonds[size_t(i)].width, 2.5f);
    }
}

TEST(MolfileRead, NameLineBecomesTitleAndLabelBelowTheDrawing) {
    const auto l =
        load(molfile("Ethanol", {atomLine(1, 3, "C"), atomLine(2, 1, "O")}, {bondLine(1, 2, 1)}));
    ASSERT_TRUE(l->ok);
    const Document& d = l->doc;
    EXPECT_EQ(d.title, "Ethanol");
    EXPECT_EQ(d.atoms[0].x, 15);
    EXPECT_EQ(d.atoms[0].y, 10);
    // The two atoms are two file units apart in height, 60 in the drawing, so the lower one is at
    // 10 + 60 = 70.
    EXPECT_EQ(d.atoms[1].y, 70);
    // The first label belongs to the oxygen, the second is the name. Being plain text with no
    // atom, the name does not get its digits lowered or its position from an atom.
    ASSERT_EQ(d.labelCount, 2);
    const Label& title = d.labels[1];
    EXPECT_EQ(title.text, "Ethanol");
    EXPECT_EQ(title.atom, -1);
    EXPECT_EQ(title.left, 10);
    EXPECT_EQ((title.top + title.bottom) / 2, 90); // 20 below the lowest atom
    EXPECT_EQ(title.align, 3);
    EXPECT_EQ(title.charset, 1);
    EXPECT_EQ(title.formula, 0);
    test::expectConsistent(d);
}

// The trailing blanks test that no line is limited by a fixed buffer. Reading keeps 81 characters
// of a name, one more than writing does.
TEST(MolfileRead, LinesOfAnyLengthAndANameCutAt81) {
    const std::string name(120, 'n');
    const auto l = load(molfile(name, {atomLine(0, 0, "N") + std::string(300, ' ')}, {},
                                {"M  CHG  1   1   1" + std::string(200, ' ')}));
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(l->doc.title, std::string(81, 'n'));
    EXPECT_EQ(l->labelOf(0), "NH4+");
}

// With no atom to stand below, the name is centred at y 10.
TEST(MolfileRead, TitleLabelOfAFileWithoutAtoms) {
    const auto l = load(molfile("Nothing", {}, {}));
    ASSERT_TRUE(l->ok);
    ASSERT_EQ(l->doc.labelCount, 1);
    EXPECT_EQ((l->doc.labels[0].top + l->doc.labels[0].bottom) / 2, 10);
}

TEST(MolfileRead, AliasesAndRGroupsBecomeTheirLabels) {
    const auto l = load(molfile(
        "", {atomLine(0, 0, "*"), atomLine(1, 0, "C"), atomLine(2, 0, "R#"), atomLine(3, 0, "N")},
        {bondLine(1, 2, 1), bondLine(2, 3, 1), bondLine(2, 4, 1)},
        {"A    1", "Ph", "A    4", "NO2", "M  RGP  1   3   2"}));
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(l->labelOf(0), "Ph");
    // An alias that names no element leaves the atom without a type, while "NO2" agrees with the
    // nitrogen in the atom line, which keeps its type. The M  RGP line gives atom 3 the group
    // number 2.
    EXPECT_EQ(l->doc.atoms[0].type, Element::NoElement);
    EXPECT_EQ(l->labelOf(2), "R2");
    EXPECT_EQ(l->labelOf(3), "NO2");
    EXPECT_EQ(l->doc.atoms[3].type, Element::N);
}

TEST(MolfileRead, AromaticRingsDrawnWithTheirCircle) {
    std::vector<std::string> atoms, bonds;
    for (int i = 0; i < 6; ++i)
        atoms.push_back(atomLine(std::cos(i * M_PI / 3), std::sin(i * M_PI / 3), "C"));
    for (int i = 0; i < 6; ++i)
        bonds.push_back(bondLine(i + 1, (i + 1) % 6 + 1, 4));
    // The text is put together by hand because molfile() takes initializer lists, and these lines
    // are computed into vectors.
    std::string file = "\n\n\n  6  6  0  0  0  0  0  0  0  0999 V2000\n";
    for (const auto& line : atoms)
        file += line + "\n";
    for (const auto& line : bonds)
        file += line + "\n";
    const auto l = load(file + "M  END\n");
    ASSERT_TRUE(l->ok);
    // Six aromatic bonds in a ring add one circle object that the atoms point to. The bonds keep
    // type 4 and are not turned into alternating ones.
    ASSERT_EQ(l->doc.structureCount, 1);
    EXPECT_EQ(l->doc.structures[0].type, ObjectType::BenzeneCircle);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(l->doc.atoms[size_t(i)].structure, 0);
        EXPECT_EQ(l->doc.bonds[size_t(i)].type, 4);
    }
    test::expectConsistent(l->doc);
}

TEST(MolfileRead, TellsWhatTheDrawingCannotShow) {
    // Charge code 4 is a radical, "L" an atom list and bond type 8 any bond, the last two being
    // query features and so counted together. The second bond joins the same atoms as the first in
    // reverse order; the first is kept and the other dropped, which leaves two bonds.
    const auto l =
        load(molfile("", {atomLine(0, 0, "C", 0, 0, 4), atomLine(1, 0, "C"), atomLine(2, 0, "L")},
                     {bondLine(1, 2, 2, 3), bondLine(2, 1, 1), bondLine(2, 3, 8)}));
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(l->doc.bondCount, 2);
    ASSERT_TRUE(l->result.message);
    EXPECT_EQ(l->result.message->severity, Severity::Information);
    EXPECT_EQ(l->message(Russian),
              "Файл открыт, но рисунок показывает его не полностью:\r\n"
              "радикалы, прочитанные только с их атомами водорода: 1\r\n"
              "атомы и связи запросов, прочитанные как обычные атомы и одинарные связи: 2\r\n"
              "двойные связи неизвестной геометрии, показанные как обычные: 1\r\n"
              "повторные связи между теми же двумя атомами, пропущены: 1\r\n");
}

TEST(MolfileRead, V3000ConnectionTable) {
    // The atoms are numbered 10 to 13, so bonds have to be resolved through these numbers and not
    // by position. The line of atom 13 ends in "-" and goes on in the next one. The SGROUP block
    // is passed over without a message.
    const std::string file = "Alanine\n  test\n\n  0  0  0     0  0            999 V3000\n"
                             "M  V30 BEGIN CTAB\n"
                             "M  V30 COUNTS 4 3 0 0 0\n"
                             "M  V30 BEGIN ATOM\n"
                             "M  V30 10 C 0 0 0 0\n"
                             "M  V30 11 N 0 1.5 0 0 CHG=1\n"
                             "M  V30 12 C 1.3 -0.75 0 0 MASS=13\n"
                             "M  V30 13 C -1.3 -0.75 -\n"
                             "M  V30 0 0\n"
                             "M  V30 END ATOM\n"
                             "M  V30 BEGIN BOND\n"
                             "M  V30 1 1 10 11 CFG=1\n"
                             "M  V30 2 1 10 12 CFG=3\n"
                             "M  V30 3 1 10 13\n"
                             "M  V30 END BOND\n"
                             "M  V30 BEGIN SGROUP\nM  V30 1 SUP 0 ATOMS=(1 2)\nM  V30 END SGROUP\n"
                             "M  V30 END CTAB\nM  END\n";
    const auto l = load(file);
    ASSERT_TRUE(l->ok);
    const Document& d = l->doc;
    EXPECT_EQ(d.title, "Alanine");
    ASSERT_EQ(d.atomCount, 4);
    EXPECT_EQ(d.atoms[1].type, Element::N);
    EXPECT_EQ(l->labelOf(1), "NH3+");
    EXPECT_EQ(l->labelOf(2), "13CH3");
    EXPECT_EQ(d.atoms[3].x, 15);
    EXPECT_EQ(d.bonds[0].typeex, wedgeBond);
    // CFG=3 is the hashed wedge here, for which V2000 uses 6.
    EXPECT_EQ(d.bonds[1].typeex, hashedWedgeBond);
    // File numbers 10 and 13 are the first and fourth atoms, hence 0 and 3.
    EXPECT_EQ(d.bonds[2].start, 0);
    EXPECT_EQ(d.bonds[2].end, 3);
    EXPECT_EQ(l->message(), "");
}

TEST(MolfileRead, V3000RGroupsTakeTheirNumberAndBadListsNothing) {
    // In the list the first number is the count and the group numbers follow, so (1 3) means one
    // group, R3.
    const auto v3000 = [](const std::string& groups) {
        return "\n\n\n  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\n"
               "M  V30 COUNTS 1 0 0 0 0\nM  V30 BEGIN ATOM\nM  V30 1 R# 0 0 0 0" +
               groups + "\nM  V30 END ATOM\nM  V30 END CTAB\nM  END\n";
    };
    EXPECT_EQ(load(v3000(" RGROUPS=(1 3)"))->labelOf(0), "R3");
    // The lists break off at different points, the last one promising an entry it does not have.
    // Reading must neither fail nor run past the end; the atom is kept without that group number.
    for (const char* bad : {" RGROUPS=", " RGROUPS=(", " RGROUPS=()", " RGROUPS=(1)"}) {
        const auto l = load(v3000(bad));
        ASSERT_TRUE(l->ok) << bad;
        EXPECT_EQ(l->doc.atomCount, 1) << bad;
        EXPECT_NE(l->labelOf(0), "R3") << bad;
    }
}

TEST(MolfileRead, SdRecordsSideBySideWithTheirNames) {
    std::string sd;
    // The data item between a table and its $$$$ line is skipped.
    for (const char* name : {"First", "Second", "Third"})
        sd += molfile(name, {atomLine(0, 0, "C"), atomLine(1.5, 0, "O")}, {bondLine(1, 2, 1)}) +
              ">  <ID>\nvalue\n\n$$$$\n";
    const auto l = load(sd);
    ASSERT_TRUE(l->ok);
    const Document& d = l->doc;
    EXPECT_EQ(d.title, "First");
    ASSERT_EQ(d.atomCount, 6);
    ASSERT_EQ(d.bondCount, 3);
    // Labels without an atom are the record names, stored in the order of the records. The title
    // of the document comes from the first record only.
    std::vector<const Label*> names;
    for (int32_t i = 0; i < d.labelCount; ++i)
        if (d.labels[size_t(i)].atom < 0) names.push_back(&d.labels[size_t(i)]);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[1]->text, "Second");
    for (int r = 1; r < 3; ++r) {
        // Each record lies right of the one before it, clear of its atoms, labels and name.
        float previousRight = names[size_t(r - 1)]->right;
        // Each record has two atoms, so record r - 1 owns the indexes 2 * r - 2 and 2 * r - 1.
        // Label edges count too, as the OH reaches further right than its atom.
        for (int32_t a = 2 * (r - 1); a < 2 * r; ++a) {
            previousRight = std::max(previousRight, d.atoms[size_t(a)].x);
            if (const int32_t t = d.atoms[size_t(a)].label; t >= 0)
                previousRight = std::max(previousRight, d.labels[size_t(t)].right);
        }
        EXPECT_GT(d.atoms[size_t(2 * r)].x, previousRight);
        EXPECT_EQ(d.atoms[size_t(2 * r)].y, d.atoms[0].y);
        // A name starts a little left of the atoms: 10 against 15 for a record at the left edge.
        EXPECT_LT(names[size_t(r)]->left, d.atoms[size_t(2 * r)].x);
    }
    test::expectConsistent(d);
}

TEST(MolfileRead, ManyRecordsWrapIntoRows) {
    std::string sd;
    // One record is three file units wide, so 90 in the drawing. Thirty in one row would need at
    // least 2700, far more than the 827 checked below.
    for (int i = 0; i < 30; ++i)
        sd +=
            molfile("", {atomLine(0, 0, "C"), atomLine(3, 0, "C")}, {bondLine(1, 2, 1)}) + "$$$$\n";
    const auto l = load(sd);
    ASSERT_TRUE(l->ok);
    float right = 0, bottom = 0;
    for (int32_t a = 0; a < l->doc.atomCount; ++a) {
        right = std::max(right, l->doc.atoms[size_t(a)].x);
        bottom = std::max(bottom, l->doc.atoms[size_t(a)].y);
    }
    EXPECT_LT(right, 827);
    // Both atoms of a record are at the same height, so anything below 10 proves a second row.
    EXPECT_GT(bottom, 10);
}

TEST(MolfileRead, AnUnreadableRecordIsLeftOutAndTold) {
    const std::string good = molfile("Good", {atomLine(0, 0, "C")}, {});
    // The middle record has no counts line. Reading has to go on after the next $$$$ line, so both
    // good records arrive and the result is partial, not failed.
    const auto l = load(good + "$$$$\nBad\n\n\nnot a counts line\n$$$$\n" + good);
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(l->result.status, IoStatus::Partial);
    EXPECT_EQ(l->doc.atomCount, 2);
    EXPECT_EQ(l->message(), "Only part of this file could be read: read records: 2, atoms: 2, "
                            "bonds: 0.\r\nNot read:\r\n"
                            "- records that could not be read, left out: 1\r\n"
                            "Save will ask for a new name.");
}

TEST(MolfileRead, ARecordCutShortKeepsWhatItHolds) {
    // The counts line announces 999 atoms and the file holds three, so the message reports 996.
    // What was read is kept, with a warning.
    const auto l = load(test::readFile(test::fixture("announces_999_atoms.mol")));
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(l->result.status, IoStatus::Partial);
    ASSERT_EQ(l->doc.atomCount, 3);
    EXPECT_EQ(l->doc.atoms[2].type, Element::O);
    EXPECT_EQ(l->doc.title, "Cut short");
    EXPECT_EQ(l->result.message->severity, Severity::Warning);
    EXPECT_EQ(l->message(), "Only part of this file could be read: read records: 1, atoms: 3, "
                            "bonds: 0.\r\nNot read:\r\n"
                            "- atoms the counts line announces but the file does not hold: 996\r\n"
                            "- bonds the counts line announces but the file does not hold: 2\r\n"
                            "Save will ask for a new name.");
    EXPECT_EQ(l->message(Russian),
              "Файл удалось прочитать только частично: прочитано записей: 1, атомов: 3, "
              "связей: 0.\r\nНе прочитано:\r\n"
              "- атомы, объявленные в строке счётчиков, но отсутствующие в файле: 996\r\n"
              "- связи, объявленные в строке счётчиков, но отсутствующие в файле: 2\r\n"
              "При сохранении будет запрошено новое имя.");

    // Cut among the bonds: the atoms and the bonds before the cut stay.
    const std::string whole =
        molfile("", {atomLine(0, 0, "C"), atomLine(1, 0, "C"), atomLine(2, 0, "C")},
                {bondLine(1, 2, 1), bondLine(2, 3, 1), bondLine(1, 2, 2)});
    // The cut falls just before the second bond line. Three bonds are announced and one is left,
    // so two are reported, and the repeated bond at the end is never reached.
    const auto cut = load(whole.substr(0, whole.find("  2  3  1")));
    EXPECT_EQ(cut->result.status, IoStatus::Partial);
    EXPECT_EQ(cut->doc.atomCount, 3);
    EXPECT_EQ(cut->doc.bondCount, 1);
    EXPECT_NE(cut->message().find("atoms: 3, bonds: 1.\r\nNot read:\r\n- bonds the counts line "
                                  "announces but the file does not hold: 2\r\nSave"),
              std::string::npos)
        << cut->message();
}

TEST(MolfileRead, ReplacesThePreviousDrawing) {
    Loaded l;
    addAtom(l.doc, Element::C, 5, 5);
    // The count is set by hand to leave something of the old drawing that reading has to clear.
    l.doc.structureCount = 1;
    std::istringstream in(molfile("", {atomLine(0, 0, "S")}, {}));
    ASSERT_TRUE(readMolfile(in, l.doc, l.context()).done());
    EXPECT_EQ(l.doc.atomCount, 1);
    EXPECT_EQ(l.doc.structureCount, 0);
    EXPECT_EQ(l.doc.atoms[0].type, Element::S);
}

struct BadFile {
    std::string bytes;
    const char* message;
};

class MolfileBadInput : public testing::TestWithParam<BadFile> {};

// A failed read first empties the document, so the atom added here has to be gone, but the title
// changes only on success.
TEST_P(MolfileBadInput, ReportsAndLeavesAnEmptyStoreAndTheTitle) {
    Loaded l;
    addAtom(l.doc, Element::C, 5, 5);
    setInfoText(l.doc.title, "Before");
    std::istringstream in(GetParam().bytes);
    const IoResult read = readMolfile(in, l.doc, l.context());
    EXPECT_FALSE(read.done());
    EXPECT_TRUE(isEmpty(l.doc));
    EXPECT_EQ(l.doc.title, "Before");
    ASSERT_TRUE(read.message);
    EXPECT_EQ(read.message->in(Russian), GetParam().message);
    EXPECT_EQ(read.message->caption, "Kestrobel");
    EXPECT_EQ(read.message->severity, Severity::Error);
}

// Shared by the files whose fourth line is absent or does not start with counts.
constexpr const char* noCounts =
    "Этот файл не является файлом MDL Molfile или SD: в нём нет строки счётчиков.\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, MolfileBadInput,
    testing::Values(
        BadFile{"", noCounts}, BadFile{"name\n\n\n", noCounts},
        BadFile{"name\n\n\nabc\n", noCounts},
        BadFile{"\n\n\n  3  0\n",
                "Этот файл MDL Molfile кончается на строке 4, раньше, чем перечислены атомы и "
                "связи, объявленные в строке счётчиков.\r\n"},
        BadFile{"\n\n\n  2  0\n" + atomLine(1, 1, "O") + "\n      x.yz       1.5    0.0000 N\n",
                "Строка 6 этого файла MDL Molfile не является строкой атома: в ней нет "
                "координат.\r\n"},
        BadFile{molfile("", {atomLine(0, 0, "C"), atomLine(1, 0, "C")}, {bondLine(1, 3, 1)}),
                "Строка 7 этого файла MDL Molfile описывает связь с атомом, которого нет в "
                "файле.\r\n"},
        BadFile{molfile("", {atomLine(0, 0, "C")}, {bondLine(1, 1, 1)}),
                "Строка 6 этого файла MDL Molfile описывает связь с атомом, которого нет в "
                "файле.\r\n"},
        BadFile{"\n\n\n  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\n",
                "Таблица связей V3000 в этом файле неполна или повреждена (строка 5).\r\n"}));

TEST(MolfileRead, MissingFileReportsFailedToOpen) {
    ScratchDir dir;
    Loaded l;
    addAtom(l.doc, Element::C, 5, 5);
    // Even when the path cannot be opened, the old drawing is cleared.
    const IoResult read = readMolfile(dir.file("none.mol"), l.doc, l.context());
    EXPECT_FALSE(read.done());
    EXPECT_EQ(l.doc.atomCount, 0);
    ASSERT_TRUE(read.message);
    EXPECT_EQ(read.message->en, "Failed to open this file.\r\n");
}

TEST(MolfileRead, WrittenDrawingReadsBackWithItsLabels) {
    ScratchDir dir;
    Document d;
    const char* labels[] = {"H2P", nullptr, "Fe2+", "R1", "13CH3", "SO3H", "D"};
    for (int i = 0; i < 7; ++i) {
        const int32_t a = addAtom(d, labels[i] ? Element::NoElement : Element::C,
                                  100 + 30 * float(i), 100 + float(i % 2) * 15);
        if (labels[i]) label(d, a, labels[i]);
    }
    // Atoms 2 and 3 are not joined, so the drawing falls into a chain of three atoms and one of
    // four.
    for (int i : {0, 1, 3, 4})
        addBond(d, i, i + 1, 1, 0, 1, 1, 0, 0, 0);
    addBond(d, 5, 6, 1, 0, 1, 1, 0, 0, 0);
    ASSERT_TRUE(saveMolfile(dir.file("x.mol"), d).done());
    Loaded l;
    ASSERT_TRUE(readMolfile(dir.file("x.mol"), l.doc, l.context()).done());
    ASSERT_EQ(l.doc.atomCount, 7);
    EXPECT_EQ(l.labelOf(0), "H2P");
    EXPECT_EQ(l.labelOf(1), "");
    EXPECT_EQ(l.labelOf(2), "Fe2+");
    EXPECT_EQ(l.labelOf(3), "R1");
    // Three stated hydrogens and two bonds are more than carbon can hold, so the count is not
    // written and reading works out two from the valence.
    EXPECT_EQ(l.labelOf(4), "13CH2"); // between R1 and SO3H
    EXPECT_EQ(l.labelOf(5), "SO3H");
    EXPECT_EQ(l.labelOf(6), "D");
    EXPECT_EQ(l.doc.atoms[1].type, Element::C);
    // The atom was drawn without an element; the file names the sulfur it bonds through, so it
    // comes back with that type, and the alias restores the text.
    EXPECT_EQ(l.doc.atoms[5].type, Element::S);
}

TEST(MolfileText, AddedAtTheGivenPlaceWithoutTouchingTheTitle) {
    Loaded l;
    addAtom(l.doc, Element::O, 5, 5);
    setInfoText(l.doc.title, "Mine");
    const std::string text =
        molfile("Theirs", {atomLine(0, 0, "C"), atomLine(0, -1, "N")}, {bondLine(1, 2, 3)});
    // The given point takes the place of the usual margins: the left and top edges of the new
    // atoms land on (200, 300), and the nitrogen one file unit lower is at 330.
    ASSERT_TRUE(addMolfileText(text, l.doc, 200, 300, l.context()).done());
    EXPECT_EQ(l.doc.title, "Mine");
    ASSERT_EQ(l.doc.atomCount, 3);
    // The atom already present keeps index 0, so the bonds of the added text have to be shifted to
    // 1 and 2.
    EXPECT_EQ(l.doc.atoms[1].x, 200);
    EXPECT_EQ(l.doc.atoms[1].y, 300);
    EXPECT_EQ(l.doc.atoms[2].y, 330);
    EXPECT_EQ(bondType(l.doc, 1, 2), 3);
    // Unlike reading a whole file, a failed addition leaves the document as it was, so there are
    // still three atoms.
    EXPECT_FALSE(addMolfileText("just words", l.doc, 0, 0, l.context()).done());
    EXPECT_EQ(l.doc.atomCount, 3);
    test::expectConsistent(l.doc);
}

} // namespace
} // namespace kestro
