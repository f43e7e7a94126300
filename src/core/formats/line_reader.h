// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Lines of the text file formats as their readers see them, and the fixed columns of a
/// line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace kestro {

/// Lines ended by LF or CR LF, each cut at its first NUL. A line of more than `maxLine`
/// characters ends the input, as does the end of the stream; a stream that is not good gives no
/// line at all.
class LineReader {
  public:
    LineReader(std::istream& in, size_t maxLine);

    /// The next line into `line`; false at the end of the input.
    bool next(std::string& line);
    /// Whether the input ended at a line longer than a line may be, not at the stream's end.
    bool stoppedAtLongLine() const { return longLine_; }
    /// How many lines `next` has given.
    int32_t lineCount() const { return count_; }

  private:
    bool stop(bool longLine = false);

    std::streambuf* buf_;
    size_t maxLine_;
    bool done_ = false;
    bool longLine_ = false;
    int32_t count_ = 0;
};

/// The same lines read from text held in memory, without copying them.
class BufferLineReader {
  public:
    BufferLineReader(std::string_view text, size_t maxLine) : text_(text), maxLine_(maxLine) {}

    /// The next line, valid while the text is; false at the end of the input.
    bool next(std::string_view& line);
    /// Whether the input ended at a line longer than a line may be, not at the text's end.
    bool stoppedAtLongLine() const { return longLine_; }
    /// How many lines `next` has given.
    int32_t lineCount() const { return count_; }

  private:
    bool stop(bool longLine = false);

    std::string_view text_;
    size_t maxLine_;
    bool done_ = false;
    bool longLine_ = false;
    int32_t count_ = 0;
};

/// The rest of the stream; false when the stream is not good.
bool readAll(std::istream& in, std::string& text);

/// Columns first..last (1-based, inclusive) of a fixed-column line; what lies past its end is
/// empty.
std::string_view columns(std::string_view line, size_t first, size_t last);

/// The integer in columns first..last, read as parseInt reads it.
int32_t intAt(std::string_view line, size_t first, size_t last);

} // namespace kestro
