// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/ksb.h"

#include "core/app/lifecycle.h"
#include "core/app/settings.h"
#include "core/common/texts.h"
#include "core/render/recording_surface.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

using test::FakeHost;
using test::ScratchDir;

// The readers' input starts with this line, and EmptyDocument expects writeKsb to produce it byte
// for byte, so a change here moves the expectations for both directions.
const std::string root21 = "<ksb ver=2.1 generator=Kestrobel genver=2.6>\r\n";
const std::string root20 = "<ksb ver=2.0 generator=Kestrobel genver=2.0>\r\n";

/// The document read and the messages the editor showed about it.
struct Loaded {
    // Filled by readKsb, and left empty or partly filled when the read fails or stops early.
    Document doc;
    FakeHost host;
    // Handed to readKsb together with the settings. A fresh one per load keeps what was recorded
    // for one file out of the next.
    RecordingSurface measure;
    IoResult result;
};

// Writes the bytes to a scratch file, reads them with readKsb and passes the result on to
// showMessage. Tests can therefore compare what the reader reports (result.message) with what the
// user sees (host.messages). The language goes to showMessage alone, so it cannot alter what is
// read.
std::unique_ptr<Loaded> load(const std::string& bytes, Settings settings = {},
                             int32_t language = English) {
    ScratchDir dir;
    const std::string path = dir.file("in.ksb");
    test::writeFile(path, bytes);
    // On the heap, so a test can load a second file into the same pointer without Loaded having to
    // be movable.
    auto l = std::make_unique<Loaded>();
    l->result = readKsb(path, l->doc, {settings, l->measure, {}});
    showMessage(l->host, l->result, language);
    return l;
}

/// A small drawing with one of everything, and fields away from their defaults.
Document sampleDocument() {
    Document d;
    setInfoText(d.title, "Aspirin");
    setInfoText(d.author, "A. Chemist");
    // The tables below are filled by index, structures[0] and labels[1] included, so their slots
    // have to exist before anything is stored.
    ensureHeadroom(d);
    const float xs[] = {100.25f, 121.9f, 143.5f};
    for (int i = 0; i < 3; ++i) {
        Atom& a = d.atoms[size_t(appendAtom(d))];
        a.type = i == 2 ? Element::Cl : Element::C;
        a.x = xs[i];
        // Gives -12.5, -11.5 and -10.5, which puts negative coordinates through the writer and the
        // reader.
        a.y = -12.5f + float(i);
    }
    // Type 0 is an atom without an element. The writer leaves out its type line, which
    // BlocksAndNumberFormats relies on.
    d.atoms[0].type = 0;
    d.structures[0] = {
        .type = ObjectType::Cyclohexane, .x = 10, .y = 20, .x2 = 30, .y2 = 40.125f, .angle = 1.5};
    // The slot was filled directly rather than appended, so the count has to be raised by hand.
    // The same goes for labelCount below.
    d.structureCount = 1;
    d.atoms[1].structure = 0;
    // After the document come start, end, type, typeex, width, rate and the red, green and blue
    // parts. The next bond runs from 2 to 1 on purpose, so that a swap of its ends would show.
    addBond(d, 0, 1, 2, 0, 1.3f, 1.0f, 10, 20, 30);
    addBond(d, 2, 1, 1, 3, 2.0f, 0.75f, 0, 0, 255);
    Label& l = d.labels[0];
    setLabelText(l, "Cl");
    l.formula = 1;
    l.left = 140;
    l.right = 150.5f;
    l.top = -20;
    l.bottom = -5;
    // Half of a two-way link; the other half is atoms[2].label = 0 below. The reader drops a 2.1
    // link when the two sides disagree, so setting one without the other would break the round
    // trip.
    l.atom = 2;
    l.size = 12;
    l.font = 15;
    l.colorr = 1;
    l.colorbb = 255;
    l.transparent = 1;
    l.italic = 1;
    l.charset = 204;
    l.align = 3;
    d.atoms[2].label = 0;
    Label& free = d.labels[1];
    // Bytes above 0x7f must pass through writing and reading unchanged. The space after \xe1 also
    // ends the hex escape.
    setLabelText(free, "\xc0\xe1 yield 95%");
    free.font = 60; // outside the font table: written without a name line
    free.bold = 1;
    d.labelCount = 2;
    return d;
}

TEST(KsbWrite, EmptyDocument) {
    // An empty document still gets its info and statistics sections with empty values and zero
    // counts, but no atom, bond, structure or text blocks.
    EXPECT_EQ(writeKsb(Document{}), root21 +
                                        "<info>\r\ntitle=;\r\nauthor=;\r\n</info>\r\n"
                                        "<statistics>\r\natom=0;\r\nbond=0;\r\nstructure=0;\r\n"
                                        "text=0;\r\n</statistics>\r\n</ksb>\r\n");
    EXPECT_EQ(root21.size(), 46u); // 45 bytes with a bare line feed
}

