// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Start-up rules: why the program cannot start, and the document named on the command
/// line.
#pragma once

#include "core/app/install_folder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestro {

/// The message (English only) shown when the installation folder cannot be found or made.
std::string_view installFolderMessage(InstallFolderError error);

/// Longest path taken from the command line.
inline constexpr size_t maxCommandLinePath = 259;

/// The path to open: nothing for a command line of at most one character. One pair of
/// enclosing double quotes is taken off; the path is cut at maxCommandLinePath characters.
std::optional<std::string> commandLinePath(std::string_view commandLine);

} // namespace kestro
