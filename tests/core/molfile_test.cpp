// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/molfile.h"

#include "core/app/lifecycle.h"
#include "core/app/settings.h"
#include "core/common/texts.h"
#include "core/render/recording_surface.h"
#include "support/fixtures.h"
#include "support/store_invariants.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kestro {
namespace {

using test::FakeHost;
using test::ScratchDir;

void addAtom(Document& d, int32_t type, float x, float y) {
    const int32_t index = appendAtom(d);
    ensureHeadroom(d);
    Atom& a = d.atoms[size_t(index)];
    a.type = type;
    a.x = x;
    a.y = y;
}

/// The document read and the messages the editor showed about it.
struct Loaded {
    Document doc;
    FakeHost host;
    RecordingSurface measure;
    Settings settings;
    bool ok = false;

    template <typename Source> bool read(Source&& from, int32_t language) {
        const IoResult result = readMolfile(from, doc, {settings, measure, {}});
        showMessage(host, result, language);
        return result.done();
    }
};

std::unique_ptr<Loaded> load(const std::string& bytes, int32_t language = English) {
    auto l = std::make_unique<Loaded>();
    l->settings.width = 2.5f;
    std::istringstream in(bytes);
    l->ok = l->read(in, language);
    return l;
}

/// Saves as the editor does, its message going to the host.
IoStatus save(const std::string& path, const Document& d, int32_t language, FakeHost& host) {
    const IoResult saved = saveMolfile(path, d);
    showMessage(host, saved, language);
    return saved.status;
}

/// A Molfile of the given atom and bond lines, LF ended.
std::string molfile(const std::string& name, const std::string& counts,
                    std::initializer_list<std::string> body) {
    std::string s = name + "\n  test\n\n" + counts + "\n";
    for (const std::string& line : body)
        s += line + "\n";
    return s + "M  END\n";
}

std::string atomLine(double x, double y, const std::string& symbol) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%10.4f%10.4f%10.4f %-3s 0  0  0  0  0  0  0  0  0  0  0  0", x,
                  y, 0.0, symbol.c_str());
    return buf;
}

// ---------------------------------------------------------------------------------------------
// Writing

TEST(MolfileWrite, WritesTheV2000LayoutWithCrLf) {
    Document d;
    addAtom(d, Element::C, 30, -60);
    addAtom(d, Element::Cl, 45.5f, 15);
    addAtom(d, Element::NoElement, 0, 0);
    addBond(d, 0, 1, 2, 0, 1.3f, 1.0f, 255, 0, 0);
    addBond(d, 1, 2, 1, 1, 1.3f, 1.0f, 0, 0, 0);
    setInfoText(d.title, "not exported");
    EXPECT_EQ(writeMolfile(d),
              "\r\n  KESTROBEL\r\n\r\n"
              "  3  2  0  0  0  0  0  0  0  0999 V2000\r\n"
              "    1.0000   -2.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\r\n"
              "    1.5167    0.5000    0.0000 Cl  0  0  0  0  0  0  0  0  0  0  0  0\r\n"
              "    0.0000    0.0000    0.0000     0  0  0  0  0  0  0  0  0  0  0  0\r\n"
              "  1  2  2  0  0  0  0\r\n"
              "  2  3  1  0  0  0  0\r\n"
              "M  END\r\n");
}

struct SymbolCase {
    int32_t type;
    const char* symbol;
};

class MolfileSymbols : public testing::TestWithParam<SymbolCase> {};

TEST_P(MolfileSymbols, AtomLineKeepsItsColumns) {
    Document d;
    addAtom(d, GetParam().type, -300, 1234.5f);
    const std::string file = writeMolfile(d);
    const std::string line = file.substr(file.find("V2000\r\n") + 7, 71);
    EXPECT_EQ(line.substr(69), "\r\n");
    EXPECT_EQ(line.substr(0, 20), "  -10.0000   41.1500");
    EXPECT_EQ(line.substr(31, 2), GetParam().symbol);
}

INSTANTIATE_TEST_SUITE_P(EveryType, MolfileSymbols,
                         testing::Values(SymbolCase{0, "  "}, SymbolCase{1, "C "},
                                         SymbolCase{2, "N "}, SymbolCase{3, "O "},
                                         SymbolCase{4, "S "}, SymbolCase{5, "F "},
                                         SymbolCase{6, "Cl"}, SymbolCase{7, "Br"},
                                         SymbolCase{8, "  "}, SymbolCase{-1, "  "}));

