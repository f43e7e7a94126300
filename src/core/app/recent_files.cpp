// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/recent_files.h"

#include "core/commands.h"
#include "core/formats/profile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kestro {

namespace {

// Keeps the list of recent documents as entries of the settings text. Reading and writing both
// work on the whole profile text in memory: the entries are looked up or replaced there, and a
// write then puts the full text back. Paths are compared as plain strings, so a document is
// recognised as already listed only when its path has the same spelling, which listedPath
// provides.
constexpr std::string_view section = "Recent";
constexpr std::string_view folderKey = "Folder";
/// Longest path kept, with its terminating zero.
constexpr size_t pathBuffer = 4096;

std::string slotKey(int32_t slot) {
    // Slots count from 0 but keys from 1, so slot 0 is "File1".
    return "File" + std::to_string(slot + 1);
}

bool isFolder(const std::filesystem::path& p) {
    std::error_code ec;
    // The error_code overload makes a path that cannot be queried count as no folder instead of
    // throwing.
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

} // namespace

RecentFiles readRecentFiles(const std::string& iniPath) {
    std::string text;
    // A file that cannot be read gives an empty list, as it gives the default settings.
    (void)readProfileFile(iniPath, text);
    RecentFiles recent;
    for (int32_t slot = 0; slot < cmd::recentFileCount; ++slot) {
        std::string path = profileString(text, section, slotKey(slot), {}, pathBuffer);
        // Skipping empty and repeated entries closes the gaps, so an index in the list may differ
        // from the slot it came from.
        if (!path.empty() && std::ranges::find(recent.paths, path) == recent.paths.end())
            recent.paths.push_back(std::move(path));
    }
    recent.folder = profileString(text, section, folderKey, {}, pathBuffer);
    return recent;
}

IoResult writeRecentFiles(const std::string& iniPath, const RecentFiles& recent) {
    std::string text;
    // The other sections survive only because the text is read first; a failed read must return
    // before anything is written.
    if (IoResult read = readProfileFile(iniPath, text); !read.done()) return read;
    for (int32_t slot = 0; slot < cmd::recentFileCount; ++slot) {
        const auto i = static_cast<size_t>(slot);
        // A path the file cannot hold (a line break in it) leaves its slot empty.
        if (i >= recent.paths.size() ||
            !setProfileString(text, section, slotKey(slot), recent.paths[i]))
            setProfileString(text, section, slotKey(slot), "");
    }
    if (!setProfileString(text, section, folderKey, recent.folder))
        setProfileString(text, section, folderKey, "");
    return writeProfileFile(iniPath, text);
}

std::string listedPath(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    // Only the text is normalised: "/a/b/../c.ksb" becomes "/a/c.ksb", and symbolic links are not
    // resolved.
    return ec ? path : full.lexically_normal().string();
}

void addRecentFile(RecentFiles& recent, const std::string& path) {
    // Erasing before inserting moves a known path to the front: adding c to a, b, c gives c, a, b.
    std::erase(recent.paths, path);
    recent.paths.insert(recent.paths.begin(), path);
    if (recent.paths.size() > static_cast<size_t>(cmd::recentFileCount))
        recent.paths.resize(static_cast<size_t>(cmd::recentFileCount));
}

bool dropMissingFiles(RecentFiles& recent) {
    return std::erase_if(recent.paths, [](const std::string& path) {
               std::error_code ec;
               // A path whose status cannot be read counts as missing too.
               return !std::filesystem::is_regular_file(path, ec);
           }) > 0;
}

std::string dialogFolder(const std::string& documentPath, const RecentFiles& recent) {
    // A bare file name has an empty parent, which isFolder rejects, so the last folder used is
    // tried next.
    const std::filesystem::path own = std::filesystem::path(documentPath).parent_path();
    if (isFolder(own)) return own.string();
    if (isFolder(recent.folder)) return recent.folder;
    return {};
}

} // namespace kestro
