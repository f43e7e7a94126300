// SPDX-License-Identifier: GPL-3.0-or-later
#include "chem/smiles_file.h"

#include "chem/depiction.h"
#include "chem/smiles.h"
#include "core/common/atomic_file.h"
#include "core/common/settings.h"
#include "core/formats/molfile.h"
#include "core/model/atom_label.h"
#include "core/model/label_metrics.h"
#include "core/model/store.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

namespace kestro {

namespace {

constexpr Text noSmiles{"This file holds no SMILES.\r\n", "В этом файле нет строк SMILES.\r\n"};

/// Page margins of a drawing read from a file, as Molfiles are placed.
constexpr float fileLeft = 15, fileTop = 10;

/// A text gets a helper thread for each this many lines.
constexpr size_t linesPerThread = 64;

/// Threads helping readers in the whole process: texts read side by side (a batch) share the
/// cores instead of each taking them all.
std::atomic<size_t> helpersAtWork = 0;

/// Up to `wanted` helpers, as many as the cores leave beside the reader and the other helpers.
size_t takeHelpers(size_t wanted) {
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    size_t busy = helpersAtWork.load();
    for (;;) {
        const size_t take = std::min(wanted, cores > busy + 1 ? cores - busy - 1 : 0);
        if (helpersAtWork.compare_exchange_weak(busy, busy + take)) return take;
    }
}

/// Every line read, long texts on several threads; in line order.
std::vector<SmilesRead> readLines(const std::vector<SmilesLine>& lines, float bondLength) {
    std::vector<SmilesRead> reads(lines.size());
    const size_t helpers = takeHelpers(lines.size() / linesPerThread);
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        for (size_t i = next++; i < lines.size(); i = next++)
            reads[i] = readSmiles(lines[i].smiles, bondLength);
    };
    {
        std::vector<std::jthread> threads;
        try {
            for (size_t t = 0; t < helpers; ++t)
                threads.emplace_back(work);
        } catch (const std::system_error&) {
            // Fewer threads read the lines all the same.
        }
        work();
    }
    helpersAtWork -= helpers;
    return reads;
}

/// How far the label an atom gets in the drawing reaches beside it, in Molfile units: half its
/// width when it is centred on the atom, all of it when it runs on from an atom's one bond.
double labelReach(TextMetrics& measure, const LabelDefaults& defaults, const MolAtom& atom,
                  int32_t degree) {
    const bool bare = atom.kind == AtomText::Symbol && atom.element == carbon && atom.charge == 0 &&
                      atom.isotope == 0 && degree > 0;
    if (bare) return 0;
    Label label;
    label.formula = 1;
    label.charset = 1;
    label.size = labelSizeForItem(defaults.fontItem);
    label.font = defaults.font;
    if (atom.kind == AtomText::Symbol) {
        LabelAtom shown{.element = atom.element, .isotope = atom.isotope, .charge = atom.charge};
        shown.hydrogens = std::max(atom.hydrogens, 0);
        setLabelText(label, labelAtomText(shown));
    } else {
        setLabelText(label, atom.text);
    }
    const double width = textWidth(measure, label) / documentUnitsPerMolfileUnit;
    return degree == 1 ? width : width / 2;
}

} // namespace

IoResult addSmilesText(std::string_view text, Document& doc, float left, float top,
                       const ReadContext& context) {
    const std::vector<SmilesLine> lines = smilesLines(text);
    if (lines.empty()) return ioFailure(noSmiles);
    std::vector<SmilesRead> reads = readLines(lines, context.settings.length);
    const LabelDefaults defaults = labelDefaults(context.settings, context.drawingColor);
    const LabelReach reach = [&](const MolAtom& atom, int32_t degree) {
        return labelReach(context.measure, defaults, atom, degree);
    };
    std::vector<Molecule> molecules;
    std::vector<SmilesLoss> lost;
    for (size_t i = 0; i < lines.size(); ++i) {
        SmilesRead& read = reads[i];
        if (!read.read) {
            IoMessage m = read.error->message;
            if (lines.size() > 1) {
                m.en = "Line " + std::to_string(i + 1) + ": " + m.en;
                m.ru = "Строка " + std::to_string(i + 1) + ": " + m.ru;
            }
            return ioFailure(std::move(m));
        }
        Molecule& mol = read.read->molecule;
        layFragmentsInRow(mol, context.settings.length / documentUnitsPerMolfileUnit, reach);
        mol.name = lines[i].name;
        molecules.push_back(std::move(mol));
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
    if (const WriteResult file = writeFileAtomically(path, line); !file)
        return saveFailure(path, file);
    return {};
}

} // namespace kestro
