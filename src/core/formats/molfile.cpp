// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/molfile.h"

#include "core/common/atomic_file.h"
#include "core/common/numbers.h"
#include "core/common/settings.h"
#include "core/common/texts.h"
#include "core/formats/partial_read.h"
#include "core/model/atom_labels.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace kestro {

namespace {

// Turns a drawing into Molfile text and puts the molecules parsed from such text into a drawing,
// with English and Russian messages about what was lost on the way. Reading goes from parseMolfile
// to placeRecords, which adds a molecule, labels its atoms, measures the result, shifts it when
// labels stick out, and starts the next record from the measured box. Writing goes from moleculeOf
// to the text writer, and the loss counts of both steps travel together to molfileLoss. While a
// record is being placed, its entries must be the last of their tables, because the shift moves
// everything from a start index to the end.
size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

/// A message around a line number.
struct LineText {
    Text before, after;
};

constexpr Text noCountsLine{
    "This file is not an MDL Molfile or SD file: it has no counts line.\r\n",
    "Этот файл не является файлом MDL Molfile или SD: в нём нет строки счётчиков.\r\n"};
constexpr LineText cutShort{
    {"This MDL Molfile ends at line ", "Этот файл MDL Molfile кончается на строке "},
    {", before the atoms and bonds its counts line announces.\r\n",
     ", раньше, чем перечислены атомы и связи, объявленные в строке счётчиков.\r\n"}};
constexpr LineText badAtomLine{
    {"Line ", "Строка "},
    {" of this MDL Molfile is not an atom line: it has no coordinates.\r\n",
     " этого файла MDL Molfile не является строкой атома: в ней нет координат.\r\n"}};
constexpr LineText badBondLine{
    {"Line ", "Строка "},
    {" of this MDL Molfile is a bond to an atom the file does not have.\r\n",
     " этого файла MDL Molfile описывает связь с атомом, которого нет в файле.\r\n"}};
constexpr LineText badV3000Table{
    {"The V3000 connection table of this file is incomplete or malformed (line ",
     "Таблица связей V3000 в этом файле неполна или повреждена (строка "},
    {").\r\n", ").\r\n"}};

constexpr Text notesHeading{"The file was opened, but the drawing does not show all of it:\r\n",
                            "Файл открыт, но рисунок показывает его не полностью:\r\n"};
constexpr Text lossHeading{"The file was saved, but it does not hold all the drawing shows:\r\n",
                           "Файл сохранён, но в нём не всё, что показывает рисунок:\r\n"};

constexpr Text radicalsNote{"radicals, read with their hydrogens only",
                            "радикалы, прочитанные только с их атомами водорода"};
constexpr Text queriesNote{"query atoms and bonds, read as plain atoms and single bonds",
                           "атомы и связи запросов, прочитанные как обычные атомы и одинарные "
                           "связи"};
constexpr Text unknownDoublesNote{"double bonds of unknown geometry, drawn as plain double bonds",
                                  "двойные связи неизвестной геометрии, показанные как обычные"};
constexpr Text repeatedBondsNote{"repeated bonds between the same two atoms, left out",
                                 "повторные связи между теми же двумя атомами, пропущены"};
constexpr Text flattenedNote{"atoms with a z coordinate, drawn flat",
                             "атомы с координатой z, показанные на плоскости"};
constexpr Text unreadRecordsNote{"records that could not be read, left out",
                                 "записи, которые не удалось прочитать, пропущены"};
constexpr Text missingAtomsNote{"atoms the counts line announces but the file does not hold",
                                "атомы, объявленные в строке счётчиков, но отсутствующие в файле"};
constexpr Text missingBondsNote{"bonds the counts line announces but the file does not hold",
                                "связи, объявленные в строке счётчиков, но отсутствующие в файле"};

constexpr Text pseudoAtomsLoss{"labels that name no element, written as pseudo-atoms (R# or *)",
                               "подписи, не называющие элемент, записаны как псевдоатомы (R# "
                               "или *)"};
constexpr Text groupsLoss{"group labels, written as the atom they bond through",
                          "подписи групп, записанные как атом, через который группа связана"};
constexpr Text droppedTextsLoss{"label texts a V3000 file cannot hold, left out",
                                "тексты подписей, которые файл V3000 не может хранить, пропущены"};
constexpr Text aromaticLoss{"aromatic bonds that cannot alternate, written as aromatic (type 4)",
                            "ароматические связи, которые нельзя чередовать, записаны как "
                            "ароматические (тип 4)"};
constexpr Text hydrogensLoss{"hydrogen counts too large for their atom's bonds, left to its "
                             "valence",
                             "числа атомов водорода, слишком большие для связей атома, заменены "
                             "валентными"};
constexpr Text bandsLoss{"bold, hashed and dashed bonds, written as plain single bonds",
                         "жирные, штрихованные и пунктирные связи, записанные как простые "
                         "одинарные"};
constexpr Text unknownBondsLoss{"bonds of a type the drawing does not show, left out",
                                "связи неизвестного типа, пропущены"};
constexpr Text changedTextsLoss{"names cut at 80 characters, and names and label texts with "
                                "control characters or a leading $$$$ written with ? for them",
                                "имена, сокращённые до 80 символов, и имена и тексты подписей, "
                                "в которых управляющие символы и начальные $$$$ записаны как ?"};

/// A heading and the lines "text: count" of the counts that are not 0, in both languages, as
/// information; nothing when every count is 0.
std::optional<IoMessage> countedLines(Text heading,
                                      std::initializer_list<std::pair<Text, int32_t>> counts) {
    // The heading goes in before the counts are looked at, so without this test a read with
    // nothing to report would still return a message made of the heading alone.
    if (std::all_of(counts.begin(), counts.end(), [](const auto& c) { return c.second == 0; }))
        return std::nullopt;
    IoMessage m = ioMessage(heading);
    m.severity = Severity::Information;
    for (const auto& [text, count] : counts) {
        if (count == 0) continue;
        // Both texts grow in the same pass, so they list the same counts in the same order. With
        // radicals at 2 the English text gains "radicals, read with their hydrogens only: 2" and a
        // line break.
        for (int32_t language : {English, Russian}) {
            std::string& out = language == Russian ? m.ru : m.en;
            out += text.in(language);
            out += ": ";
            out += std::to_string(count);
            out += "\r\n";
        }
    }
    return m;
}

IoMessage faultMessage(MolfileFault fault, int32_t line) {
    const auto around = [&](const LineText& t) {
        const std::string n = std::to_string(line);
        return IoMessage{.en = std::string(t.before.en) + n + std::string(t.after.en),
                         .ru = std::string(t.before.ru) + n + std::string(t.after.ru)};
    };
    // Callers pass the fault of a parse that gave no record. parseMolfile has by then replaced
    // None with NoCountsLine, so None is not expected here; it shares that message, which takes no
    // line number.
    switch (fault) {
    case MolfileFault::CutShort:
        return around(cutShort);
    case MolfileFault::BadAtomLine:
        return around(badAtomLine);
    case MolfileFault::BadBondLine:
        return around(badBondLine);
    case MolfileFault::BadV3000Table:
        return around(badV3000Table);
    case MolfileFault::NoCountsLine:
    case MolfileFault::None:
        break;
    }
    return ioMessage(noCountsLine);
}

/// Done, with what the drawing could not show as information.
IoResult withNotes(const MolfileNotes& n) {
    return {IoStatus::Done, countedLines(notesHeading, {{radicalsNote, n.radicals},
                                                        {queriesNote, n.queries},
                                                        {unknownDoublesNote, n.unknownDoubles},
                                                        {repeatedBondsNote, n.repeatedBonds},
                                                        {flattenedNote, n.flattened},
                                                        {unreadRecordsNote, n.unreadRecords},
                                                        {missingAtomsNote, n.missingAtoms},
                                                        {missingBondsNote, n.missingBonds}})};
}

/// Partial when the parse left out records, atoms or bonds of the file; done with the notes
/// otherwise.
IoResult readResult(const MolfileParse& parse) {
    const MolfileNotes& n = parse.notes;
    // One non-zero count among these three is enough to make the read partial; the remaining
    // notes, such as flattened atoms, leave it done.
    std::vector<TwoLanguages> unread;
    for (const auto& [text, count] :
         {std::pair{unreadRecordsNote, n.unreadRecords},
          std::pair{missingAtomsNote, n.missingAtoms}, std::pair{missingBondsNote, n.missingBonds}})
        if (count != 0)
            unread.push_back({std::string(text.en) + ": " + std::to_string(count),
                              std::string(text.ru) + ": " + std::to_string(count)});
    if (unread.empty()) return withNotes(n);
    // The three counts already stand in `unread`, so they are set to 0 in a copy; otherwise the
    // notes attached to the partial result would report them a second time.
    MolfileNotes kept = n;
    kept.unreadRecords = kept.missingAtoms = kept.missingBonds = 0;
    int32_t atoms = 0, bonds = 0;
    for (const Molecule& mol : parse.records) {
        atoms += static_cast<int32_t>(mol.atoms.size());
        bonds += static_cast<int32_t>(mol.bonds.size());
    }
    const std::string records = std::to_string(parse.records.size());
    const TwoLanguages read{"records: " + records + ", atoms: " + std::to_string(atoms) +
                                ", bonds: " + std::to_string(bonds),
                            "записей: " + records + ", атомов: " + std::to_string(atoms) +
                                ", связей: " + std::to_string(bonds)};
    return partialRead(read, unread, withNotes(kept).message);
}

/// Room between records, and between rows of records.
constexpr float recordGap = 30, rowGap = 30;
/// A record's name label starts this far left of its left-most atom and is centred this far
/// below its lowest.
constexpr float nameIndent = 5, nameDrop = 20;
/// Records wrap to a new row before they would pass this x, the page's width less a margin.
constexpr float rowEnd = 827 - 15;
// How far, in drawing units, labels may reach past the upper left corner of a record's place
// before the record is moved. With the first record of a file placed at (15, 10), labels may start
// at x 5 and y 0.
constexpr float labelRoom = 10;
constexpr int32_t defaultCharset = 1;

struct Extent {
    float left, top, right, bottom;
    void add(float l, float t, float r, float b) {
        left = std::min(left, l);
        top = std::min(top, t);
        right = std::max(right, r);
        bottom = std::max(bottom, b);
    }
};

/// Gives the atoms of a placed record their labels; returns the box of the atoms and labels.
Extent labelRecord(Document& doc, const Molecule& mol, const PlacedMolecule& placed,
                   const ReadContext& context, const LabelDefaults& defaults) {
    Extent box{placed.left, placed.top, placed.right, placed.bottom};
    for (size_t i = 0; i < mol.atoms.size(); ++i) {
        // The i-th atom of the molecule is taken to be the i-th one added by addMolecule, so a
        // record's atoms must stand together and in the same order in both tables.
        const int32_t a = placed.firstAtom + static_cast<int32_t>(i);
        const AtomLabelChoice choice = labelFor(doc, a, mol.atoms[i]);
        if (choice.kind == AtomLabelChoice::Generated)
            setAtomElement(context.measure, doc, defaults, a, doc.atoms[idx(a)].type);
        else if (choice.kind == AtomLabelChoice::Text)
            createAtomLabel(context.measure, doc, defaults, a, choice.text);
        if (const int32_t l = doc.atoms[idx(a)].label; l >= 0) {
            const Label& label = doc.labels[idx(l)];
            box.add(label.left, label.top, label.right, label.bottom);
        }
    }
    return box;
}

/// Moves the atoms, labels and structures from the given indices on.
void moveFrom(Document& doc, int32_t atom, int32_t label, int32_t structure, float dx, float dy) {
    // Each loop runs to the current end of its table, so entries ahead of the given indices stay
    // put. This is right only while nothing else has been added after the record.
    for (int32_t a = atom; a < doc.atomCount; ++a) {
        doc.atoms[idx(a)].x += dx;
        doc.atoms[idx(a)].y += dy;
    }
    for (int32_t l = label; l < doc.labelCount; ++l) {
        Label& t = doc.labels[idx(l)];
        t.left += dx;
        t.right += dx;
        t.top += dy;
        t.bottom += dy;
    }
    for (int32_t s = structure; s < doc.structureCount; ++s) {
        doc.structures[idx(s)].x += dx;
        doc.structures[idx(s)].y += dy;
    }
}

/// Lays the records out in rows from (left, top), each with its name below it. A record whose
/// labels reach further than `labelRoom` left of or above its place moves right or down.
void placeRecords(Document& doc, const std::vector<Molecule>& records, float left, float top,
                  const ReadContext& context) {
    const LabelDefaults defaults = labelDefaults(context.settings, context.drawingColor);
    float x = left, rowTop = top, rowBottom = top;
    for (const Molecule& mol : records) {
        // The first atom seeds both ends of the range. Starting from 0 instead would count the
        // distance to the origin as width for a molecule drawn far from it. A molecule without
        // atoms gets width 0.
        double minX = 0, maxX = 0;
        for (size_t i = 0; i < mol.atoms.size(); ++i) {
            minX = i == 0 ? mol.atoms[i].x : std::min(minX, mol.atoms[i].x);
            maxX = i == 0 ? mol.atoms[i].x : std::max(maxX, mol.atoms[i].x);
        }
        const double width = (maxX - minX) * documentUnitsPerMolfileUnit;
        // The test on x keeps the first record of a row where it is, so a record wider than the
        // page does not leave an empty row behind. For a later one, x 700 and width 150 give 850,
        // past 812, so it starts at `left`, 30 below the lowest point so far. Labels are not part
        // of this width.
        if (x > left && x + width > rowEnd) {
            x = left;
            rowTop = rowBottom + rowGap;
        }
        // These counts must be taken before addMolecule and the labels append to the tables: they
        // are the start indices moveFrom needs to shift this record and no earlier one.
        const int32_t firstLabel = doc.labelCount, firstStructure = doc.structureCount;
        const PlacedMolecule placed = addMolecule(doc, mol, x, rowTop, context.settings.width);
        Extent box = labelRecord(doc, mol, placed, context, defaults);
        if (!mol.name.empty()) {
            // The fraction of the lowest atom's y is cut off before the drop is added: 130.7 gives
            // 150. Without atoms there is no bottom to hang the name from, so it goes to the top
            // of the row.
            const float nameY = mol.atoms.empty()
                                    ? rowTop
                                    : static_cast<float>(truncToInt(placed.bottom)) + nameDrop;
            const int32_t l = createFreeLabelFromLeft(
                context.measure, doc, defaults, x - nameIndent, nameY, mol.name, defaultCharset);
            const Label& name = doc.labels[idx(l)];
            box.add(name.left, name.top, name.right, name.bottom);
        }
        // A shift is needed just when the box passes the allowed room. At x 15 the limit is 5: a
        // box starting at 2 moves right by 3, while one starting at 8 gives -3 and is held at 0,
        // so a record is not pulled left or up.
        const float dx = std::max(0.0f, x - labelRoom - box.left);
        const float dy = std::max(0.0f, rowTop - labelRoom - box.top);
        if (dx > 0 || dy > 0) {
            moveFrom(doc, placed.firstAtom, firstLabel, firstStructure, dx, dy);
            // The shift moved the drawn entries but not this box. Its right and bottom edges are
            // stretched to match, since the next x and the row's bottom come from them; left and
            // top are not used again.
            box.add(box.left, box.top, box.right + dx, box.bottom + dy);
        }
        // The next record clears labels and name as well as atoms, and the larger of the two
        // values keeps x from moving back.
        x = std::max(box.right, x) + recordGap;
        rowBottom = std::max(rowBottom, box.bottom);
    }
}

} // namespace