// Looks for fragments rather than comparing the whole output. Where a fragment spans several lines
// it also fixes their order and shows that nothing stands between them.
TEST(KsbWrite, BlocksAndNumberFormats) {
    const std::string out = writeKsb(sampleDocument());
    // Atom 0 has type 0, so text follows the opening tag directly. Coordinates are written with
    // three decimals, and -1 stands for no label and no structure.
    EXPECT_NE(
        out.find("<atom>\r\ntext=-1;\r\nx=100.250;\r\ny=-12.500;\r\nstructure=-1;\r\n</atom>"),
        std::string::npos);
    EXPECT_NE(out.find("<atom>\r\ntype=Cl;\r\ntext=0;\r\nx=143.500;"), std::string::npos);
    EXPECT_NE(out.find("<bond>\r\nstart=2;\r\nend=1;\r\ncolorr=0;\r\ncolorg=0;\r\ncolorb=255;\r\n"
                       "type=1;\r\ntypeex=3;\r\nwidth=2.000;\r\nrate=0.750;\r\n</bond>"),
              std::string::npos);
    // Fields that sampleDocument leaves alone show their defaults here: zero for the third and
    // fourth points, a white background (255, 255, 255), transparent 1 and text -1.
    EXPECT_NE(
        out.find("<structure>\r\ntype=2;\r\nx=10.000;\r\ny=20.000;\r\nx2=30.000;\r\n"
                 "y2=40.125;\r\nx3=0.000;\r\ny3=0.000;\r\nx4=0.000;\r\ny4=0.000;\r\n"
                 "colorr=0;\r\ncolorg=0;\r\ncolorb=0;\r\ncolorbr=255;\r\ncolorbg=255;\r\n"
                 "colorbb=255;\r\ntransparent=1;\r\ntext=-1;\r\nangle=1.500;\r\n</structure>"),
        std::string::npos);
    // The style key carries Label::formula, and font index 15 is written as a face name rather
    // than as a number.
    EXPECT_NE(out.find("atom=2;\r\nstyle=1;\r\nname=Courier New;\r\nsize=12;"), std::string::npos);
    // Here size follows style directly, which proves that font 60 produced no name line.
    EXPECT_NE(out.find("atom=-1;\r\nstyle=0;\r\nsize=0;"), std::string::npos);
    EXPECT_NE(out.find("charset=204;\r\ntext=Cl;\r\nalign=3;\r\n</text>"), std::string::npos);
}

TEST(KsbRoundTrip, WrittenFileReadsBackToTheSameTablesAndBytes) {
    const Document original = sampleDocument();
    const std::string bytes = writeKsb(original);
    auto l = load(bytes);
    ASSERT_EQ(l->result.status, IoStatus::Done);
    EXPECT_TRUE(l->host.messages.empty());
    const Document& d = l->doc;
    EXPECT_EQ(d.title, "Aspirin");
    EXPECT_EQ(d.author, "A. Chemist");
    ASSERT_EQ(d.atomCount, 3);
    ASSERT_EQ(d.bondCount, 2);
    ASSERT_EQ(d.structureCount, 1);
    ASSERT_EQ(d.labelCount, 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.atoms[size_t(i)].type, original.atoms[size_t(i)].type);
        // Three decimals are written, so a coordinate may come back off by up to half a
        // thousandth.
        EXPECT_NEAR(d.atoms[size_t(i)].x, original.atoms[size_t(i)].x, 0.0005);
        EXPECT_EQ(d.atoms[size_t(i)].structure, original.atoms[size_t(i)].structure);
        EXPECT_EQ(d.atoms[size_t(i)].label, original.atoms[size_t(i)].label);
    }
    EXPECT_EQ(d.bonds[1].start, 2);
    EXPECT_EQ(d.bonds[1].colorb, 255);
    EXPECT_EQ(d.bonds[1].rate, 0.75f);
    // Asked as 1 to 2 although the bond is stored as 2 to 1, so the lookup must not depend on
    // direction.
    EXPECT_EQ(bondType(d, 1, 2), 1);
    // Atom 1 is the end of both bonds, 0 to 1 and 2 to 1.
    EXPECT_EQ(degree(d, 1), 2);
    EXPECT_EQ(d.structures[0].angle, 1.5);
    EXPECT_EQ(d.labels[0].font, 15);
    EXPECT_EQ(d.labels[0].charset, 204);
    EXPECT_EQ(d.labels[0].italic, 1);
    EXPECT_EQ(d.labels[1].text, "\xc0\xe1 yield 95%");
    EXPECT_EQ(d.labels[1].font, 0); // no name line
    EXPECT_FALSE(d.atoms[0].selected);
    // The written bond block has no key for anchorrate, so this value is set while reading.
    EXPECT_EQ(d.bonds[0].anchorrate, 1.0f);
    EXPECT_EQ(d.version.major, "2");
    EXPECT_EQ(d.version.minor, "1");
    EXPECT_EQ(d.version.generator, "Kestrobel");
    // Versions are kept as text and split at the dot: genver=2.6 gives the minor part "6".
    EXPECT_EQ(d.version.generatorMinor, "6");

    Document again = sampleDocument();
    // Font 60 is lost on the first trip and comes back as 0, so the expected document takes the
    // same 0 before the two outputs are compared.
    again.labels[1].font = 0;
    EXPECT_EQ(writeKsb(d), writeKsb(again));
}

