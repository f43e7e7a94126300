// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/profile.h"

#include "core/common/atomic_file.h"
#include "core/common/numbers.h"

#include <cerrno>
#include <cstdio>
#include <optional>

namespace kestro {

namespace {

// Looks up and edits keys in INI text held in memory, and loads or replaces the file that text
// comes from. One scan step turns a line into offsets and a search walks the lines with it;
// reading and setting share that search, so both settle on the same line. Nothing is kept between
// calls: each one scans again from the start. The views and offsets refer to the caller's text and
// hold only until it changes. Writing a key to a file loads the whole file, edits the text and
// hands it to the atomic writer.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

constexpr Text readFailed{"the file could not be read", "не удалось прочитать файл"};
constexpr Text writeFailed{"the file could not be written", "не удалось записать файл"};
constexpr Text refusedNames{"the key or its value cannot be kept in this file",
                            "ключ или его значение нельзя сохранить в этом файле"};

/// A failure of a profile file: the editor shows nothing.
IoResult quietFailure(Text text) {
    IoMessage message = ioMessage(text);
    message.editorShows = false;
    return ioFailure(std::move(message));
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only A to Z are folded; other bytes, such as those of UTF-8 letters outside ASCII, must match
// exactly.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The mark is skipped rather than removed, so offsets stay valid for the whole text and an edit
// keeps the mark.
size_t firstLineStart(std::string_view text) {
    return text.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
}

// The name is a view into the scanned text. The value offsets mean something only for a Key line;
// blank lines, comments and lines that do not parse stay Other.
struct Line {
    enum class Kind { Other, Section, Key };
    Kind kind = Kind::Other;
    std::string_view name;
    size_t valueBegin = 0, valueEnd = 0; ///< the trimmed value, as offsets into the text
    size_t next = 0;                     ///< where the following line starts
    bool terminated = false;             ///< ends in a line break
};

// For "Key = 12 \r\n" scanned from 0, the name is "Key", the value runs from 6 to 8 and the next
// line starts at 11.
Line scanLine(std::string_view text, size_t begin) {
    Line line;
    const size_t lf = text.find('\n', begin);
    size_t end = text.size();
    if (lf == std::string_view::npos) {
        line.next = text.size();
    } else {
        line.next = lf + 1;
        line.terminated = true;
        // Only a CR directly before the LF belongs to the line break. The test against the line's
        // start keeps an empty line from looking back into the line before it.
        end = lf > begin && text[lf - 1] == '\r' ? lf - 1 : lf;
    }
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    const std::string_view content = text.substr(begin, end - begin);
    if (content.empty() || content.front() == ';') return line;

    if (content.front() == '[') {
        // Text after the ']' is ignored. Without a ']' the line falls through to the key test, so
        // "[a=b" is a key named "[a".
        if (const size_t close = content.find(']'); close != std::string_view::npos) {
            line.kind = Line::Kind::Section;
            line.name = trimmed(content.substr(1, close - 1));
            return line;
        }
    }
    const size_t eq = content.find('=');
    if (eq == std::string_view::npos) return line;
    line.name = trimmed(content.substr(0, eq));
    if (line.name.empty()) return line;
    line.kind = Line::Kind::Key;
    line.valueBegin = begin + eq + 1;
    // Stopping at the trimmed end gives "Key=" an empty range just after the '=', where a new
    // value can be put in.
    while (line.valueBegin < end && isBlank(text[line.valueBegin]))
        ++line.valueBegin;
    line.valueEnd = end;
    return line;
}

/// Where a key is, or where it would go, in the first section of the name.
struct Location {
    bool sectionFound = false;
    std::optional<Line> key;
    size_t insertAt = 0; ///< start of the line after the header or the last key line
    bool insertAfterUnterminated = false; ///< that line has no line break
};

Location locate(std::string_view text, std::string_view section, std::string_view key) {
    Location where;
    bool inSection = false;
    for (size_t pos = firstLineStart(text); pos < text.size();) {
        const Line line = scanLine(text, pos);
        if (line.kind == Line::Kind::Section) {
            // The next header ends the search even if it repeats the name, so later sections of
            // that name are not looked at.
            if (inSection) break;
            inSection = sameName(line.name, section);
        } else if (inSection && line.kind == Line::Kind::Key && sameName(line.name, key)) {
            where.key = line;
            break;
        }
        // Comments and blank lines do not move the insertion point. In "[A]\nx=1\n\n[B]\n" it
        // stays at 8, so a new key lands before the blank line that separates the sections.
        if (inSection && line.kind != Line::Kind::Other) {
            where.sectionFound = true;
            where.insertAt = line.next;
            where.insertAfterUnterminated = !line.terminated;
        }
        pos = line.next;
    }
    return where;
}

std::optional<std::string_view> findValue(std::string_view text, std::string_view section,
                                          std::string_view key) {
    // A missing key gives nothing while an empty value gives an empty view; callers depend on the
    // difference.
    const Location where = locate(text, section, key);
    if (!where.key) return std::nullopt;
    return text.substr(where.key->valueBegin, where.key->valueEnd - where.key->valueBegin);
}

/// The line end of the first line that has one; CR LF when none has.
std::string_view lineEnd(std::string_view text) {
    const size_t lf = text.find('\n');
    if (lf == std::string_view::npos) return "\r\n";
    return lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

/// The break that ends an unterminated last line. After a CR that is part of the line, a lone LF
/// would join it into a CR LF, so that line gets CR LF whatever the file's style.
std::string_view breakAfter(std::string_view text, std::string_view eol) {
    return text.ends_with('\r') ? "\r\n" : eol;
}

bool hasBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

bool storableName(std::string_view s) {
    return !s.empty() && !hasBreak(s) && !isBlank(s.front()) && !isBlank(s.back());
}

// A value may hold '=' because lines are split at the first one. A key opening with '[' could turn
// into a header: "[a" with the value "b]" would read back as a section.
bool storable(std::string_view section, std::string_view key, std::string_view value) {
    return storableName(section) && section.find(']') == std::string_view::npos &&
           storableName(key) && key.find('=') == std::string_view::npos && key.front() != ';' &&
           key.front() != '[' && !hasBreak(value);
}

} // namespace

int32_t profileInt(std::string_view text, std::string_view section, std::string_view key,
                   int32_t fallback) {
    const std::optional<std::string_view> value = findValue(text, section, key);
    return value && !value->empty() ? parseInt(*value) : fallback;
}

std::string profileString(std::string_view text, std::string_view section, std::string_view key,
                          std::string_view fallback, size_t bufferSize) {
    // Without this check, bufferSize - 1 would wrap to the largest size and nothing would be cut.
    // The cut counts bytes and applies to the fallback too: a size of 4 turns "abcdef" into "abc".
    if (bufferSize == 0) return {};
    return std::string(findValue(text, section, key).value_or(fallback).substr(0, bufferSize - 1));
}

bool setProfileString(std::string& text, std::string_view section, std::string_view key,
                      std::string_view value) {
    if (!storable(section, key, value)) return false;
    value = trimmed(value); // reads drop these blanks; keeping them out makes rewrites stable
    const Location where = locate(text, section, key);
    if (where.key) {
        // Only the trimmed value is replaced, so the spacing around it survives: "Key = 12 " set
        // to "7" becomes "Key = 7 ".
        text.replace(where.key->valueBegin, where.key->valueEnd - where.key->valueBegin, value);
        return true;
    }
    const std::string_view eol = lineEnd(text);
    const std::string keyLine = std::string(key) + "=" + std::string(value) + std::string(eol);
    if (where.sectionFound) {
        // An unterminated line is the last one: the key line goes at the end.
        if (where.insertAfterUnterminated)
            text += std::string(breakAfter(text, eol)) + keyLine;
        else
            text.insert(where.insertAt, keyLine);
        return true;
    }
    // An empty text, or one holding just the byte order mark, gets no break, so the header starts
    // the first line.
    if (text.size() > firstLineStart(text) && text.back() != '\n') text += breakAfter(text, eol);
    text += "[";
    text += section;
    text += "]";
    text += eol;
    text += keyLine;
    return true;
}

IoResult readProfileFile(const std::string& path, std::string& text) {
    text.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // A missing file counts as an empty one, which lets a write create it. Any other failure to
    // open is reported.
    if (!f) return errno == ENOENT ? IoResult{} : quietFailure(readFailed);
    char chunk[65536];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        text.append(chunk, n);
    // The read loop ends the same way at the end of the file and on an error; the stream has to be
    // asked before it is closed.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (!failed) return {};
    text.clear();
    return quietFailure(readFailed);
}

IoResult writeProfileString(const std::string& path, std::string_view section, std::string_view key,
                            std::string_view value) {
    std::string text;
    // Stopping here matters: going on with empty text after a failed read would replace the
    // existing file with a single key.
    if (IoResult read = readProfileFile(path, text); !read.done()) return read;
    if (!setProfileString(text, section, key, value)) return quietFailure(refusedNames);
    return writeProfileFile(path, text);
}

IoResult writeProfileFile(const std::string& path, std::string_view text) {
    return writeFileAtomically(path, text) ? IoResult{} : quietFailure(writeFailed);
}

} // namespace kestro
