// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/molfile.h"

#include "core/common/atomic_file.h"
#include "core/common/numbers.h"
#include "core/common/settings.h"
#include "core/common/texts.h"
#include "core/formats/line_reader.h"
#include "core/model/atom_labels.h"
#include "core/model/element_symbol.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>

namespace kestro {

namespace {

size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

constexpr std::string_view saveCaption = "Save to Molfile error!";
/// English in both languages.
constexpr std::string_view tooManyAtoms =
    "MDL Molfile format V2000 file can store up to 255 atoms.\r\n"
    "Your data have more atoms. Please decrease atoms quantity.\r\nFile not saved.";
constexpr Text outOfColumns{
    "MDL Molfile format V2000 file cannot store this drawing: it has more than 999 bonds, a bond "
    "type of more than three digits or an atom too far from the page.\r\nFile not saved.",
    "Файл формата MDL Molfile V2000 не может хранить этот рисунок: в нём больше 999 связей, тип "
    "связи длиннее трёх цифр или атом слишком далеко от страницы.\r\nФайл не сохранён."};
constexpr Text noCountsLine{
    "This file is not an MDL Molfile V2000: it has no counts line.\r\n",
    "Этот файл не является файлом MDL Molfile V2000: в нём нет строки счётчиков.\r\n"};
constexpr Text version3000{
    "MDL Molfile V3000 files cannot be read. Please save this file as V2000.\r\n",
    "Файлы MDL Molfile V3000 не читаются. Пожалуйста, сохраните этот файл в формате V2000.\r\n"};
constexpr Text writeFailed{"the file could not be written", "не удалось записать файл"};

constexpr int32_t maxAtoms = 255;
constexpr int32_t maxBonds = 999;
/// One Molfile unit in document units.
constexpr double unit = 30.0;
/// The widest coordinate the ten columns of the atom block hold.
constexpr double maxCoordinate = 99999.9999;

constexpr std::array<std::string_view, 8> symbols = {"  ", "C ", "N ", "O ",
                                                     "S ", "F ", "Cl", "Br"};

std::string_view symbolOf(int32_t type) {
    return type >= Element::C && type <= Element::Br ? symbols[idx(type)] : symbols[0];
}

/// "%<width>i" without the locale.
void putInt(std::string& out, int32_t v, size_t width = 3) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    const size_t n = static_cast<size_t>(r.ptr - buf);
    if (n < width) out.append(width - n, ' ');
    out.append(buf, n);
}

/// "%10.4f" without the locale; false when the value needs more than the ten columns.
bool formatCoordinate(std::string& out, double v) {
    if (!std::isfinite(v)) return false;
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
    const size_t n = static_cast<size_t>(r.ptr - buf);
    if (n > 10) return false;
    out.append(10 - n, ' ');
    out.append(buf, n);
    return true;
}

double molfileCoordinate(float documentCoordinate) {
    return static_cast<double>(documentCoordinate) * 0.03333333333333333;
}

bool fitsThreeColumns(int32_t v) {
    return v >= -99 && v <= 999;
}

} // namespace

MolfileFit molfileFit(const Document& doc) {
    if (doc.atomCount > maxAtoms) return MolfileFit::TooManyAtoms;
    if (doc.bondCount > maxBonds) return MolfileFit::OutOfColumns;
    std::string scratch;
    for (int32_t i = 0; i < doc.atomCount; ++i) {
        const Atom& a = doc.atoms[idx(i)];
        scratch.clear();
        if (!formatCoordinate(scratch, molfileCoordinate(a.x)) ||
            !formatCoordinate(scratch, molfileCoordinate(a.y)))
            return MolfileFit::OutOfColumns;
    }
    for (int32_t i = 0; i < doc.bondCount; ++i)
        if (!fitsThreeColumns(doc.bonds[idx(i)].type)) return MolfileFit::OutOfColumns;
    return MolfileFit::Fits;
}

std::string writeMolfile(const Document& doc) {
    std::string out;
    out.reserve(128 + idx(doc.atomCount) * 71 + idx(doc.bondCount) * 23);
    out += "\r\n  KESTROBEL\r\n\r\n";
    putInt(out, doc.atomCount);
    putInt(out, doc.bondCount);
    for (int i = 0; i < 8; ++i)
        putInt(out, 0);
    putInt(out, 999);
    out += " V";
    putInt(out, 2000, 4);
    out += "\r\n";
    for (int32_t i = 0; i < doc.atomCount; ++i) {
        const Atom& a = doc.atoms[idx(i)];
        formatCoordinate(out, molfileCoordinate(a.x));
        formatCoordinate(out, molfileCoordinate(a.y));
        formatCoordinate(out, 0.0);
        out += ' ';
        out += symbolOf(a.type);
        for (int k = 0; k < 12; ++k)
            putInt(out, 0);
        out += "\r\n";
    }
    for (int32_t i = 0; i < doc.bondCount; ++i) {
        const Bond& b = doc.bonds[idx(i)];
        putInt(out, b.start + 1);
        putInt(out, b.end + 1);
        putInt(out, b.type);
        for (int k = 0; k < 4; ++k)
            putInt(out, 0);
        out += "\r\n";
    }
    out += "M  END\r\n";
    return out;
}

