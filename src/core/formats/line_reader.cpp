// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/line_reader.h"

#include "core/common/numbers.h"

#include <algorithm>
#include <istream>

namespace kestro {

// Splits text into lines, from a stream or from memory, and cuts fixed columns out of them. Both
// readers drop one CR before the line end, check the length and only then cut at the first NUL, so
// characters behind a NUL still count towards the limit. The end of input or an overlong line goes
// through stop, after which next keeps returning false. LineReader reads the stream's buffer
// directly, and a stream that has already failed gives it none.
LineReader::LineReader(std::istream& in, size_t maxLine)
    : buf_(in ? in.rdbuf() : nullptr), maxLine_(maxLine) {}

bool LineReader::next(std::string& line) {
    if (done_ || buf_ == nullptr) return false;
    line.clear();
    bool any = false;
    for (;;) {
        const int c = buf_->sbumpc();
        if (c == std::char_traits<char>::eof()) break;
        any = true;
        if (c == '\n') break;
        // One place more than a line may hold, for the CR of a CR LF end.
        if (line.size() > maxLine_) return stop(true);
        line.push_back(static_cast<char>(c));
    }
    // Tells the end of input from an empty line; a last line without LF still counts.
    if (!any) return stop();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > maxLine_) return stop(true);
    if (const size_t nul = line.find('\0'); nul != std::string::npos) line.resize(nul);
    ++count_;
    return true;
}

bool LineReader::stop(bool longLine) {
    done_ = true;
    longLine_ = longLine;
    return false;
}

bool BufferLineReader::next(std::string_view& line) {
    if (done_) return false;
    if (text_.empty()) return stop();
    const size_t end = text_.find('\n');
    std::string_view found = text_.substr(0, end);
    // Text ending in LF leaves nothing here, so "a\n" is one line, not two.
    text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
    if (found.ends_with('\r')) found.remove_suffix(1);
    if (found.size() > maxLine_) return stop(true);
    line = found.substr(0, found.find('\0'));
    ++count_;
    return true;
}

bool BufferLineReader::stop(bool longLine) {
    done_ = true;
    longLine_ = longLine;
    return false;
}

bool readAll(std::istream& in, std::string& text) {
    if (!in) return false;
    std::streambuf* buf = in.rdbuf();
    // A stream that can tell its size is read in one piece into a string of that size.
    const auto here = buf->pubseekoff(0, std::ios::cur, std::ios::in);
    const auto end = buf->pubseekoff(0, std::ios::end, std::ios::in);
    // Measuring moved the position to the end, so it must return to `here` before reading.
    if (here != std::streampos(-1) && end != std::streampos(-1) && end > here &&
        buf->pubseekpos(here, std::ios::in) == here) {
        const size_t start = text.size();
        text.resize(start + static_cast<size_t>(end - here));
        const std::streamsize n = buf->sgetn(text.data() + start, end - here);
        // Keeps only what arrived; a text-mode stream can yield fewer characters than its size.
        text.resize(start + static_cast<size_t>(std::max<std::streamsize>(n, 0)));
    }
    // Reads streams that can't tell their size, and whatever the single read left.
    char chunk[1 << 16];
    for (std::streamsize n; (n = buf->sgetn(chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<size_t>(n));
    return true;
}

std::string_view columns(std::string_view line, size_t first, size_t last) {
    if (first > line.size()) return {};
    // Columns 2 to 4 of "abcdef" are "bcd". `first` must be at least 1, or the subtraction wraps.
    return line.substr(first - 1, last - first + 1);
}

int32_t intAt(std::string_view line, size_t first, size_t last) {
    return parseInt(columns(line, first, last));
}

} // namespace kestro
