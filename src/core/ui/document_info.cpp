// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui/document_info.h"

#include "core/app/app_state.h"
#include "core/model/store.h"

namespace kestro {

namespace {

// Works on the text of the fields, so "2" and "6" give "2.6" and any leading zeros stay.
std::string joined(std::string_view major, std::string_view minor) {
    std::string text(major);
    text += '.';
    text += minor;
    return text;
}

// The caption brings its own tabs, which line up the numbers.
std::string line(std::string_view caption, int32_t count) {
    return std::string(caption) + std::to_string(count) + "\r\n";
}

/// A UTF-8 lead or ASCII byte, not a continuation byte.
bool startsCharacter(char byte) {
    // Continuation bytes have 10 as their top two bits. 0xD0 masks to 0xC0 and starts a character;
    // 0x90 masks to 0x80 and does not.
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

} // namespace

bool loadedFromFile(const AppState& app, const Document& doc) {
    // New documents and imports clear the root tag's fields; a failed read blanks them.
    return app.hasFileName && app.lastKindKsb && !doc.version.major.empty() &&
           doc.version.major != " ";
}

int32_t cycleCount(int32_t atoms, int32_t bonds) {
    // Without this case an empty drawing would count one cycle.
    if (atoms == 0 && bonds == 0) return 0;
    // The cycle formula for one connected structure: a ring of six atoms and six bonds gives 6 - 6
    // + 1 = 1.
    return bonds - atoms + 1;
}

std::string statisticsText(const Document& doc, int32_t language) {
    // Any other language value gets the English text.
    const bool ru = language == Russian;
    std::string text = ru ? "Статистические данные по молекуле...\r\n\r\n"
                          : "Begin molecule statistics...\r\n\r\n";
    text += line(ru ? "Количество атомов:\t" : "Atoms quantity:\t", doc.atomCount);
    text += line(ru ? "Количество связей:\t" : "Bonds quantity:\t", doc.bondCount);
    text +=
        line(ru ? "Количество циклов:\t" : "Cycles:\t\t", cycleCount(doc.atomCount, doc.bondCount));
    return text;
}

std::string creatorText(const Document& doc, bool loaded) {
    // The document's version fields are read only when loaded is true.
    return "Kestrobel " + (loaded ? joined(doc.version.generatorMajor, doc.version.generatorMinor)
                                  : std::string(programVersion));
}

std::string ksbVersionText(const Document& doc, bool loaded) {
    return loaded ? joined(doc.version.major, doc.version.minor) : std::string("2.1");
}

std::string propertiesText(const Document& doc, int32_t language) {
    // The English form ends here and has no type or version lines.
    if (language != Russian)
        return line("Atoms:\t\t\t", doc.atomCount) + line("Bonds:\t\t\t", doc.bondCount) +
               line("Structures:\t\t", doc.structureCount) + line("Text:\t\t\t", doc.labelCount);
    const FileVersion& v = doc.version;
    std::string text = "Тип документа:\t\tДокумент Kestrobel\r\n";
    // Before any file was read the fields are empty, and so are the values of these lines.
    const bool read = !(v.major.empty() && v.minor.empty() && v.generator.empty());
    text += "Версия файла:\t\t";
    // Only the value is left out; the caption and line break stay, so the layout does not change.
    if (read) text += joined(v.major, v.minor);
    text += "\r\nСоздан при помощи:\t";
    if (read) text += v.generator + ' ' + joined(v.generatorMajor, v.generatorMinor);
    text += "\r\n";
    text += line("Атомов:\t\t\t", doc.atomCount);
    text += line("Связей:\t\t\t", doc.bondCount);
    text += line("Структур:\t\t", doc.structureCount);
    text += line("Текстовых строк:\t\t", doc.labelCount);
    return text;
}

// Walks over the character starts and keeps in end the last boundary that meets both limits, so a
// character is never split.
std::string storedInfoText(std::string_view utf8) {
    size_t characters = 0, end = 0;
    // Runs one step past the last byte, so that the end of the text counts as a boundary too.
    for (size_t i = 0; i <= utf8.size(); ++i) {
        if (i < utf8.size() && !startsCharacter(utf8[i])) continue;
        // i ends the characters before it.
        if (i > Document::maxInfo) break;
        // Set only after the byte check, so a boundary that is too far leaves the previous one in
        // place. If the limit were 5 bytes, three two-byte characters would have boundaries 0, 2,
        // 4 and 6, and 4 would remain.
        end = i;
        // At this point characters counts those that end before i, so the stop comes with exactly
        // maxStoredInfo kept.
        if (i == utf8.size() || characters == maxStoredInfo) break;
        ++characters;
    }
    return std::string(utf8.substr(0, end));
}

std::string splashVersionText(int32_t language) {
    return language == Russian ? std::string(programVersion)
                               : "Version " + std::string(programVersion);
}

} // namespace kestro