DrawingMolfile writeMolfile(const Document& doc, MolfileKind kind, bool selectedOnly) {
    DrawnMolecule drawn = moleculeOf(doc, selectedOnly);
    DrawingMolfile out;
    // Two kinds of loss are kept apart: what moleculeOf could not take from the drawing, and what
    // the text writer could not put in the file. A refusal by the writer is passed on in `file`,
    // so callers must check file.refused before they use the text.
    out.drawing = drawn.lost;
    out.file = writeMolfile(std::move(drawn.molecule), kind == MolfileKind::SdFile);
    return out;
}

std::optional<IoMessage> molfileLoss(const DrawingMolfile& written) {
    const MolfileLoss& f = written.file.lost;
    const DrawingLoss& d = written.drawing;
    return countedLines(lossHeading, {{pseudoAtomsLoss, f.pseudoAtoms},
                                      {groupsLoss, f.groups},
                                      {droppedTextsLoss, f.droppedTexts},
                                      {changedTextsLoss, f.changedTexts},
                                      {aromaticLoss, f.aromaticBonds},
                                      {hydrogensLoss, f.hydrogens},
                                      {bandsLoss, d.bandBonds},
                                      {unknownBondsLoss, d.unknownBonds}});
}

IoResult saveMolfile(const std::string& path, const Document& doc, MolfileKind kind) {
    const DrawingMolfile written = writeMolfile(doc, kind);
    // The refusal is checked before the path is touched, so a drawing no Molfile can hold leaves
    // an existing file as it was.
    if (written.file.refused) return ioFailure(*written.file.refused);
    if (const WriteResult file = writeFileAtomically(path, written.file.text); !file)
        return saveFailure(path, file);
    return {IoStatus::Done, molfileLoss(written)};
}

