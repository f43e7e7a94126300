// SPDX-License-Identifier: GPL-3.0-or-later
#include "chem/molecule_info.h"

#include "chem/formula.h"
#include "chem/smiles.h"
#include "core/common/texts.h"

#include <cstdio>

namespace kestro {

namespace {

// Turns a drawn molecule into report text in the language asked for. Both public functions return
// early for a molecule without atoms, take their figures from formulaReport and pick the wording
// by language. The multi-line form lists the fragments before the total, while the status form
// uses the total alone. Captions and printf formats are constants, and printed fills the formats
// with values.
constexpr Text drawingHeading{"Formula of the drawing:", "Формула рисунка:"};
constexpr Text selectionHeading{"Formula of the selection:", "Формула выделенного:"};
constexpr Text moleculeCaption{"Molecule ", "Молекула "};
constexpr Text totalCaption{"Total:", "Всего:"};
constexpr Text massesLine{"\tMW %.2f g/mol, monoisotopic %.4f Da",
                          "\tМ %.2f г/моль, моноизотопная %.4f Да"};
constexpr Text unreadable{"No formula: an atom has an impossible valence.",
                          "Формулы нет: у атома невозможная валентность."};
// Both wordings take a C string and then a double, the order in which formulaStatusText passes
// them.
constexpr Text statusLine{"%s, MW %.2f g/mol", "%s, М %.2f г/моль"};

std::string printed(std::string_view format, auto... values) {
    const std::string f(format);
    // This call only measures. It returns the length without the terminating zero, so the second
    // call is given one byte more, which lands on the string's own terminator.
    const int n = std::snprintf(nullptr, 0, f.c_str(), values...);
    std::string out(static_cast<size_t>(n), '\0');
    std::snprintf(out.data(), out.size() + 1, f.c_str(), values...);
    return out;
}

std::string factsLines(const std::string& caption, const MoleculeFacts& f, int32_t language) {
    return caption + "\t" + f.formula + "\r\n" +
           printed(massesLine.in(language), f.averageMass, f.monoisotopicMass) + "\r\n";
}

} // namespace

std::string moleculeInfoText(const Molecule& mol, InfoScope scope, int32_t language) {
    if (mol.atoms.empty()) return {};
    const std::optional<FormulaReport> report = formulaReport(mol);
    if (!report) return std::string(unreadable.in(language)) + "\r\n";
    std::string text(
        (scope == InfoScope::Selection ? selectionHeading : drawingHeading).in(language));
    text += "\r\n";
    // Captions count from 1, so two fragments appear as "Molecule 1:" and "Molecule 2:".
    for (size_t i = 0; i < report->molecules.size(); ++i)
        text += factsLines(std::string(moleculeCaption.in(language)) + std::to_string(i + 1) + ":",
                           report->molecules[i], language);
    text += factsLines(std::string(totalCaption.in(language)), report->total, language);
    return text + "SMILES:\t" + report->total.smiles + "\r\n";
}

std::string formulaStatusText(const Molecule& mol, int32_t language) {
    if (mol.atoms.empty()) return {};
    const std::optional<FormulaReport> report = formulaReport(mol);
    if (!report) return std::string(unreadable.in(language));
    return printed(statusLine.in(language), report->total.formula.c_str(),
                   report->total.averageMass);
}

} // namespace kestro