TEST(MolfileWrite, BondTypesUnchangedAndVariantsDropped) {
    Document d;
    for (int i = 0; i < 12; ++i)
        addAtom(d, Element::C, float(i) * 20, 0);
    // Aromatic ring bonds, then every single-bond variant (plain, wedges, bands, dashed).
    for (int i = 0; i < 6; ++i)
        addBond(d, i, (i + 1) % 6, 4, 0, 1.3f, 1.0f, 0, 0, 0);
    for (int v = 0; v <= 5; ++v)
        addBond(d, 6 + v, v == 5 ? 0 : 7 + v, 1, v, 1.3f, 1.0f, 0, 0, 0);
    const std::string file = writeMolfile(d);
    for (int i = 0; i < 6; ++i) {
        const std::string ring = "  " + std::to_string(i + 1) + "  " +
                                 std::to_string((i + 1) % 6 + 1) + "  4  0  0  0  0\r\n";
        EXPECT_NE(file.find(ring), std::string::npos) << ring;
    }
    EXPECT_NE(file.find("  7  8  1  0  0  0  0\r\n  8  9  1  0"), std::string::npos);
    EXPECT_NE(file.find(" 12  1  1  0  0  0  0\r\nM  END"), std::string::npos);
}

TEST(MolfileSave, At255AtomsSavesAnd256Refuses) {
    ScratchDir dir;
    const std::string path = dir.file("big.mol");
    test::writeFile(path, "previous");
    Document d;
    for (int i = 0; i < 255; ++i)
        addAtom(d, Element::C, float(i), 0);
    FakeHost host;
    EXPECT_EQ(save(path, d, Russian, host), IoStatus::Done);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(test::readFile(path).substr(0, 22), "\r\n  KESTROBEL\r\n\r\n255  ");

    test::writeFile(path, "previous");
    addAtom(d, Element::C, 1, 1);
    EXPECT_EQ(save(path, d, Russian, host), IoStatus::Failed);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              "MDL Molfile format V2000 file can store up to 255 atoms.\r\nYour data have more "
              "atoms. Please decrease atoms quantity.\r\nFile not saved.");
    EXPECT_EQ(host.messages[0].caption, "Save to Molfile error!");
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(test::readFile(path), "previous");
}

TEST(MolfileSave, RefusesWhatTheColumnsCannotHold) {
    const auto farAtom = [](Document& d) { addAtom(d, Element::C, 3.1e6f, 0); };
    const auto longBondType = [](Document& d) {
        addAtom(d, Element::C, 0, 0);
        addAtom(d, Element::C, 10, 0);
        addBond(d, 0, 1, 1000, 0, 1, 1, 0, 0, 0);
    };
    const auto thousandBonds = [](Document& d) {
        for (int i = 0; i < 46; ++i)
            addAtom(d, Element::C, float(i), 0);
        for (int i = 0; i < 46; ++i)
            for (int j = i + 1; j < 46 && d.bondCount < 1000; ++j)
                addBond(d, i, j, 1, 0, 1, 1, 0, 0, 0);
    };
    for (const auto& build : {+farAtom, +longBondType, +thousandBonds}) {
        Document d;
        build(d);
        EXPECT_EQ(molfileFit(d), MolfileFit::OutOfColumns);
        ScratchDir dir;
        FakeHost host;
        EXPECT_EQ(save(dir.file("x.mol"), d, Russian, host), IoStatus::Failed);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_TRUE(host.messages[0].text.starts_with("Файл формата MDL Molfile V2000"));
        EXPECT_FALSE(std::filesystem::exists(dir.file("x.mol")));
    }
    Document edge;
    addAtom(edge, Element::C, 2999999.0f, -299999.0f); // 99999.9667 and -9999.9667 still fit
    EXPECT_EQ(molfileFit(edge), MolfileFit::Fits);
}

TEST(MolfileSave, UnwritablePathReportsNothing) {
    ScratchDir dir;
    Document d;
    addAtom(d, Element::C, 0, 0);
    FakeHost host;
    EXPECT_EQ(save(dir.file("no/such/x.mol"), d, English, host), IoStatus::Failed);
    EXPECT_TRUE(host.messages.empty());
}