TEST(KsbRead, TagsAndKeysMatchWithoutCaseButElementLettersDoNot) {
    // The last x line has no semicolon on purpose: "12.5" loses its 5, and the remaining "12."
    // reads as 12.
    auto l = load(root21 + "<ATOM>\r\nX=5;\r\nY=6;\r\ntype=cl;\r\n</atom>\r\n"
                           "<Atom>\r\nTYPE=Cl;\r\nx=12.5\r\n</ATOM>\r\n</ksb>\r\n");
    ASSERT_EQ(l->doc.atomCount, 2);
    EXPECT_EQ(l->doc.atoms[0].x, 5.0f);
    EXPECT_EQ(l->doc.atoms[0].y, 6.0f);
    EXPECT_EQ(l->doc.atoms[0].type, 0); // lower-case "cl" names no element
    EXPECT_EQ(l->doc.atoms[1].type, Element::Cl);
    EXPECT_EQ(l->doc.atoms[1].x, 12.0f); // the last character is always dropped
}

// A key in the file matches the first known name that begins with it, so abbreviations work and
// the order of the names decides between them. "typeex" is longer than "type" and so cannot be a
// prefix of it. Reordering the names would change how shortened keys are read.
TEST(KsbRead, KeysArePrefixesTriedInOrder) {
    // The two empty atoms come first so that the bond from 0 to 1 has valid ends; a bond to a
    // missing atom would be dropped.
    auto l = load(root21 + "<atom>\r\n</atom>\r\n<atom>\r\n</atom>\r\n<bond>\r\nsta=0;\r\ne=1;\r\n"
                           "t=2;\r\ntypeex=4;\r\nw=3;\r\n</bond>\r\n<text>\r\nna=Times;\r\n"
                           "s=1;\r\nsiz=9;\r\n</text>\r\n</ksb>\r\n");
    ASSERT_EQ(l->doc.bondCount, 1);
    const Bond& b = l->doc.bonds[0];
    EXPECT_EQ(b.start, 0); // "st" would be taken for structure
    EXPECT_EQ(b.end, 1);
    EXPECT_EQ(b.type, 2);   // "t" is taken for type, the first name it starts
    EXPECT_EQ(b.typeex, 4); // "typeex" is not taken for type
    EXPECT_EQ(b.width, 3.0f);
    const Label& t = l->doc.labels[0];
    EXPECT_EQ(t.font, 42); // Times New Roman, the first face starting with "Times"
    EXPECT_EQ(t.size, 9);
    EXPECT_EQ(t.formula, 0); // "s" is "structure", which a text block ignores
}

TEST(KsbRead, PendingBondCarriesOverAndStatisticsAreIgnored) {
    auto l = load(root21 + "<statistics>\r\natom=40;\r\nbond=9;\r\n</statistics>\r\n" +
                  "<atom>\r\n</atom>\r\n<atom>\r\n</atom>\r\n<atom>\r\n</atom>\r\n"
                  "<bond>\r\nstart=0;\r\nend=1;\r\ncolorr=200;\r\ntype=1;\r\nwidth=1.3;\r\n"
                  "</bond>\r\n<bond>\r\nstart=2;\r\n</bond>\r\n</ksb>\r\n");
    // The announced 40 atoms create nothing; the count comes from the blocks. WhatIsLeftOutIsSaid
    // shows that the announced numbers are still compared with what was read.
    EXPECT_EQ(l->doc.atomCount, 3);
    ASSERT_EQ(l->doc.bondCount, 2);
    EXPECT_EQ(l->doc.bonds[1].start, 2);
    // The second block gives just start=2. Its end, colour and width stay from the bond before,
    // because the pending bond is not reset between blocks.
    EXPECT_EQ(l->doc.bonds[1].end, 1);
    EXPECT_EQ(l->doc.bonds[1].colorr, 200);
    EXPECT_EQ(l->doc.bonds[1].width, 1.3f);
}

