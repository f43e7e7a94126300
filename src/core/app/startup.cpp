// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/startup.h"

namespace kestro {

std::string_view installFolderMessage(InstallFolderError error) {
    switch (error) {
    case InstallFolderError::NoLocation:
        return "Failed to open registry key. Please reinstall Kestrobel on this computer.";
    case InstallFolderError::CannotCreate:
        break;
    }
    return "Failed to load registry key. Please reinstall Kestrobel on this computer.";
}

std::optional<std::string> commandLinePath(std::string_view commandLine) {
    if (commandLine.size() <= 1) return std::nullopt;
    // At least two characters are left here, so the length below cannot underflow; a bare pair of
    // quotes yields an empty path, not nullopt.
    if (commandLine.front() == '"' && commandLine.back() == '"')
        commandLine = commandLine.substr(1, commandLine.size() - 2);
    // The cut comes after unquoting, so the quotes use up none of the 259 characters.
    return std::string(commandLine.substr(0, maxCommandLinePath));
}

} // namespace kestro