TEST(MolfileSave, UnwritablePathIsToldOnlyOnTheCommandLine) {
    ScratchDir dir;
    Document d;
    addAtom(d, Element::C, 0, 0);
    const IoResult saved = saveMolfile(dir.file("no/such/x.mol"), d);
    EXPECT_EQ(saved.status, IoStatus::Failed);
    ASSERT_TRUE(saved.message);
    EXPECT_EQ(saved.message->en, "the file could not be written");
    EXPECT_EQ(saved.message->ru, "не удалось записать файл");
    EXPECT_FALSE(saved.message->editorShows);
}

// ---------------------------------------------------------------------------------------------
// Reading

struct ImportSymbol {
    const char* symbol;
    int32_t type;
};

class MolfileImportSymbols : public testing::TestWithParam<ImportSymbol> {};

TEST_P(MolfileImportSymbols, FirstCharacterDecides) {
    const auto l = load(molfile("", "  1  0", {atomLine(0, 0, GetParam().symbol)}));
    ASSERT_TRUE(l->ok);
    ASSERT_EQ(l->doc.atomCount, 1);
    EXPECT_EQ(l->doc.atoms[0].type, GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MolfileImportSymbols,
    testing::Values(ImportSymbol{"C", 1}, ImportSymbol{"Ca", 1}, ImportSymbol{"Cl", 6},
                    ImportSymbol{"N", 2}, ImportSymbol{"Na", 2}, ImportSymbol{"O", 3},
                    ImportSymbol{"Os", 3}, ImportSymbol{"S", 4}, ImportSymbol{"Si", 4},
                    ImportSymbol{"F", 5}, ImportSymbol{"Fe", 5}, ImportSymbol{"Br", 7},
                    ImportSymbol{"B", 0}, ImportSymbol{"H", 0}, ImportSymbol{"P", 0},
                    ImportSymbol{"I", 0}, ImportSymbol{"", 0}, ImportSymbol{"cl", 0}));

TEST(MolfileRead, RoundTripKeepsAtomsAndBondsMovedToTheCorner) {
    Document d;
    addAtom(d, Element::C, 300, 400);
    addAtom(d, Element::C, 330, 382.5f);
    addAtom(d, Element::O, 360, 400);
    addAtom(d, Element::N, 270, 450);
    addAtom(d, Element::NoElement, 390, 420);
    addBond(d, 0, 1, 1, 5, 1.3f, 0.5f, 200, 0, 0);
    addBond(d, 1, 2, 1, 0, 1.3f, 1.0f, 0, 0, 0);
    addBond(d, 0, 3, 2, 0, 1.3f, 1.0f, 0, 0, 0);
    addBond(d, 2, 4, 3, 0, 1.3f, 1.0f, 0, 0, 0);
    const auto l = load(writeMolfile(d));
    ASSERT_TRUE(l->ok);
    const Document& r = l->doc;
    test::expectConsistent(r);
    ASSERT_EQ(r.atomCount, 5);
    ASSERT_EQ(r.bondCount, 4);
    const float dx = 270 - 15, dy = 382.5f - 10.5f; // the fraction of the top-most y stays
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.atoms[size_t(i)].type, d.atoms[size_t(i)].type) << i;
        EXPECT_NEAR(r.atoms[size_t(i)].x, d.atoms[size_t(i)].x - dx, 0.01) << i;
        EXPECT_NEAR(r.atoms[size_t(i)].y, d.atoms[size_t(i)].y - dy, 0.01) << i;
    }
    for (int i = 0; i < 4; ++i) {
        const Bond& b = r.bonds[size_t(i)];
        EXPECT_EQ(b.start, d.bonds[size_t(i)].start);
        EXPECT_EQ(b.end, d.bonds[size_t(i)].end);
        EXPECT_EQ(b.type, d.bonds[size_t(i)].type);
        EXPECT_EQ(b.typeex, 0);
        EXPECT_EQ(b.width, 2.5f);
        EXPECT_EQ(b.rate, 1.0f);
        EXPECT_EQ(b.colorr + b.colorg + b.colorb, 0);
    }
    EXPECT_EQ(r.title, "");
    // The oxygen and the nitrogen are labelled; carbon and the atom of no element are not.
    ASSERT_EQ(r.labelCount, 2);
    ASSERT_GE(r.atoms[2].text, 0);
    ASSERT_GE(r.atoms[3].text, 0);
    EXPECT_EQ(r.labels[size_t(r.atoms[2].text)].text, "O");
    EXPECT_EQ(r.labels[size_t(r.atoms[3].text)].text, "HN");
    EXPECT_EQ(r.atoms[4].text, -1);
}