TEST(KsbRead, SectionStateMachine) {
    // Keys outside a section and after an unknown tag are ignored; an opening tag starts a new
    // section without a closing one; "</bond" adds the pending bond from any open section.
    auto l = load(root21 + "x=99;\r\n<atom>\r\nx=1;\r\n<atom>\r\nx=2;\r\n<unknown>\r\nx=3;\r\n"
                           "</unknown>\r\n<atom>\r\n<bond>\r\nstart=0;\r\nend=2;\r\n<atom>\r\n"
                           "</bondage>\r\n</ksb>\r\n<atom>\r\n</atom>\r\n");
    // The four atoms are those with x=1 and x=2, the one opened after the unknown tag and the one
    // opened inside the bond section. The atom after </ksb> is not read.
    ASSERT_EQ(l->doc.atomCount, 4);
    EXPECT_EQ(l->doc.atoms[0].x, 1.0f);
    // Still 2: the x=3 under the unknown tag did not reach the atom opened before it.
    EXPECT_EQ(l->doc.atoms[1].x, 2.0f);
    EXPECT_EQ(l->doc.atoms[2].x, 0.0f);
    ASSERT_EQ(l->doc.bondCount, 1);
    EXPECT_EQ(l->doc.bonds[0].end, 2);
}

TEST(KsbRead, LongLineEndsTheFile) {
    // "x=" and ";" add three characters to the digits, so 276 digits make a line of 279, the
    // longest accepted, and 277 digits make 280. The line end is not counted.
    const std::string ok(279 - 2 - 1, '1'), tooLong(280 - 2 - 1, '1');
    auto l = load(root21 + "<atom>\r\nx=" + ok + ";\r\n</atom>\r\n<atom>\r\n</atom>\r\n</ksb>\r\n");
    EXPECT_EQ(l->doc.atomCount, 2);
    // 276 digits lie far beyond the range of a float, so the test asks for a huge value and not
    // for an exact one.
    EXPECT_GT(l->doc.atoms[0].x, 1e30f);
    EXPECT_EQ(l->result.status, IoStatus::Done);
    l = load(root21 + "<atom>\r\nx=" + tooLong + ";\r\n</atom>\r\n<atom>\r\n</atom>\r\n</ksb>\r\n");
    // The atom was added when its tag was read, so it stays with x at 0. The overlong line and the
    // second atom after it are lost.
    EXPECT_EQ(l->doc.atomCount, 1);
    EXPECT_EQ(l->doc.atoms[0].x, 0.0f);
    EXPECT_EQ(l->result.status, IoStatus::Partial);
}

/// The message of a file read in part names what was read and each thing that was not.
struct PartialCase {
    std::string bytes;
    // Counts expected in the document after reading. They are also used to build the expected
    // message, so they include labels made on reading.
    int32_t atoms, bonds, structures, labels;
    std::vector<std::string> unread; ///< the lines after "- ", in English
};

std::string fixtureText(const std::string& name) {
    return test::readFile(test::fixture(name));
}

// Keeps the text up to the mark, without the mark itself. If the mark is missing, find gives npos
// and the whole text comes back uncut, so the mark must match the fixture exactly.
std::string cutBefore(const std::string& text, const std::string& mark) {
    return text.substr(0, text.find(mark));
}

TEST(KsbRead, WhatIsLeftOutIsSaid) {
    const std::string atom = "<atom>\r\nx=1;\r\n</atom>\r\n";
    const std::vector<PartialCase> cases = {
        {fixtureText("long_line.ksb"),
         3,
         2,
         1,
         1,
         {"line 61 and all after it: longer than 279 characters",
          "labels the file announces but does not hold: 1 of 2"}},
        {fixtureText("cut_in_half.ksb"),
         3,
         1,
         0,
         0,
         {"the rest of the file: it ends after line 39 without its closing tag </ksb>",
          "bonds the file announces but does not hold: 1 of 2",
          "graphic objects the file announces but does not hold: 1 of 1",
          "labels the file announces but does not hold: 2 of 2"}},
        {fixtureText("garbage_after_header.ksb"),
         0,
         0,
         0,
         0,
         {"the rest of the file: it ends after line 7 without its closing tag </ksb>",
          "lines that are neither a tag nor a key: 3, the first is line 5"}},
        {root21 + atom + "just words\r\n<atom>\r\nnot a key\r\n</atom>\r\n<picture>\r\n</ksb>\r\n",
         2,
         0,
         0,
         0,
         {"lines that are neither a tag nor a key: 3, the first is line 5"}},
        {root21 + "<statistics>\r\natom=3;\r\ntext=1;\r\n</statistics>\r\n" + atom + "</ksb>\r\n",
         1,
         0,
         0,
         0,
         {"atoms the file announces but does not hold: 2 of 3",
          "labels the file announces but does not hold: 1 of 1"}},
        {cutBefore(fixtureText("version10.ksb"), "   1   2  2"),
         3,
         1,
         0,
         2,
         {"bonds the file announces but does not hold: 1 of 2",
          "graphic objects the file announces but does not hold: 1 of 1",
          "labels the file announces but does not hold: 1 of 1"}},
    };
    for (const PartialCase& c : cases) {
        SCOPED_TRACE(c.unread.front());
        // Loading in Russian lets one pass check both texts: the English one in the result and the
        // Russian one on the host.
        auto l = load(c.bytes, {}, Russian);
        EXPECT_EQ(l->result.status, IoStatus::Partial);
        // A partial read counts as done, so done() alone does not tell a caller that something was
        // left out.
        EXPECT_TRUE(l->result.done());
        EXPECT_EQ(l->doc.atomCount, c.atoms);
        EXPECT_EQ(l->doc.bondCount, c.bonds);
        EXPECT_EQ(l->doc.structureCount, c.structures);
        EXPECT_EQ(l->doc.labelCount, c.labels);
        ASSERT_TRUE(l->result.message);
        std::string expected =
            "Only part of this file could be read: read atoms: " + std::to_string(c.atoms) +
            ", bonds: " + std::to_string(c.bonds) +
            ", graphic objects: " + std::to_string(c.structures) +
            ", labels: " + std::to_string(c.labels) + ".\r\nNot read:\r\n";
        // The whole message is compared as one string, so the unread lines must be listed in the
        // order in which the reader reports them.
        for (const std::string& line : c.unread)
            expected += "- " + line + "\r\n";
        // Version 1.0 files also carry (their atom labels are made, not read) the obsolete-version
        // notice.
        if (c.bytes.starts_with("<ksb ver=1.0"))
            expected += "This KSB version 1.0 is obsolete. Please update this file.\r\n";
        EXPECT_EQ(l->result.message->en, expected + "Save will ask for a new name.");
        EXPECT_EQ(l->result.message->severity, Severity::Warning);
        // Shown in the program's language, with the warning icon.
        ASSERT_EQ(l->host.messages.size(), 1u);
        EXPECT_EQ(l->host.messages[0].icon, MessageIcon::Warning);
        EXPECT_TRUE(l->host.messages[0].text.starts_with(
            "Файл удалось прочитать только частично: прочитано атомов: " +
            std::to_string(c.atoms)));
        EXPECT_TRUE(
            l->host.messages[0].text.ends_with("При сохранении будет запрошено новое имя."));
    }
}

