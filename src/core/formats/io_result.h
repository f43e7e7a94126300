// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief What a reader or writer of a file reports: whether it did its work, and what the user
/// is to be told, in both languages. Readers and writers show nothing themselves: the document
/// lifecycle shows the message in a message box, `--convert` prints it.
#pragma once

#include "core/common/atomic_file.h"
#include "core/common/texts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kestro {

enum class IoStatus : uint8_t {
    Done,    ///< the file was read or written; a message may still tell something about it
    Partial, ///< only part of the file was read; the message says what was and what was not
    Failed,  ///< nothing was read, or the file was not written
};

enum class Severity : uint8_t { Error, Warning, Information };

struct IoMessage {
    std::string en, ru; ///< UTF-8
    Severity severity = Severity::Error;
    std::string_view caption = messageCaption;
    /// False for what the editor keeps quiet about; the command line prints it all the same.
    bool editorShows = true;

    const std::string& in(int32_t language) const { return language == Russian ? ru : en; }
};

struct [[nodiscard]] IoResult {
    IoStatus status = IoStatus::Done;
    std::optional<IoMessage> message;

    /// The reader or writer did its work, perhaps only in part.
    bool done() const { return status != IoStatus::Failed; }
    bool partial() const { return status == IoStatus::Partial; }
};

inline IoMessage ioMessage(Text text) {
    return {.en = std::string(text.en), .ru = std::string(text.ru)};
}

inline IoResult ioFailure(IoMessage message) {
    return {IoStatus::Failed, std::move(message)};
}

inline IoResult ioFailure(Text text) {
    return ioFailure(ioMessage(text));
}

/// The file at `path` was not written, for the writer's reason; the old one is as it was.
inline IoResult saveFailure(std::string_view path, const WriteResult& written) {
    const auto text = [&](int32_t language) {
        return std::string(saveFailedBefore.in(language))
                   .append(path)
                   .append(saveFailedAfter.in(language)) +
               written.reason() + ".";
    };
    return ioFailure(IoMessage{.en = text(English), .ru = text(Russian)});
}

} // namespace kestro
