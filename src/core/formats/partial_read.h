// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The message of a file that was read only in part: what the drawing holds of it, what
/// was left unread, and that Save will not overwrite it.
#pragma once

#include "core/formats/io_result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestro {

struct Document;

/// One line of the message, in both languages.
struct TwoLanguages {
    std::string en, ru;
};

/// "atoms: 3, bonds: 2, graphic objects: 1, labels: 0", the tables as the reader left them.
TwoLanguages drawingCounts(const Document& doc);

/// Partial, as a warning: "Only part of this file could be read: " with what was read, a line
/// for each thing that was not, then "Save will ask for a new name."; the notes of a reader
/// that also has something to tell follow it.
IoResult partialRead(const TwoLanguages& read, const std::vector<TwoLanguages>& unread,
                     const std::optional<IoMessage>& notes = std::nullopt);

} // namespace kestro