TEST(KsbRead, WholeFilesAreNotPartial) {
    for (const char* name :
         {"handwritten21.ksb", "every_kind.ksb", "version20.ksb", "version10.ksb"}) {
        SCOPED_TRACE(name);
        // Blank lines added after the closing tag must not turn a whole file into a partial one.
        auto l = load(fixtureText(name) + "\r\n\r\n");
        EXPECT_EQ(l->result.status, IoStatus::Done);
        // Guards against a fixture that reads as an empty document and would otherwise pass
        // unnoticed.
        EXPECT_GT(l->doc.atomCount, 0);
    }
    // Blank lines, keys no section uses, and what follows the closing tag are no loss.
    auto l = load(root21 + "\r\n  \r\n<structure>\r\nx3=0;\r\n</structure>\r\n</ksb>\r\nafter\r\n");
    EXPECT_EQ(l->result.status, IoStatus::Done);
    // Done does not by itself mean silence, since an old version is Done and still carries a
    // notice. Here there must be no message.
    EXPECT_FALSE(l->result.message);
}

TEST(KsbRead, AcceptsBareLineFeeds) {
    auto l = load("<ksb ver=2.1 generator=Kestrobel genver=2.6>\n<atom>\ny=7;\n</atom>\n</ksb>\n");
    ASSERT_EQ(l->doc.atomCount, 1);
    // The value loses its semicolon and nothing more, just as it does with CR LF line ends.
    EXPECT_EQ(l->doc.atoms[0].y, 7.0f);
}

TEST(KsbRead, Version20Rules) {
    auto l = load(root20 +
                  "<info>\r\ntitle=T;\r\n</info>\r\n"
                  "<atom>\r\ntype=C;\r\ntext=5;\r\n</atom>\r\n<atom>\r\ntype=C;\r\n</atom>\r\n"
                  "<bond>\r\nstart=0;\r\nend=1;\r\nwidth=1.3;\r\ncolorr=200;\r\nrate=3;\r\n"
                  "type=1;\r\n</bond>\r\n<text>\r\natom=1;\r\nalign=2;\r\ntext=X;\r\n</text>\r\n"
                  "</ksb>\r\n");
    ASSERT_EQ(l->result.status, IoStatus::Done);
    // Version 2.0 reading passes over several keys that 2.1 takes: the title here, and the rate,
    // colour and atom text checked below.
    EXPECT_EQ(l->doc.title, "");
    ASSERT_EQ(l->doc.bondCount, 1);
    // The file says rate=3, yet the bond of width 1.3 gets a rate of 1.
    EXPECT_FLOAT_EQ(l->doc.bonds[0].rate, 1.0f);
    EXPECT_EQ(l->doc.bonds[0].colorr, 0);
    EXPECT_EQ(l->doc.atoms[0].label, -1); // no text key in 2.0
    EXPECT_EQ(l->doc.atoms[1].label, 0);  // linked from the label side
    EXPECT_EQ(l->doc.labels[0].atom, 1);
    ASSERT_EQ(l->host.messages.size(), 1u);
    EXPECT_EQ(l->host.messages[0].text,
              "This KSB version 2.0 is obsolete. Please update this file.\r\n");
    EXPECT_EQ(l->host.messages[0].icon, MessageIcon::Information);
}

