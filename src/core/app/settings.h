// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Reading and writing the preferences in "kestro.ini" in the installation folder.
#pragma once

#include "core/common/settings.h"

#include <cstdint>
#include <string>

namespace kestro {

/// Reads every setting from the file (defaults for what is missing); writes nothing.
Settings readSettings(const std::string& iniPath);
/// Reads every setting from the file (defaults for what is missing). When `1stboot` reads 0,
/// writes "1" at once.
Settings loadSettings(const std::string& iniPath);
/// Writes the settings the program keeps at exit (not `StatusBar`, `lang` or `1stboot`).
void saveSettings(const std::string& iniPath, const Settings& settings);
void writeStatusBar(const std::string& iniPath, bool on);
void writeLanguage(const std::string& iniPath, int32_t language);

} // namespace kestro
