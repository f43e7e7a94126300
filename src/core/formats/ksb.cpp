// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/ksb.h"

#include "core/common/atomic_file.h"
#include "core/common/numbers.h"
#include "core/common/settings.h"
#include "core/common/texts.h"
#include "core/common/version.h"
#include "core/formats/line_reader.h"
#include "core/formats/partial_read.h"
#include "core/model/atom_labels.h"
#include "core/model/element_symbol.h"
#include "core/model/font_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace kestro {

namespace {

// Does no range check: a negative index turns into a huge one, so test the index before calling.
size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

constexpr Text programObsolete{
    "This version of Kestrobel obsolete to read this file.\r\nPlease update this version.",
    "Эта версия Kestrobel устарела для чтения этого файла.\r\nПожалуйста обновите данную версию."};

constexpr std::array<std::string_view, 8> elementLines = {
    "", "type=C;", "type=N;", "type=O;", "type=S;", "type=F;", "type=Cl;", "type=Br;"};

// ---------------------------------------------------------------------------------------------
// Writing

/// Formats lines into a buffer that goes to the sink in pieces of about 64 KiB, so a large
/// document is written without holding the whole file in memory.
class Writer {
  public:
    // The spare 1024 bytes are for the block that carries the buffer past `chunk`, since fullness
    // is tested only between blocks.
    explicit Writer(const KsbSink& sink) : sink_(sink) { out.reserve(chunk + 1024); }
    // Hands on the last piece. writeKsb has no flush of its own at the end, so the sink has the
    // whole file only once the Writer is destroyed.
    ~Writer() { flush(); }
    std::string out;