TEST(KsbRead, OldVersionsGenerateAtomLabels) {
    // A chain C-C-N drawn left to right: the nitrogen reads "NH2", starting on the atom.
    auto l = load(root20 + "<atom>\r\ntype=C;\r\nx=100;\r\ny=100;\r\n</atom>\r\n"
                           "<atom>\r\ntype=C;\r\nx=121;\r\ny=112;\r\n</atom>\r\n"
                           "<atom>\r\ntype=N;\r\nx=143;\r\ny=100;\r\n</atom>\r\n"
                           "<atom>\r\ntype=O;\r\nx=300;\r\ny=300;\r\n</atom>\r\n"
                           "<bond>\r\nstart=0;\r\nend=1;\r\ntype=1;\r\nwidth=1.3;\r\n</bond>\r\n"
                           "<bond>\r\nstart=1;\r\nend=2;\r\n</bond>\r\n"
                           "<text>\r\natom=3;\r\nsize=12;\r\nname=Arial;\r\ntext=OH;\r\n</text>\r\n"
                           "</ksb>\r\n");
    const Document& d = l->doc;
    // The label from the file keeps index 0 and the generated one is appended after it. The two
    // carbons get none.
    ASSERT_EQ(d.labelCount, 2);
    const Label& oxygen = d.labels[0];
    EXPECT_EQ(oxygen.text, "O"); // an isolated oxygen: the file's label is rewritten
    EXPECT_EQ(d.atoms[3].label, 0);
    const Label& nitrogen = d.labels[1];
    // One single bond leaves the nitrogen two hydrogens. That bond's block has no type line; the
    // type 1 carries over from the bond before.
    EXPECT_EQ(nitrogen.text, "NH2");
    EXPECT_EQ(nitrogen.atom, 2);
    EXPECT_EQ(nitrogen.align, 3);
    EXPECT_EQ(nitrogen.formula, 1);
    EXPECT_EQ(d.atoms[2].label, 1);
    // Starting on the atom: the first character's centre lies on x = 143.
    const float w1 = float(HeightMetrics::charWidth(nitrogen.size));
    EXPECT_FLOAT_EQ(nitrogen.left, 143 - w1 / 2);
    EXPECT_FLOAT_EQ(nitrogen.top, 100 - float(nitrogen.size) / 2);
    // Three characters must reach further than two widths of the first one, so the box covers the
    // whole text and not just the letter on the atom.
    EXPECT_GT(nitrogen.right, nitrogen.left + 2 * w1);

    auto v10 = load(test::readFile(test::fixture("version10.ksb")));
    ASSERT_EQ(v10->doc.labelCount, 3);
    EXPECT_EQ(v10->doc.labels[1].text, "Cl");
    EXPECT_EQ(v10->doc.labels[2].text, "NH");
}

TEST(KsbRead, NotifyOffLoadsOldVersionsSilently) {
    Settings quiet;
    quiet.notify = false;
    // showMessage is given no settings, so the reader itself has to act on notify.
    auto l = load(root20 + "</ksb>\r\n", quiet, Russian);
    EXPECT_EQ(l->result.status, IoStatus::Done);
    EXPECT_TRUE(l->host.messages.empty());
}

TEST(KsbRead, Version10FixedColumns) {
    Settings settings;
    // Bonds of a 1.0 file take their width from the settings. An uncommon value shows that it
    // really comes from there.
    settings.width = 2.5f;
    auto l = load(test::readFile(test::fixture("version10.ksb")), settings);
    ASSERT_EQ(l->result.status, IoStatus::Done);
    const Document& d = l->doc;
    ASSERT_EQ(d.atomCount, 3);
    EXPECT_EQ(d.atoms[0].x, 100.0f);
    EXPECT_EQ(d.atoms[0].y, 200.0f);
    EXPECT_EQ(d.atoms[0].type, Element::C);
    EXPECT_EQ(d.atoms[1].type, Element::Cl);
    EXPECT_EQ(d.atoms[2].type, Element::N);
    EXPECT_EQ(d.atoms[0].structure, 0);
    ASSERT_EQ(d.bondCount, 2);
    EXPECT_EQ(d.bonds[1].type, 2);
    EXPECT_EQ(d.bonds[1].width, 2.5f);
    EXPECT_EQ(d.bonds[1].rate, 1.0f);
    ASSERT_EQ(d.structureCount, 1);
    EXPECT_EQ(d.structures[0].type, ObjectType::Cyclohexane);
    EXPECT_EQ(d.structures[0].x2, 130.0f);
    EXPECT_DOUBLE_EQ(d.structures[0].angle, 0.5236);
    ASSERT_EQ(d.labelCount, 3); // the file's label, then the Cl and NH labels made on reading
    const Label& t = d.labels[0];
    EXPECT_EQ(t.text, "Reflux, 2 h");
    EXPECT_EQ(t.size, 14);
    EXPECT_EQ(t.font, 42);
    EXPECT_EQ(t.charset, 1);
    EXPECT_EQ(t.transparent, 1);
    EXPECT_EQ(t.colorbg, 255);
    EXPECT_EQ(t.left, 300.0f);
    EXPECT_EQ(t.bottom, 416.0f);
    EXPECT_EQ(t.formula, 1);
    EXPECT_TRUE(t.selected);
    // Three atoms and ten spare slots.
    EXPECT_EQ(d.atoms.size(), 13u); // headroom from the counts line
    EXPECT_EQ(d.version.major, "1");
}

