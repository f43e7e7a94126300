// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The documents opened or saved last and the folder the file dialogs start in, kept in
/// the settings file under "Recent".
#pragma once

#include "core/formats/io_result.h"

#include <string>
#include <vector>

namespace kestro {

struct RecentFiles {
    std::vector<std::string> paths; ///< newest first, at most cmd::recentFileCount
    std::string folder;             ///< of the last file chosen in a file dialog
};

/// Reads "File1" ... "File8" and "Folder"; empty entries are skipped.
RecentFiles readRecentFiles(const std::string& iniPath);
/// Writes the whole section at once; the slots past the list are left empty. Fails as the
/// settings file does (see profile.h), leaving it as it was.
IoResult writeRecentFiles(const std::string& iniPath, const RecentFiles& recent);

/// How a document's path is listed: absolute and normalised (as given when that fails).
std::string listedPath(const std::string& path);

/// `path` goes first, once; the oldest beyond eight goes.
void addRecentFile(RecentFiles& recent, const std::string& path);
/// Drops the paths that no longer name a file. Returns whether any was dropped.
bool dropMissingFiles(RecentFiles& recent);

/// The folder a file dialog starts in: the document's own when it has one on disk, else the
/// last folder used, else nothing (the current folder).
std::string dialogFolder(const std::string& documentPath, const RecentFiles& recent);

} // namespace kestro
