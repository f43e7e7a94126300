// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/partial_read.h"

#include "core/model/store.h"

namespace kestro {

namespace {

// Builds the warning shown when a file was read only in part, in English and Russian at once.
// drawingCounts words what the document holds, and partialRead sets that text, the list of unread
// things and the reader's notes between fixed phrases, returning the result with the status
// Partial.
constexpr Text onlyPart{"Only part of this file could be read: ",
                        "Файл удалось прочитать только частично: "};
constexpr Text readHeading{"read ", "прочитано "};
constexpr Text notReadHeading{"Not read:\r\n", "Не прочитано:\r\n"};
constexpr Text saveAsks{"Save will ask for a new name.",
                        "При сохранении будет запрошено новое имя."};

} // namespace

TwoLanguages drawingCounts(const Document& doc) {
    const auto n = [](int32_t count) { return std::to_string(count); };
    return {"atoms: " + n(doc.atomCount) + ", bonds: " + n(doc.bondCount) +
                ", graphic objects: " + n(doc.structureCount) + ", labels: " + n(doc.labelCount),
            "атомов: " + n(doc.atomCount) + ", связей: " + n(doc.bondCount) +
                ", графических объектов: " + n(doc.structureCount) +
                ", подписей: " + n(doc.labelCount)};
}

IoResult partialRead(const TwoLanguages& read, const std::vector<TwoLanguages>& unread,
                     const std::optional<IoMessage>& notes) {
    IoMessage m{.en = {}, .ru = {}, .severity = Severity::Warning};
    // Both texts are built by the same steps, so their parts cannot get out of order between the
    // languages.
    for (int32_t language : {English, Russian}) {
        std::string& out = language == Russian ? m.ru : m.en;
        out += onlyPart.in(language);
        out += readHeading.in(language);
        out += language == Russian ? read.ru : read.en;
        out += ".\r\n";
        out += notReadHeading.in(language);
        for (const TwoLanguages& line : unread) {
            out += "- ";
            out += language == Russian ? line.ru : line.en;
            out += "\r\n";
        }
        // The notes are added without a line break of their own, so they must end with one to keep
        // the closing sentence on its own line.
        if (notes) out += notes->in(language);
        out += saveAsks.in(language);
    }
    return {IoStatus::Partial, std::move(m)};
}

} // namespace kestro