TEST(KsbRead, VersionDispatchAndMessages) {
    struct Case {
        std::string first;
        int32_t language;
        IoStatus status;
        // Empty when the editor must show nothing.
        std::string message;
    };
    const Case cases[] = {
        {"<ksb ver=1.5 generator=Kestrobel genver=2.6>", English, IoStatus::Failed, ""},
        {"<ksb ver=3.0 generator=Kestrobel genver=2.6>", English, IoStatus::Failed,
         "This version of Kestrobel obsolete to read this file.\r\nPlease update this version."},
        {"<ksb ver=2.2 generator=Kestrobel genver=2.6>", Russian, IoStatus::Failed,
         "Эта версия Kestrobel устарела для чтения этого файла.\r\nПожалуйста обновите данную "
         "версию."},
        {"<ksb>", English, IoStatus::Failed,
         "This version of Kestrobel obsolete to read this file.\r\nPlease update this version."},
        {"<KSB ver=2.1 generator=Kestrobel genver=2.6>", English, IoStatus::Failed,
         "Failed to open this file.\r\n"},
        {"", Russian, IoStatus::Failed, "Не удалось открыть этот файл.\r\n"},
        {"hello", English, IoStatus::Failed, "Failed to open this file.\r\n"},
    };
    for (const Case& c : cases) {
        // The body holds a valid atom, so an atom count of 0 proves that reading stopped at the
        // first line. With an empty first text the file starts with a blank line; it is not an
        // empty file. The <KSB case shows that the root tag, unlike the section tags, must be in
        // lower case.
        auto l = load(c.first + "\r\n<atom>\r\n</atom>\r\n</ksb>\r\n", {}, c.language);
        EXPECT_EQ(l->result.status, c.status) << c.first;
        EXPECT_EQ(l->doc.atomCount, 0) << c.first;
        if (c.message.empty()) {
            EXPECT_TRUE(l->host.messages.empty()) << c.first;
        } else {
            ASSERT_EQ(l->host.messages.size(), 1u) << c.first;
            EXPECT_EQ(l->host.messages[0].text, c.message);
            EXPECT_EQ(l->host.messages[0].caption, "Kestrobel");
            EXPECT_EQ(l->host.messages[0].icon, MessageIcon::Error);
        }
    }
}

TEST(KsbRead, UnsupportedVersionIsToldOnlyOnTheCommandLine) {
    auto l = load("<ksb ver=1.5 generator=Kestrobel genver=2.6>\r\n</ksb>\r\n", {}, Russian);
    EXPECT_EQ(l->result.status, IoStatus::Failed);
    ASSERT_TRUE(l->result.message);
    EXPECT_EQ(l->result.message->en, "KSB version 1.5 cannot be read");
    EXPECT_EQ(l->result.message->ru, "Версия KSB 1.5 не читается");
    EXPECT_EQ(l->result.message->severity, Severity::Error);
    // This flag is why the host receives nothing although the result carries a message.
    EXPECT_FALSE(l->result.message->editorShows);
    EXPECT_TRUE(l->host.messages.empty());
}

TEST(KsbRead, MissingFileLeavesAnEmptyDocumentAndBlankVersion) {
    // Starts from a filled document, so the test also shows that a failed read clears what was
    // there.
    Document d = sampleDocument();
    FakeHost host;
    RecordingSurface measure;
    const auto r = readKsb("/nonexistent/x.ksb", d, {Settings{}, measure, {}});
    showMessage(host, r, English);
    EXPECT_EQ(r.status, IoStatus::Failed);
    EXPECT_TRUE(isEmpty(d));
    // A single space, not an empty string, marks a version that was not read.
    EXPECT_EQ(d.version.major, " ");
    EXPECT_EQ(d.version.generator, " ");
    ASSERT_EQ(host.messages.size(), 1u);
}