IoResult saveMolfile(const std::string& path, const Document& doc) {
    const auto refused = [](Text text) {
        IoMessage message = ioMessage(text);
        message.caption = saveCaption;
        return ioFailure(std::move(message));
    };
    switch (molfileFit(doc)) {
    case MolfileFit::TooManyAtoms:
        return refused({tooManyAtoms, tooManyAtoms});
    case MolfileFit::OutOfColumns:
        return refused(outOfColumns);
    case MolfileFit::Fits:
        break;
    }
    if (writeFileAtomically(path, writeMolfile(doc))) return {};
    IoMessage failed = ioMessage(writeFailed);
    failed.editorShows = false;
    return ioFailure(std::move(failed));
}

// ---------------------------------------------------------------------------------------------
// Reading

namespace {

constexpr size_t maxLine = 81;

float coordinateAt(std::string_view line, size_t first, size_t last) {
    const double v =
        std::clamp(parseFloat(columns(line, first, last)), -maxCoordinate, maxCoordinate);
    return static_cast<float>(v * unit);
}

bool hasDigit(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// Moves the atoms so that the left-most lies at x = 15 and the top-most at y = 10; returns the
/// height of the moved drawing's box (lowest atom + 10).
int32_t placeAtoms(Document& doc) {
    if (doc.atomCount == 0) return 0;
    int32_t minX = truncToInt(doc.atoms[0].x) - 15, minY = truncToInt(doc.atoms[0].y) - 10;
    int32_t maxY = truncToInt(doc.atoms[0].y) + 10;
    for (int32_t i = 1; i < doc.atomCount; ++i) {
        const Atom& a = doc.atoms[idx(i)];
        minX = std::min(minX, truncToInt(a.x) - 15);
        minY = std::min(minY, truncToInt(a.y) - 10);
        maxY = std::max(maxY, truncToInt(a.y) + 10);
    }
    for (int32_t i = 0; i < doc.atomCount; ++i) {
        Atom& a = doc.atoms[idx(i)];
        a.x -= static_cast<float>(minX);
        a.y -= static_cast<float>(minY);
    }
    return maxY - minY;
}

} // namespace

IoResult readMolfile(const std::string& path, Document& doc, const ReadContext& context) {
    std::ifstream in(path, std::ios::binary);
    return readMolfile(in, doc, context);
}

IoResult readMolfile(std::istream& in, Document& doc, const ReadContext& context) {
    resetStore(doc);
    if (!in) return ioFailure(fileOpenFailed);
    LineReader lines(in, maxLine);
    std::string name, line;
    // The name line, two ignored header lines, then the counts line.
    if (!lines.next(name) || !lines.next(line) || !lines.next(line) || !lines.next(line) ||
        !hasDigit(columns(line, 1, 3)))
        return ioFailure(noCountsLine);
    if (columns(line, 35, 39) == "V3000") return ioFailure(version3000);
    setInfoText(doc.title, name);
    const int32_t atoms = std::max(0, intAt(line, 1, 3));
    const int32_t bonds = std::max(0, intAt(line, 4, 6));
    // Atoms the file does not reach keep their free-entry values.
    doc.atomCount = atoms;
    ensureHeadroom(doc);

    for (int32_t i = 0; i < atoms && lines.next(line); ++i) {
        Atom& a = doc.atoms[idx(i)];
        a.x = coordinateAt(line, 1, 10);
        a.y = coordinateAt(line, 11, 20);
        a.type = elementOfSymbol(columns(line, 32, 33), Element::NoElement);
    }
    const float width = context.settings.width;
    for (int32_t i = 0; i < bonds && lines.next(line); ++i) {
        const int32_t first = intAt(line, 1, 3), second = intAt(line, 4, 6);
        // Atom numbers outside 1..N, a bond of an atom to itself and a repeated pair are
        // skipped.
        if (first >= 1 && first <= atoms && second >= 1 && second <= atoms)
            addBond(doc, first - 1, second - 1, intAt(line, 7, 9), 0, width, 1.0f, 0, 0, 0);
    }

    const int32_t height = placeAtoms(doc);
    const LabelDefaults defaults = labelDefaults(context.settings, context.drawingColor);
    for (int32_t i = 0; i < doc.atomCount; ++i)
        if (doc.atoms[idx(i)].type != Element::C)
            setAtomElement(context.measure, doc, defaults, i, doc.atoms[idx(i)].type);
    if (!doc.title.empty())
        createFreeLabelFromLeft(context.measure, doc, defaults, 10.0f,
                                static_cast<float>(height) + 10.0f, doc.title, 1);
    return {};
}

} // namespace kestro
