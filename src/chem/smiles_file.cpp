// SPDX-License-Identifier: GPL-3.0-or-later
#include "chem/smiles_file.h"

#include "chem/smiles.h"
#include "core/common/atomic_file.h"
#include "core/common/settings.h"
#include "core/formats/molfile.h"
#include "core/model/store.h"

#include <fstream>
#include <sstream>

namespace kestro {

namespace {

constexpr Text noSmiles{"This file holds no SMILES.\r\n", "В этом файле нет строк SMILES.\r\n"};
constexpr Text writeFailed{"the file could not be written", "не удалось записать файл"};

/// Page margins of a drawing read from a file, as Molfiles are placed.
constexpr float fileLeft = 15, fileTop = 10;

} // namespace

IoResult addSmilesText(std::string_view text, Document& doc, float left, float top,
                       const ReadContext& context) {
    const std::vector<SmilesLine> lines = smilesLines(text);
    if (lines.empty()) return ioFailure(noSmiles);
    std::vector<Molecule> molecules;
    std::vector<SmilesLoss> lost;
    for (size_t i = 0; i < lines.size(); ++i) {
        SmilesRead read = readSmiles(lines[i].smiles, context.settings.length);
        if (!read.read) {
            IoMessage m = read.error->message;
            if (lines.size() > 1) {
                m.en = "Line " + std::to_string(i + 1) + ": " + m.en;
                m.ru = "Строка " + std::to_string(i + 1) + ": " + m.ru;
            }
            return ioFailure(std::move(m));
        }
        read.read->molecule.name = lines[i].name;
        molecules.push_back(std::move(read.read->molecule));
        lost.push_back(read.read->lost);
    }
    addMolecules(doc, molecules, left, top, context);
    return {IoStatus::Done, smilesLossMessage(lost)};
}

IoResult readSmilesFile(const std::string& path, Document& doc, const ReadContext& context) {
    resetStore(doc);
    std::ifstream in(path, std::ios::binary);
    if (!in) return ioFailure(fileOpenFailed);
    std::ostringstream text;
    text << in.rdbuf();
    const IoResult read = addSmilesText(text.str(), doc, fileLeft, fileTop, context);
    if (read.done()) {
        const std::vector<SmilesLine> lines = smilesLines(text.str());
        setInfoText(doc.title, lines.front().name);
    }
    return read;
}

IoResult saveSmilesFile(const std::string& path, const Document& doc) {
    const SmilesWritten written = smilesOf(moleculeOf(doc).molecule);
    if (written.error) return ioFailure(written.error->message);
    std::string line = written.smiles;
    if (!doc.title.empty()) line += " " + doc.title;
    line += "\n";
    if (!writeFileAtomically(path, line)) {
        IoMessage failed = ioMessage(writeFailed);
        failed.editorShows = false;
        return ioFailure(std::move(failed));
    }
    return {};
}

} // namespace kestro