TEST(KsbRead, BrokenReferencesAreRepaired) {
    auto l =
        load(root21 + "<atom>\r\ntext=7;\r\nstructure=3;\r\n</atom>\r\n" // label and ring missing
                      "<atom>\r\ntext=0;\r\nstructure=0;\r\n</atom>\r\n" // label 0 names atom 1
                      "<atom>\r\ntext=0;\r\n</atom>\r\n"                 // label 0 is not its own
                      "<structure>\r\ntype=8;\r\n</structure>\r\n"       // an arrow is no ring
                      "<bond>\r\nstart=0;\r\nend=5;\r\ntype=1;\r\n</bond>\r\n"
                      "<bond>\r\nstart=1;\r\nend=1;\r\n</bond>\r\n"
                      "<bond>\r\nstart=-3;\r\nend=1;\r\n</bond>\r\n"
                      "<bond>\r\nstart=0;\r\nend=1;\r\n</bond>\r\n"
                      "<bond>\r\nstart=1;\r\nend=0;\r\ntype=2;\r\n</bond>\r\n" // pair repeated
                      "<text>\r\natom=1;\r\n</text>\r\n<text>\r\natom=2;\r\n</text>\r\n"
                      "<text>\r\natom=99;\r\n</text>\r\n</ksb>\r\n");
    const Document& d = l->doc;
    EXPECT_EQ(d.atoms[0].label, -1);
    EXPECT_EQ(d.atoms[0].structure, -1);
    // This link survives because both sides agree: atom 1 names label 0 and label 0 names atom 1.
    // Label 1 names atom 2, but atom 2 names label 0, so both of those are reset to -1.
    EXPECT_EQ(d.atoms[1].label, 0);
    EXPECT_EQ(d.atoms[1].structure, -1);
    EXPECT_EQ(d.atoms[2].label, -1);
    EXPECT_EQ(d.labels[0].atom, 1);
    EXPECT_EQ(d.labels[1].atom, -1);
    EXPECT_EQ(d.labels[2].atom, -1);
    // Of the five blocks, the first has a missing end, the second joins an atom to itself, the
    // third has a negative start and the fifth repeats the pair of the fourth.
    ASSERT_EQ(d.bondCount, 1);
    // The type 1 was set in the first block, which was itself dropped, and carried over to the
    // fourth. The repeated pair with type 2 does not replace it.
    EXPECT_EQ(bondType(d, 0, 1), 1);
}

TEST(KsbRead, OverlongValuesAreCutAtTheirFields) {
    // With their keys and semicolons these lines are 276 and 257 characters long, within the limit
    // of 279, so it is the fields that cut the values and not the line reader.
    const std::string text(270, 'a'), title(250, 't');
    auto l = load(root21 + "<info>\r\ntitle=" + title + ";\r\n</info>\r\n<text>\r\ntext=" + text +
                  ";\r\n</text>\r\n</ksb>\r\n");
    EXPECT_EQ(l->doc.title, std::string(95, 't'));
    EXPECT_EQ(l->doc.labels[0].text, std::string(255, 'a'));
}

TEST(KsbSave, WritesWholeFileOrReportsFailure) {
    ScratchDir dir;
    const std::string path = dir.file("out.ksb");
    test::writeFile(path, "old contents");
    FakeHost host;
    // Saves, shows the message as the editor would and returns whether the save was done, so one
    // call covers the file and the text shown.
    const auto save = [&](const std::string& to, int32_t language) {
        const IoResult saved = saveKsb(to, sampleDocument());
        showMessage(host, saved, language);
        return saved.done();
    };
    ASSERT_TRUE(save(path, English));
    EXPECT_EQ(test::readFile(path), writeKsb(sampleDocument()));
    // One entry in the directory: the old file was replaced and no helper file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    EXPECT_TRUE(host.messages.empty());

    for (int32_t language : {English, Russian}) {
        // Two ways to fail: a parent directory that does not exist, and a target that is itself a
        // directory. Run in two languages, they give the four messages checked below, the English
        // pair first.
        EXPECT_FALSE(save(dir.file("missing/out.ksb"), language));
        EXPECT_FALSE(save(dir.path().string(), language));
    }
    ASSERT_EQ(host.messages.size(), 4u);
    EXPECT_EQ(host.messages[0].text,
              "Failed to save \"" + dir.file("missing/out.ksb") + "\": No such file or directory.");
    EXPECT_EQ(host.messages[1].text,
              "Failed to save \"" + dir.path().string() + "\": Is a directory.");
    // Just the sentence around it is translated; the reason from the system stays as it is.
    EXPECT_EQ(host.messages[2].text, "Не удалось сохранить «" + dir.file("missing/out.ksb") +
                                         "»: No such file or directory.");
    EXPECT_EQ(host.messages[2].icon, MessageIcon::Error);
    // The failed saves must leave the file written earlier untouched.
    EXPECT_EQ(test::readFile(path), writeKsb(sampleDocument()));
}

} // namespace
} // namespace kestro
