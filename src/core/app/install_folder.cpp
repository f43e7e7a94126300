// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/install_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kestro {

namespace {

// Chooses the folder for the settings file and creates it when missing. locate tries the
// environment variables in order and returns an empty string when none serves, which
// findInstallFolder reports as NoLocation. An unset variable is read as an empty one, so both make
// locate move on to the next.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

/// The folder the environment names, empty when it names none.
std::string locate() {
    if (std::string own = environment("KESTROBEL_HOME"); !own.empty()) return own;
    if (const std::string xdg = environment("XDG_CONFIG_HOME");
        !xdg.empty() && std::filesystem::path(xdg).is_absolute())
        return (std::filesystem::path(xdg) / "kestrobel").string();
    if (const std::string home = environment("HOME"); !home.empty())
        return (std::filesystem::path(home) / ".config" / "kestrobel").string();
    return {};
}

} // namespace

InstallFolder findInstallFolder() {
    InstallFolder folder{locate(), std::nullopt};
    if (folder.path.empty()) {
        folder.error = InstallFolderError::NoLocation;
        return folder;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder.path, ec);
    // A folder that already exists leaves ec clear. On failure the path stays set beside the
    // error, so that a message can name it.
    if (ec || !std::filesystem::is_directory(folder.path, ec))
        folder.error = InstallFolderError::CannotCreate;
    return folder;
}

std::string settingsPath(const std::string& folder) {
    // "/a/b" and "/a/b/" both give "/a/b/kestro.ini", without a doubled slash.
    if (!folder.empty() && folder.back() == '/') return folder + "kestro.ini";
    return folder + "/kestro.ini";
}

} // namespace kestro