TEST(MolfileRead, NameLineBecomesTitleAndLabelBelowTheDrawing) {
    const auto l = load(molfile("Ethanol", "  2  1  0  0  0  0  0  0  0  0999 V2000",
                                {atomLine(1, 1, "C"), atomLine(2, 3, "O"), "  1  2  1  0"}));
    ASSERT_TRUE(l->ok);
    const Document& d = l->doc;
    EXPECT_EQ(d.title, "Ethanol");
    EXPECT_EQ(d.atoms[0].x, 15);
    EXPECT_EQ(d.atoms[0].y, 10);
    EXPECT_EQ(d.atoms[1].y, 70);
    ASSERT_EQ(d.labelCount, 2);
    const Label& title = d.labels[1];
    EXPECT_EQ(title.text, "Ethanol");
    EXPECT_EQ(title.atom, -1);
    EXPECT_EQ(title.left, 10);
    EXPECT_EQ((title.top + title.bottom) / 2, 90); // 20 below the lowest atom
    EXPECT_EQ(title.align, 3);
    EXPECT_EQ(title.charset, 1);
    EXPECT_EQ(title.style, 0);
    test::expectConsistent(d);
}

TEST(MolfileRead, TitleLabelOfAFileWithoutAtoms) {
    const auto l = load(molfile("Nothing", "  0  0", {}));
    ASSERT_TRUE(l->ok);
    ASSERT_EQ(l->doc.labelCount, 1);
    EXPECT_EQ((l->doc.labels[0].top + l->doc.labels[0].bottom) / 2, 10);
}

TEST(MolfileRead, LineOfMoreThan81CharactersEndsTheFile) {
    const std::string first = atomLine(0, 0, "N"), second = atomLine(1, 0, "O");
    for (size_t length : {81u, 82u}) {
        const std::string padded = second + std::string(length - second.size(), ' ');
        const auto l = load(molfile("", "  2  1", {first, padded, "  1  2  2"}));
        ASSERT_TRUE(l->ok);
        ASSERT_EQ(l->doc.atomCount, 2);
        EXPECT_EQ(l->doc.atoms[1].type, length == 81 ? Element::O : Element::NoElement);
        EXPECT_EQ(l->doc.bondCount, length == 81 ? 1 : 0);
    }
}

TEST(MolfileRead, ShortFileKeepsFreshAtomsAndNoBonds) {
    const auto l = load("\n\n\n  3  2\n" + atomLine(1, 1, "O"));
    ASSERT_TRUE(l->ok);
    const Document& d = l->doc;
    ASSERT_EQ(d.atomCount, 3);
    EXPECT_EQ(d.bondCount, 0);
    EXPECT_EQ(d.atoms[1].type, Element::NoElement);
    // The missing atoms stay at the origin, which the placement moves with the rest.
    EXPECT_EQ(d.atoms[1].x, 15);
    EXPECT_EQ(d.atoms[1].y, 10);
    EXPECT_EQ(d.atoms[0].x, 45);
    test::expectConsistent(d);
}

TEST(MolfileRead, BondsOutsideTheAtomsAreSkipped) {
    const auto l = load(
        molfile("", "  3  7",
                {atomLine(0, 0, "C"), atomLine(1, 0, "C"), atomLine(2, 0, "C"), "  0  1  1",
                 "  1  4  1", " -1  2  1", "  2  2  1", "  1  2  2", "  2  1  3", "  3  2  4"}));
    ASSERT_TRUE(l->ok);
    const Document& d = l->doc;
    ASSERT_EQ(d.bondCount, 2);
    EXPECT_EQ(bondType(d, 0, 1), 2);
    EXPECT_EQ(bondType(d, 1, 2), 4);
    test::expectConsistent(d);
}

TEST(MolfileRead, UnparsableNumbersReadAsZeroAndLaterLinesAreIgnored) {
    const auto l = load(
        molfile("", "  2  1abc",
                {"      x.yz       1.5    0.0000 N   0  0", atomLine(2, 0, "C"), "  1  2  ?"}) +
        "M  CHG  1   1   1\n$$$$\nsecond\n\n\n  1  0\n");
    ASSERT_TRUE(l->ok);
    const Document& d = l->doc;
    ASSERT_EQ(d.atomCount, 2);
    EXPECT_EQ(d.atoms[0].x, 15); // x read as 0
    EXPECT_EQ(d.atoms[0].y, 55); // 1.5 * 30, moved down with the top-most atom
    ASSERT_EQ(d.bondCount, 1);
    EXPECT_EQ(d.bonds[0].type, 0);
}

