// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Reading and writing the preferences in "kestro.ini" in the installation folder.
#pragma once

#include "core/common/settings.h"
#include "core/formats/io_result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kestro {

// The settings file fails as profile files do (see profile.h): quietly for the editor.

/// Every setting from the text of a settings file (defaults for what is missing).
Settings settingsFromText(std::string_view text);
/// Sets the keys of the settings the program keeps at exit in the text of a settings file.
void putSettings(std::string& text, const Settings& settings);

/// Reads every setting from the file (defaults for what is missing); writes nothing. A file that
/// cannot be read fails and gives the defaults.
IoResult readSettings(const std::string& iniPath, Settings& settings);
/// Reads every setting from the file as readSettings does. When `1stboot` reads 0, writes "1"
/// at once.
IoResult loadSettings(const std::string& iniPath, Settings& settings);
/// Writes the settings the program keeps at exit (not `StatusBar`, `lang` or `1stboot`); a file
/// that cannot be read is left alone.
IoResult saveSettings(const std::string& iniPath, const Settings& settings);
IoResult writeStatusBar(const std::string& iniPath, bool on);
IoResult writeLanguage(const std::string& iniPath, int32_t language);

} // namespace kestro