    void line(std::string_view text) {
        out += text;
        out += "\r\n";
    }
    void key(std::string_view name, int32_t v) {
        // The longest int32, -2147483648, takes 11 characters, so the conversion cannot run out of
        // room.
        char buf[16];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        keyText(name, std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
    }
    /// "%5.3f" without the locale: three decimals, padded to five characters.
    void key(std::string_view name, double v) {
        // Room for the largest double: 309 digits before the point, a sign, the point and three
        // decimals.
        char buf[400];
        auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
        const size_t n = static_cast<size_t>(r.ptr - buf);
        out += name;
        out += '=';
        // Three decimals already make five characters, as in "0.000", so only a short form such as
        // "inf" is padded.
        if (n < 5) out.append(5 - n, ' ');
        out.append(buf, n);
        out += ";\r\n";
    }
    void key(std::string_view name, float v) { key(name, static_cast<double>(v)); }
    // Ends with the ';' that recogniseKey later cuts off as the last character of the line. The
    // value goes out as it is, without escaping.
    void keyText(std::string_view name, std::string_view value) {
        out += name;
        out += '=';
        out += value;
        out += ";\r\n";
    }
    /// Hands the buffer on once it is full enough; call between blocks.
    void flushIfFull() {
        if (out.size() >= chunk) flush();
    }
    // An empty buffer is not handed on, so the sink never gets an empty piece.
    void flush() {
        if (!out.empty()) sink_(out);
        out.clear();
    }

  private:
    static constexpr size_t chunk = 64 * 1024;
    // Held by reference: the sink has to outlive the Writer, whose destructor still calls it.
    const KsbSink& sink_;
};

} // namespace

// Atoms, structures and labels are written in table order, because the file refers to them by
// position: a bond's `start` is an index into the atoms. Atoms must come before bonds, since the
// reader adds a bond when its block closes and drops it if its atoms are not loaded yet.
void writeKsb(const Document& doc, const KsbSink& sink) {
    Writer w(sink);
    // The reader finds the version by column, not by name: the digits of "2.1" must stay at
    // offsets 9 and 11, the generator at 23 and its version at 40. See setVersionFields before
    // changing this line.
    w.line("<ksb ver=2.1 generator=Kestrobel genver=" KESTRO_VERSION ">");
    w.line("<info>");
    w.keyText("title", doc.title);
    w.keyText("author", doc.author);
    w.line("</info>");
    // The reader does not size its tables by these counts; it compares them with what it found, to
    // tell the user about missing entries.
    w.line("<statistics>");
    w.key("atom", doc.atomCount);
    w.key("bond", doc.bondCount);
    w.key("structure", doc.structureCount);
    w.key("text", doc.labelCount);
    w.line("</statistics>");
    for (int32_t i = 0; i < doc.atomCount; ++i) {
        const Atom& a = doc.atoms[idx(i)];
        w.line("<atom>");
        // An atom whose type is outside 1 to 7 gets no type line.
        if (a.type >= 1 && a.type <= 7) w.line(elementLines[idx(a.type)]);
        w.key("text", a.label);
        w.key("x", a.x);
        w.key("y", a.y);
        w.key("structure", a.structure);
        w.line("</atom>");
        w.flushIfFull();
    }
    for (int32_t i = 0; i < doc.bondCount; ++i) {
        const Bond& b = doc.bonds[idx(i)];
        w.line("<bond>");
        w.key("start", b.start);
        w.key("end", b.end);
        w.key("colorr", b.colorr);
        w.key("colorg", b.colorg);
        w.key("colorb", b.colorb);
        w.key("type", b.type);
        w.key("typeex", b.typeex);
        w.key("width", b.width);
        w.key("rate", b.rate);
        w.line("</bond>");
        w.flushIfFull();
    }
    for (int32_t i = 0; i < doc.structureCount; ++i) {
        const Structure& s = doc.structures[idx(i)];
        w.line("<structure>");
        // The number for the file; storeStructure turns it back with objectTypeOf.
        w.key("type", fileValue(s.type));
        w.key("x", s.x);
        w.key("y", s.y);
        w.key("x2", s.x2);
        w.key("y2", s.y2);
        // From here to `text` the values are constants, not taken from the structure. The reader
        // knows no x3 to y4, so recogniseKey gives NoKey for them, and storeStructure ignores the
        // colours.
        for (std::string_view k : {"x3", "y3", "x4", "y4"})
            w.key(k, 0.0);
        for (std::string_view k : {"colorr", "colorg", "colorb"})
            w.key(k, 0);
        for (std::string_view k : {"colorbr", "colorbg", "colorbb"})
            w.key(k, 255);
        w.key("transparent", 1);
        w.key("text", -1);
        w.key("angle", s.angle);
        w.line("</structure>");
        w.flushIfFull();
    }
    for (int32_t i = 0; i < doc.labelCount; ++i) {
        const Label& l = doc.labels[idx(i)];
        w.line("<text>");
        w.key("left", l.left);
        w.key("top", l.top);
        w.key("right", l.right);
        w.key("bottom", l.bottom);
        w.key("atom", l.atom);
        w.key("style", int32_t{l.formula});
        // The font goes by name, which fontIndexOf turns back into an index. An index outside the
        // table writes no name line.
        if (isFontIndex(l.font)) w.keyText("name", fontTable[idx(l.font)]);
        w.key("size", l.size);
        w.key("colorr", l.colorr);
        w.key("colorg", l.colorg);
        w.key("colorb", l.colorb);
        w.key("colorbr", l.colorbr);
        w.key("colorbg", l.colorbg);
        w.key("colorbb", l.colorbb);
        w.key("transparent", int32_t{l.transparent});
        w.key("bold", int32_t{l.bold});
        w.key("underline", int32_t{l.underline});
        w.key("strikeout", int32_t{l.strikeout});
        w.key("italic", int32_t{l.italic});
        w.key("angle", l.angle);
        w.key("charset", l.charset);
        w.keyText("text", l.text);
        w.key("align", l.align);
        w.line("</text>");
        w.flushIfFull();
    }
    w.line("</ksb>");
}

std::string writeKsb(const Document& doc) {
    std::string file;
    // Pieces are appended in the order the Writer hands them on, which gives the same bytes as
    // saveKsb sends to its file.
    writeKsb(doc, [&](std::string_view piece) { file += piece; });
    return file;
}

IoResult saveKsb(const std::string& path, const Document& doc) {
    AtomicFile file(path);
    // The results of the single writes are set aside; what saveKsb reports rests on the commit.
    // The Writer inside has flushed its last piece by the time this call returns, so the commit
    // must stay after it.
    writeKsb(doc, [&](std::string_view piece) { (void)file.write(piece); });
    if (const WriteResult written = file.commit(); !written) return saveFailure(path, written);
    return {};
}

// ---------------------------------------------------------------------------------------------
// Reading

namespace {

// The three limits act differently: a line longer than `maxLine` ends the reading, which
// unreadParts reports, while recogniseKey just cuts a longer key or value to its limit.
constexpr size_t maxLine = 279, maxKey = 63, maxValue = 259;

// Only A to Z change, independent of the locale, so label bytes from other code pages would pass
// through unchanged.
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

/// True when `text` is a prefix of `name`, ignoring ASCII case.
bool prefixOf(std::string_view text, std::string_view name) {
    // `text` comes from the file and may be the shorter one: "col" opens "colorr". An empty text
    // is a prefix of every name.
    if (text.size() > name.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (lower(text[i]) != lower(name[i])) return false;
    return true;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    // substr stops at the end of `s`, so a line shorter than the prefix simply compares unequal.
    return s.substr(0, prefix.size()) == prefix;
}

// Each value from Statistics to Info is the tag's position in `sectionTags` plus one, which
// recogniseTag relies on; change both together.
enum Section {
    NoSection = 0,
    Statistics,
    AtomSection,
    BondSection,
    StructureSection,
    TextSection,
    Drug,
    Info
};

constexpr std::array<std::string_view, 7> sectionTags = {
    "<statistics>", "<atom>", "<bond>", "<structure>", "<text>", "<drug>", "<info>"};

// The whole line has to open a tag, and the first tag in the list wins: "<at" is read as <atom>,
// "<st" as <statistics> rather than <structure>. Characters after the closing '>' make the line
// match none.
int recogniseTag(std::string_view line) {
    for (size_t i = 0; i < sectionTags.size(); ++i)
        if (prefixOf(line, sectionTags[i])) return static_cast<int>(i) + 1;
    return NoSection;
}

// The numbers serve only to tell keys apart; `keyNames` pairs them with their spelling and alone
// decides the order in which names are tried.
enum Key {
    NoKey = 0,
    X = 1,
    Y,
    X2,
    Y2,
    Type,
    Typeex,
    AtomKey,
    BondKey,
    StructureKey,
    TextKey,
    Start,
    End,
    Colorr,
    Colorg,
    Colorb,
    Colorbr,
    Colorbg,
    Colorbb,
    Width,
    Angle,
    Name,
    Left,
    Right,
    Top,
    Bottom,
    Style,
    Size,
    Transparent,
    Bold,
    Underline,
    Strikeout,
    Italic,
    Charset,
    Path,
    Align,
    Set,
    Property,
    Balaban,
    Wiener,
    Rouvray,
    Calculated,
    Rate,
    Title,
    Author
};

struct KeyName {
    std::string_view name;
    Key key;
};

// In the order they are tried: a key is taken for the first name it is a prefix of.
constexpr std::array<KeyName, 44> keyNames = {{
    {"x", X},
    {"y", Y},
    {"x2", X2},
    {"y2", Y2},
    {"type", Type},
    {"typeex", Typeex},
    {"atom", AtomKey},
    {"bond", BondKey},
    {"structure", StructureKey},
    {"text", TextKey},
    {"start", Start},
    {"end", End},
    {"colorr", Colorr},
    {"colorg", Colorg},
    {"colorb", Colorb},
    {"colorbr", Colorbr},
    {"colorbg", Colorbg},
    {"colorbb", Colorbb},
    {"width", Width},
    {"angle", Angle},
    {"name", Name},
    {"left", Left},
    {"right", Right},
    {"top", Top},
    {"bottom", Bottom},
    {"style", Style},
    {"size", Size},
    {"transparent", Transparent},
    {"bold", Bold},
    {"underline", Underline},
    {"strikeout", Strikeout},
    {"italic", Italic},
    {"charset", Charset},
    {"path", Path},
    {"set", Set},
    {"property", Property},
    {"balaban", Balaban},
    {"wiener", Wiener},
    {"rouvray", Rouvray},
    {"calculated", Calculated},
    {"align", Align},
    {"rate", Rate},
    {"title", Title},
    {"author", Author},
}};

struct KeyLine {
    Key key = NoKey;
    // A view of the line, not a copy, so whatever is kept has to be converted or copied while the
    // line's text still exists.
    std::string_view value;
};

/// The key names by their first letter, each list in the order the names are tried.
struct KeysByLetter {
    // Every list has room for all the names, and `counts` tells how much of it is filled. The
    // entries are positions in `keyNames`.
    std::array<std::array<uint8_t, keyNames.size()>, 26> names{};
    std::array<uint8_t, 26> counts{};

    constexpr KeysByLetter() {
        for (size_t i = 0; i < keyNames.size(); ++i) {
            // Needs each name to begin with a small letter a to z; anything else would index
            // outside the 26 lists.
            const size_t letter = static_cast<size_t>(keyNames[i].name[0] - 'a');
            // Appending in the order of `keyNames` keeps that order inside each list: under 's'
            // come structure, start, style, size, strikeout, set. An abbreviated "st" is therefore
            // read as `structure`.
            names[letter][counts[letter]++] = static_cast<uint8_t>(i);
        }
    }
};
constexpr KeysByLetter keysByLetter;

/// Whether no name is tried before a longer name that it opens: then a key spelled as a whole
/// name is taken for that name, as the search in order would take it.
constexpr bool wholeNamesComeFirst() {
    // Compares each name with those before it. "x" before "x2" and "colorb" before "colorbr" pass;
    // the reverse order would return false.
    for (size_t i = 0; i < keyNames.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (keyNames[j].name.size() > keyNames[i].name.size() &&
                keyNames[j].name.starts_with(keyNames[i].name))
                return false;
    return true;
}
// Stops the build if a reordered or new entry, say `typeex` ahead of `type`, would make the
// whole-name search in recogniseKey differ from trying the names in order.
static_assert(wholeNamesComeFirst());

bool equalIgnoringCase(std::string_view text, std::string_view name) {
    return text.size() == name.size() && prefixOf(text, name);
}

/// The key of a line whose first '=' is at `eq`, after its first character.
KeyLine recogniseKey(std::string_view line, size_t eq) {
    // take() calls this only with `eq` above 0, so the key has at least one character and key[0]
    // exists.
    const std::string_view key = line.substr(0, std::min(eq, maxKey));
    const char first = lower(key[0]);
    // A key that begins with a blank or a digit is no key. store() drops it quietly, and it is not
    // counted among the unreadable lines.
    if (first < 'a' || first > 'z') return {};
    const auto letter = static_cast<size_t>(first - 'a');
    const auto names = std::span(keysByLetter.names[letter]).first(keysByLetter.counts[letter]);
    // A whole name, as writers spell them; else the first name the key opens.
    auto found = std::find_if(names.begin(), names.end(),
                              [&](uint8_t n) { return equalIgnoringCase(key, keyNames[n].name); });
    // Abbreviated keys end up here: "colorb" was found whole, while "color" opens several names
    // and is taken for `colorr`, the first of them.
    if (found == names.end())
        found = std::find_if(names.begin(), names.end(),
                             [&](uint8_t n) { return prefixOf(key, keyNames[n].name); });
    if (found == names.end()) return {};
    // The value runs to the last character of the line, which is left out.
    const size_t from = eq + 1, to = line.size() - 1;
    std::string_view value = to > from ? line.substr(from, to - from) : std::string_view{};
    return {keyNames[*found].key, value.substr(0, maxValue)};
}

// The first table name that the given name opens wins. An empty name matches the first entry, and
// a name that matches nothing gives 0 as well.
int32_t fontIndexOf(std::string_view name) {
    for (size_t i = 0; i < fontTable.size(); ++i)
        if (prefixOf(name, fontTable[i])) return static_cast<int32_t>(i);
    return 0;
}

// parseFloat holds its result within the float range, so the narrowing cannot give infinity.
float toFloat(std::string_view v) {
    return static_cast<float>(parseFloat(v));
}
// Any number other than 0 becomes 1, including negative ones; a value without a number is 0.
uint8_t toFlag(std::string_view v) {
    return parseInt(v) != 0 ? 1 : 0;
}

/// What the reader passed over, to tell that the file was read only in part.
struct Gaps {
    /// Atoms, bonds, structures and labels as the file announces them; -1 where it does not.
    std::array<int32_t, 4> announced{-1, -1, -1, -1};
    int32_t bondEntries = 0; ///< bond blocks or lines read, whether or not the bond was kept
    // `firstUnreadable` is a line number and means something only while `unreadable` is above 0.
    int32_t unreadable = 0, firstUnreadable = 0;
    bool ended = false; ///< the closing tag was read
};

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Collects a bond's keys until its closing tag. Unlike atoms, structures and labels, a bond is not
// appended when its block opens, because addBond needs both ends at once to decide whether to keep
// it.
struct PendingBond {
    int32_t start = -1, end = -1, type = 0, typeex = 0;
    float width = 0, rate = 1.0f;
    int32_t colorr = 0, colorg = 0, colorb = 0;
};

/// The tagged reader shared by versions 2.1 and 2.0.
class TaggedReader {
  public:
    // `v21` is false for version 2.0. Atom label links, bond colours and rate, label alignment,
    // title and author are then ignored in the file.
    TaggedReader(Document& doc, bool v21, Gaps& gaps) : doc_(doc), v21_(v21), gaps_(gaps) {}

    void run(BufferLineReader& lines) {
        std::string_view line;
        while (lines.next(line)) {
            // Tested ahead of take(), which would treat it as any closing tag. The size test makes
            // line[1] valid. Nothing after this tag is read, and without it `ended` stays false,
            // which unreadParts reports as a file cut short.
            if (line.size() >= 6 && line[1] == '/' && startsWith(line, "</ksb>")) {
                gaps_.ended = true;
                return;
            }
            take(line, lines.lineCount());
        }
    }

  private:
    // Sorts a line into three kinds: a line that does not begin with '<' is a key line or noise,
    // "</" closes the section, and any other '<' opens one.
    void take(std::string_view line, int32_t number) {
        if (line.empty() || line[0] != '<') {
            // The first '=' divides the line, so a value may hold further ones, as a label text
            // like "a=b" does.
            const size_t eq = line.find('=');
            const bool keyLine = eq != std::string_view::npos && eq != 0;
            if (inSection_ && section_ != NoSection && keyLine)
                store(recogniseKey(line, eq));
            else if (!isBlank(line))
                passOver(number);
            return;
        }
        if (line.size() >= 2 && line[1] == '/') {
            // Any closing tag ends the section, whatever its name; only "bond", in small letters,
            // has work to do. A bond block that is never closed adds no bond.
            if (inSection_) {
                if (line.substr(2, 4) == "bond") addPendingBond();
                inSection_ = false;
            }
            section_ = NoSection;
            return;
        }
        const int section = recogniseTag(line);
        // The tag is counted as unreadable, and openSection still runs so that the keys below it
        // do not go to the section before.
        if (section == NoSection) passOver(number);
        openSection(section);
    }

    void passOver(int32_t number) {
        // The old count is compared, so the line number is kept for the first such line only.
        if (gaps_.unreadable++ == 0) gaps_.firstUnreadable = number;
    }

    void openSection(int section) {
        section_ = section;
        if (section == NoSection) return;
        inSection_ = true;
        // The entry is made as soon as its tag opens, and the keys that follow fill the last entry
        // of the table. A block without keys therefore still counts as an entry, which keeps later
        // indexes in step with the file.
        if (section == AtomSection) appendAtom(doc_);
        if (section == StructureSection) appendStructure(doc_);
        if (section == TextSection) appendLabel(doc_);
        ensureHeadroom(doc_);
    }

    void addPendingBond() {
        const PendingBond& b = bond_;
        // Counted even if addBond then drops the bond, so that a dropped bond is not reported as
        // missing. For version 2.0, which gives no rate here, the rate follows from the width: the
        // factor is 1 / 1.3, so a width of 1.3 gives 1.0.
        ++gaps_.bondEntries;
        // A bond that names no two distinct loaded atoms, or repeats a pair, is dropped.
        if (v21_)
            addBond(doc_, b.start, b.end, b.type, b.typeex, b.width, b.rate, b.colorr, b.colorg,
                    b.colorb);
        else
            addBond(doc_, b.start, b.end, b.type, b.typeex, b.width,
                    static_cast<float>(b.width * 0.7692307692307692), 0, 0, 0);
    }

    void store(KeyLine k) {
        if (k.key == NoKey) return;
        // The same key means different things by section: `text` is a label index in an atom, the
        // text itself in a label, and the number of labels in the statistics.
        switch (section_) {
        case AtomSection:
            storeAtom(k);
            break;
        case BondSection:
            storeBond(k);
            break;
        case StructureSection:
            storeStructure(k);
            break;
        case TextSection:
            storeLabel(k);
            break;
        case Info:
            storeInfo(k);
            break;
        case Statistics:
            storeStatistics(k);
            break;
        default:
            break; // drug keys are ignored
        }
    }

    void storeAtom(KeyLine k) {
        // Guards the index below: with no atom, atomCount - 1 would be -1.
        if (doc_.atomCount == 0) return;
        Atom& a = doc_.atoms[idx(doc_.atomCount - 1)];
        switch (k.key) {
        case X:
            a.x = toFloat(k.value);
            break;
        case Y:
            a.y = toFloat(k.value);
            break;
        case Type:
            a.type = elementOfSymbol(k.value, a.type);
            break;
        case StructureKey:
            a.structure = parseInt(k.value);
            break;
        case TextKey:
            // In version 2.0 the link is taken from the label's `atom` key instead, by
            // linkLabelsToAtoms.
            if (v21_) a.label = parseInt(k.value);
            break;
        default:
            break;
        }
    }

    void storeBond(KeyLine k) {
        PendingBond& b = bond_;
        switch (k.key) {
        case Start:
            b.start = parseInt(k.value);
            break;
        case End:
            b.end = parseInt(k.value);
            break;
        case Type:
            b.type = parseInt(k.value);
            break;
        case Typeex:
            b.typeex = parseInt(k.value);
            break;
        case Width:
            b.width = toFloat(k.value);
            break;
        default:
            // Version 2.0 stops here: addPendingBond passes black and a rate derived from the
            // width, so values stored below would go unused.
            if (!v21_) break;
            switch (k.key) {
            case Colorr:
                b.colorr = parseInt(k.value);
                break;
            case Colorg:
                b.colorg = parseInt(k.value);
                break;
            case Colorb:
                b.colorb = parseInt(k.value);
                break;
            case Rate:
                b.rate = toFloat(k.value);
                break;
            default:
                break;
            }
        }
    }

    void storeStructure(KeyLine k) {
        if (doc_.structureCount == 0) return;
        // The structure openSection appended for this block.
        Structure& s = doc_.structures[idx(doc_.structureCount - 1)];
        switch (k.key) {
        case Type:
            s.type = objectTypeOf(parseInt(k.value));
            break;
        case X:
            s.x = toFloat(k.value);
            break;
        case Y:
            s.y = toFloat(k.value);
            break;
        case X2:
            s.x2 = toFloat(k.value);
            break;
        case Y2:
            s.y2 = toFloat(k.value);
            break;
        case Angle:
            s.angle = parseFloat(k.value);
            break;
        // Includes the constant colours, `transparent` and `text` that writeKsb puts into each
        // structure.
        default:
            break;
        }
    }

    void storeLabel(KeyLine k) {
        if (doc_.labelCount == 0) return;
        Label& l = doc_.labels[idx(doc_.labelCount - 1)];
        const std::string_view v = k.value;
        switch (k.key) {
        case TextKey:
            setLabelText(l, v);
            break;
        case AtomKey:
            l.atom = parseInt(v);
            break;
        case Size:
            l.size = parseInt(v);
            break;
        case Charset:
            l.charset = parseInt(v);
            break;
        case Align:
            // A version 2.0 label keeps the alignment appendLabel gave it.
            if (v21_) l.align = parseInt(v);
            break;
        case Angle:
            l.angle = parseInt(v);
            break;
        case Colorr:
            l.colorr = parseInt(v);
            break;
        case Colorg:
            l.colorg = parseInt(v);
            break;
        case Colorb:
            l.colorb = parseInt(v);
            break;
        case Colorbr:
            l.colorbr = parseInt(v);
            break;
        case Colorbg:
            l.colorbg = parseInt(v);
            break;
        case Colorbb:
            l.colorbb = parseInt(v);
            break;
        case Left:
            l.left = toFloat(v);
            break;
        case Right:
            l.right = toFloat(v);
            break;
        case Top:
            l.top = toFloat(v);
            break;
        case Bottom:
            l.bottom = toFloat(v);
            break;
        case Name:
            l.font = fontIndexOf(v);
            break;
        case Style:
            l.formula = toFlag(v);
            break;
        case Transparent:
            l.transparent = toFlag(v);
            break;
        case Bold:
            l.bold = toFlag(v);
            break;
        case Underline:
            l.underline = toFlag(v);
            break;
        case Strikeout:
            l.strikeout = toFlag(v);
            break;
        case Italic:
            l.italic = toFlag(v);
            break;
        default:
            break;
        }
    }

    /// The counts are checked against what the file holds, never used to build the tables.
    void storeStatistics(KeyLine k) {
        const int32_t n = parseInt(k.value);
        switch (k.key) {
        case AtomKey:
            // The positions 0 to 3 stand for atoms, bonds, structures and labels; `kinds` and
            // `found` in unreadParts use the same order.
            gaps_.announced[0] = n;
            break;
        case BondKey:
            gaps_.announced[1] = n;
            break;
        case StructureKey:
            gaps_.announced[2] = n;
            break;
        case TextKey:
            gaps_.announced[3] = n;
            break;
        default:
            break;
        }
    }

    void storeInfo(KeyLine k) {
        // Title and author of a version 2.0 document stay empty, as readKsbText cleared them.
        if (!v21_) return;
        if (k.key == Title) setInfoText(doc_.title, k.value);
        if (k.key == Author) setInfoText(doc_.author, k.value);
    }

    Document& doc_;
    const bool v21_;
    Gaps& gaps_;
    // True from an opening tag to the next closing one; `section_` tells which section it is.
    bool inSection_ = false;
    int section_ = NoSection;
    // Lives as long as the reader and is not cleared between blocks: a key that a <bond> leaves
    // out has the value of the block before it.
    PendingBond bond_;
};

/// Version 1.0: counts and values in fixed columns (counted from 1). A file that ends early
/// keeps only the entries it holds.
void readVersion10(BufferLineReader& lines, Document& doc, const Settings& settings, Gaps& gaps) {
    std::string_view line;
    auto skip = [&](int n) {
        bool ok = true;
        // next() stands before `ok` so that it is called every time; the result is false if any of
        // the lines was absent.
        for (int i = 0; i < n; ++i)
            ok = lines.next(line) && ok;
        return ok;
    };
    // readKsbText has already taken the root line, so this passes one more line and reads the
    // counts from the next.
    if (!skip(1) || !lines.next(line)) return;
    // A negative count is taken as 0, so it can neither reach the tables nor the message about
    // missing entries.
    const int32_t atoms = std::max(0, intAt(line, 5, 8));
    const int32_t bonds = std::max(0, intAt(line, 9, 12));
    const int32_t structures = std::max(0, intAt(line, 13, 16));
    const int32_t labels = std::max(0, intAt(line, 17, 20));
    gaps.announced = {atoms, bonds, structures, labels};
    // The announced counts stand in the document only while ensureHeadroom runs. They go back to 0
    // before the loops, because each append raises its count by one and must start from empty
    // tables.
    doc.atomCount = atoms;
    doc.bondCount = bonds;
    doc.structureCount = structures;
    doc.labelCount = labels;
    ensureHeadroom(doc);
    doc.bondCount = 0;
    doc.atomCount = doc.structureCount = doc.labelCount = 0;

    // Two lines precede each table. Once a line is absent, `more` stays false and none of the
    // later loops runs.
    bool more = skip(2);
    for (int32_t i = 0; more && i < atoms && (more = lines.next(line)); ++i) {
        Atom& a = doc.atoms[idx(appendAtom(doc))];
        a.x = static_cast<float>(intAt(line, 1, 5));
        a.y = static_cast<float>(intAt(line, 6, 10));
        a.type = elementOfSymbol(columns(line, 17, 18), a.type);
        a.structure = intAt(line, 19, 22);
    }
    more = more && skip(2);
    for (int32_t i = 0; more && i < bonds && (more = lines.next(line)); ++i) {
        ++gaps.bondEntries;
        // These files give a bond no width, rate or colour: the width comes from the user's
        // settings, with rate 1 and black.
        addBond(doc, intAt(line, 1, 4), intAt(line, 5, 8), intAt(line, 9, 11), intAt(line, 12, 14),
                settings.width, 1.0f, 0, 0, 0);
    }
    more = more && skip(2);
    for (int32_t i = 0; more && i < structures && (more = lines.next(line)); ++i) {
        Structure& s = doc.structures[idx(appendStructure(doc))];
        s.type = objectTypeOf(intAt(line, 1, 3));
        s.x = static_cast<float>(intAt(line, 4, 8));
        s.y = static_cast<float>(intAt(line, 9, 13));
        s.x2 = static_cast<float>(intAt(line, 19, 23));
        s.y2 = static_cast<float>(intAt(line, 24, 28));
        s.angle = parseFloat(columns(line, 67, 74));
    }
    more = more && skip(2);
    std::string_view text;
    // A label takes two lines, first its columns and then its text, and is appended only when both
    // are there. `line` is still read after `text` was fetched, so the reader's views have to
    // outlast the next call.
    for (int32_t i = 0; more && i < labels && (more = lines.next(line) && lines.next(text)); ++i) {
        Label& l = doc.labels[idx(appendLabel(doc))];
        // Size, font, colours and charset have no columns in this format, so each label gets the
        // same fixed ones, on a transparent white background.
        l.size = 14;
        l.font = timesNewRoman;
        l.colorbr = l.colorbg = l.colorbb = 255;
        l.transparent = 1;
        l.charset = 1;
        l.left = static_cast<float>(intAt(line, 1, 5));
        l.top = static_cast<float>(intAt(line, 6, 10));
        l.right = static_cast<float>(intAt(line, 11, 15));
        l.bottom = static_cast<float>(intAt(line, 16, 20));
        l.atom = intAt(line, 21, 25);
        l.formula = intAt(line, 26, 27) != 0;
        l.selected = intAt(line, 28, 29) != 0;
        setLabelText(l, text);
    }
}

/// Version 2.0 files keep the label-to-atom link on the label side only.
void linkLabelsToAtoms(Document& doc) {
    // If several labels name one atom, the last wins: with labels 2 and 5 both on atom 0, the atom
    // gets 5, and repairLinks then sets label 2's atom to -1.
    for (int32_t l = 0; l < doc.labelCount; ++l)
        if (const int32_t a = doc.labels[idx(l)].atom; a >= 0 && a < doc.atomCount)
            doc.atoms[idx(a)].label = l;
}

/// Makes every cross-reference of the tables trustworthy: links between atoms and labels hold
/// only where both sides agree, and atoms name only ring structures.
void repairLinks(Document& doc) {
    // The range tests come first in each condition, because the numbers are straight from the file
    // and may not index the tables. Example: atom 3 names label 1, but label 1 names atom 4; atom
    // 3 loses its label.
    for (int32_t a = 0; a < doc.atomCount; ++a) {
        Atom& atom = doc.atoms[idx(a)];
        if (atom.label < 0 || atom.label >= doc.labelCount || doc.labels[idx(atom.label)].atom != a)
            atom.label = -1;
        if (atom.structure < 0 || atom.structure >= doc.structureCount ||
            !traitsOf(doc.structures[idx(atom.structure)].type).ring)
            atom.structure = -1;
    }
    // Runs after the atoms' links are settled, so a label keeps its atom only if that atom still
    // points back to it.
    for (int32_t l = 0; l < doc.labelCount; ++l) {
        Label& label = doc.labels[idx(l)];
        if (label.atom < 0 || label.atom >= doc.atomCount || doc.atoms[idx(label.atom)].label != l)
            label.atom = -1;
    }
}

// Reads fixed columns: "<ksb ver=2.1 generator=Kestrobel genver=2.6>" gives "2", "1", "Kestrobel",
// "2" and "6". Columns beyond the end of a shorter line give empty strings.
void setVersionFields(FileVersion& v, std::string_view root) {
    auto at = [&](size_t first, size_t count) {
        return first < root.size() ? std::string(root.substr(first, count)) : std::string();
    };
    v = {at(9, 1), at(11, 1), at(23, 9), at(40, 1), at(42, 1)};
}

void clearVersionFields(FileVersion& v) {
    v = {" ", " ", " ", " ", " "};
}

// Does not check for a digit: a missing character gives -48 and a letter a value above 9, neither
// of which equals a version number readKsbText accepts.
int32_t digitAt(std::string_view s, size_t i) {
    return (i < s.size() ? s[i] : '\0') - '0';
}

/// Versions 2.0 and 1.0 store no atom labels of their own: lay out the labels the file ties to
/// atoms and give every other atom the label of its element.
void generateAtomLabels(Document& doc, const ReadContext& context) {
    for (int32_t l = 0; l < doc.labelCount; ++l)
        if (doc.labels[idx(l)].atom != -1) layoutAtomLabel(context.measure, doc, l);
    const LabelDefaults defaults = labelDefaults(context.settings, context.drawingColor);
    for (int32_t a = 0; a < doc.atomCount; ++a)
        if (doc.atoms[idx(a)].type != Element::C)
            setAtomElement(context.measure, doc, defaults, a, doc.atoms[idx(a)].type);
}

std::string number(int32_t n) {
    return std::to_string(n);
}

/// A line of the message for each thing the reader passed over; none when it read it all.
std::vector<TwoLanguages> unreadParts(const Gaps& gaps, const BufferLineReader& lines,
                                      const Document& doc, bool tagged) {
    std::vector<TwoLanguages> unread;
    // Asked first, because a reader that stops at a long line never sees the closing tag either;
    // only the real cause is told. Version 1.0 has no closing tag, hence `tagged`.
    if (lines.stoppedAtLongLine()) {
        // lineCount() does not include the line that stopped the reading, hence the + 1.
        const std::string n = number(lines.lineCount() + 1), longest = number(maxLine);
        unread.push_back(
            {"line " + n + " and all after it: longer than " + longest + " characters",
             "строка " + n + " и всё, что после неё: длиннее " + longest + " символов"});
    } else if (tagged && !gaps.ended) {
        const std::string n = number(lines.lineCount());
        unread.push_back(
            {"the rest of the file: it ends after line " + n + " without its closing tag </ksb>",
             "остаток файла: он обрывается после строки " + n + " без закрывающего тега </ksb>"});
    }
    if (gaps.unreadable > 0) {
        const std::string n = number(gaps.unreadable), first = number(gaps.firstUnreadable);
        unread.push_back(
            {"lines that are neither a tag nor a key: " + n + ", the first is line " + first,
             "строки, не являющиеся ни тегом, ни ключом: " + n + ", первая — строка " + first});
    }
    constexpr std::array<Text, 4> kinds = {{{"atoms", "атомов"},
                                            {"bonds", "связей"},
                                            {"graphic objects", "графических объектов"},
                                            {"labels", "подписей"}}};
    // Bonds are counted by the entries read, not by doc.bondCount, which leaves out those addBond
    // dropped.
    const std::array<int32_t, 4> found = {doc.atomCount, gaps.bondEntries, doc.structureCount,
                                          doc.labelCount};
    for (size_t i = 0; i < kinds.size(); ++i) {
        // An announced count of -1, for a kind the file does not announce, is never above what was
        // found, and neither is a count the file exceeds. With 12 announced and 10 found the
        // message says "2 of 12".
        if (found[i] >= gaps.announced[i]) continue;
        const std::string missing =
            number(gaps.announced[i] - found[i]) + " of " + number(gaps.announced[i]);
        const std::string missingRu =
            number(gaps.announced[i] - found[i]) + " из " + number(gaps.announced[i]);
        unread.push_back(
            {std::string(kinds[i].en) + " the file announces but does not hold: " + missing,
             std::string(kinds[i].ru) + ", объявленных в файле, но отсутствующих: " + missingRu});
    }
    return unread;
}

} // namespace

IoResult readKsb(const std::string& path, Document& doc, const ReadContext& context) {
    // Whether the file opened is not tested here: a failed stream yields no text, and readKsbText
    // answers an empty text with fileOpenFailed.
    std::ifstream in(path, std::ios::binary);
    return readKsb(in, doc, context);
}

IoResult readKsb(std::istream& in, Document& doc, const ReadContext& context) {
    std::string file;
    const bool readable = readAll(in, file);
    resetStore(doc);
    // Text from a stream that failed midway is thrown away, so it fails like an empty file instead
    // of being read in part.
    if (!readable) file.clear();
    return readKsbText(file, doc, context);
}

IoResult readKsbText(std::string_view file, Document& doc, const ReadContext& context) {
    const Settings& settings = context.settings;
    // Comes before any check, so a failed read does not leave the former drawing in place.
    resetStore(doc);
    BufferLineReader lines(file, maxLine);
    std::string_view root;
    // Only "ksb" at offsets 1 to 3 is compared, in small letters; the size test keeps compare()
    // within the line.
    if (!lines.next(root) || root.size() < 4 || root.compare(1, 3, "ksb") != 0) {
        clearVersionFields(doc.version);
        return ioFailure(fileOpenFailed);
    }
    doc.title.clear();
    doc.author.clear();
    setVersionFields(doc.version, root);
    const int32_t major = digitAt(root, 9), minor = digitAt(root, 11);
    const std::string version = std::to_string(major) + "." + std::to_string(minor);

    const bool v10 = major == 1 && minor == 0, v20 = major == 2 && minor == 0;
    // Fails without a message box, as `editorShows` is false, and unlike the other failures it
    // leaves the version fields as read.
    if (major == 1 && minor != 0) {
        IoMessage unreadable{.en = "KSB version " + version + " cannot be read",
                             .ru = "Версия KSB " + version + " не читается",
                             .editorShows = false};
        return ioFailure(std::move(unreadable));
    }
    // Takes in newer versions such as 2.2 or 3.0 and also a root line without readable digits.
    if (!v10 && !v20 && !(major == 2 && minor == 1)) {
        clearVersionFields(doc.version);
        return ioFailure(programObsolete);
    }
    IoResult result;
    // Only a notice: reading goes on, and the message is left out when the user has turned
    // `notify` off.
    if ((v10 || v20) && settings.notify) {
        // English in both languages.
        const std::string text =
            "This KSB version " + version + " is obsolete. Please update this file.\r\n";
        result.message = IoMessage{.en = text, .ru = text, .severity = Severity::Information};
    }

    Gaps gaps;
    if (v10) {
        readVersion10(lines, doc, settings, gaps);
    } else {
        TaggedReader(doc, !v20, gaps).run(lines);
        // Must precede repairLinks: until the atoms point back at their labels, no link agrees on
        // both sides and every label would lose its atom.
        if (v20) linkLabelsToAtoms(doc);
    }
    repairLinks(doc);
    // Compared before generateAtomLabels, whose added labels would raise the count and hide
    // missing ones.
    const std::vector<TwoLanguages> unread = unreadParts(gaps, lines, doc, !v10);
    if (v10 || v20) generateAtomLabels(doc, context);
    // The notice about an old version is passed along, so a partial read does not lose it.
    if (!unread.empty()) return partialRead(drawingCounts(doc), unread, result.message);
    return result;
}

} // namespace kestro