TEST(MolfileRead, ReadsCrLfAndHugeCoordinatesStayFinite) {
    const auto l = load("t\r\n\r\n\r\n  2  0\r\n      1e38     -1e38    0.0000 Cl  0\r\n" +
                        atomLine(0, 0, "Br") + "\r\n");
    ASSERT_TRUE(l->ok);
    const Document& d = l->doc;
    EXPECT_EQ(d.title, "t");
    EXPECT_EQ(d.atoms[0].type, Element::Cl);
    EXPECT_EQ(d.atoms[1].type, Element::Br);
    EXPECT_EQ(d.atoms[1].x, 15);
    EXPECT_NEAR(d.atoms[0].x, 15 + 99999.9999 * 30, 1);
    EXPECT_EQ(d.atoms[0].y, 10);
}

TEST(MolfileRead, ReplacesThePreviousDrawing) {
    Loaded l;
    addAtom(l.doc, Element::C, 5, 5);
    l.doc.structureCount = 1;
    std::istringstream in(molfile("", "  1  0", {atomLine(0, 0, "S")}));
    ASSERT_TRUE(l.read(in, English));
    EXPECT_EQ(l.doc.atomCount, 1);
    EXPECT_EQ(l.doc.structureCount, 0);
    EXPECT_EQ(l.doc.atoms[0].type, Element::S);
}

struct BadFile {
    const char* bytes;
    const char* message;
};

class MolfileBadInput : public testing::TestWithParam<BadFile> {};

TEST_P(MolfileBadInput, ReportsAndLeavesAnEmptyStoreAndTheTitle) {
    Loaded l;
    addAtom(l.doc, Element::C, 5, 5);
    setInfoText(l.doc.title, "Before");
    std::istringstream in(GetParam().bytes);
    EXPECT_FALSE(l.read(in, Russian));
    EXPECT_TRUE(isEmpty(l.doc));
    EXPECT_EQ(l.doc.title, "Before");
    ASSERT_EQ(l.host.messages.size(), 1u);
    EXPECT_EQ(l.host.messages[0].text, GetParam().message);
    EXPECT_EQ(l.host.messages[0].caption, "Kestrobel");
}

INSTANTIATE_TEST_SUITE_P(
    Files, MolfileBadInput,
    testing::Values(
        BadFile{"",
                "Этот файл не является файлом MDL Molfile V2000: в нём нет строки счётчиков.\r\n"},
        BadFile{"name\n\n\n", "Этот файл не является файлом MDL Molfile V2000: в нём нет строки "
                              "счётчиков.\r\n"},
        BadFile{"name\n\n\nabc\n", "Этот файл не является файлом MDL Molfile V2000: в нём нет "
                                   "строки счётчиков.\r\n"},
        BadFile{"\n\n\n  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\n",
                "Файлы MDL Molfile V3000 не читаются. Пожалуйста, сохраните этот файл в "
                "формате V2000.\r\n"}));

TEST(MolfileRead, MissingFileReportsFailedToOpen) {
    ScratchDir dir;
    Loaded l;
    addAtom(l.doc, Element::C, 5, 5);
    EXPECT_FALSE(l.read(dir.file("none.mol"), English));
    EXPECT_EQ(l.doc.atomCount, 0);
    ASSERT_EQ(l.host.messages.size(), 1u);
    EXPECT_EQ(l.host.messages[0].text, "Failed to open this file.\r\n");
}

TEST(MolfileRead, SavedFileReadsBackFromDisk) {
    ScratchDir dir;
    Document d;
    addAtom(d, Element::Br, 100, 100);
    addAtom(d, Element::F, 130, 100);
    addBond(d, 0, 1, 1, 0, 1, 1, 0, 0, 0);
    FakeHost host;
    ASSERT_EQ(save(dir.file("x.mol"), d, English, host), IoStatus::Done);
    Loaded l;
    ASSERT_TRUE(l.read(dir.file("x.mol"), English));
    EXPECT_EQ(l.doc.atoms[0].type, Element::Br);
    EXPECT_EQ(l.doc.atoms[1].type, Element::F);
    EXPECT_EQ(bondType(l.doc, 0, 1), 1);
}

} // namespace
} // namespace kestro