IoResult readMolfile(const std::string& path, Document& doc, const ReadContext& context) {
    // Binary mode hands the bytes to the parser with their line ends unchanged. Whether the open
    // worked is not tested here: the stream overload tests it, after it has reset the store.
    std::ifstream in(path, std::ios::binary);
    return readMolfile(in, doc, context);
}

IoResult readMolfile(std::istream& in, Document& doc, const ReadContext& context) {
    // Must stay ahead of both failure returns, since callers are promised an empty store on
    // failure.
    resetStore(doc);
    if (!in) return ioFailure(fileOpenFailed);
    const MolfileParse parse = parseMolfile(in);
    // One readable record is enough to go on; bad records beside it are counted in the notes. The
    // fault and its line are looked at just when nothing could be read.
    if (parse.records.empty()) return ioFailure(faultMessage(parse.fault, parse.faultLine));
    // This is the first record that could be read, which need not be the first in the file.
    setInfoText(doc.title, parse.records.front().name);
    placeRecords(doc, parse.records, 15, 10, context);
    return readResult(parse);
}

void addMolecules(Document& doc, const std::vector<Molecule>& molecules, float left, float top,
                  const ReadContext& context) {
    placeRecords(doc, molecules, left, top, context);
}

IoResult addMolfileText(std::string_view text, Document& doc, float left, float top,
                        const ReadContext& context) {
    const MolfileParse parse = parseMolfile(text);
    // Checked before the first change to `doc`, which keeps a failure free of side effects.
    if (parse.records.empty()) return ioFailure(faultMessage(parse.fault, parse.faultLine));
    placeRecords(doc, parse.records, left, top, context);
    // Unlike in readMolfile, records left out here are reported as information on a result that is
    // done, not as a partial read.
    return withNotes(parse.notes);
}

} // namespace kestro
