// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The installation folder, which holds the settings file.
#pragma once

#include <optional>
#include <string>

namespace kestro {

enum class InstallFolderError {
    NoLocation,   ///< none of KESTROBEL_HOME, XDG_CONFIG_HOME, HOME names a folder
    CannotCreate, ///< the folder is missing and cannot be made
};

/// The folder, or why there is none. Tests like an optional: `if (folder) use(*folder)`.
struct InstallFolder {
    std::string path; ///< also set on CannotCreate: the folder that could not be made
    std::optional<InstallFolderError> error;

    explicit operator bool() const { return !error; }
    const std::string& operator*() const { return path; }
};

/// KESTROBEL_HOME when set and not empty, else $XDG_CONFIG_HOME/kestrobel when that is an
/// absolute path, else $HOME/.config/kestrobel; created with its parents when missing.
InstallFolder findInstallFolder();

/// The settings file in the folder: "kestro.ini".
std::string settingsPath(const std::string& folder);

} // namespace kestro
