// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The Help menu's manual and web site, opened in the desktop's viewers.
#pragma once

#include "core/common/texts.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

class Host;

inline constexpr std::string_view webSiteUrl = "https://www.dulvenor.example/";
inline constexpr std::string_view manualFileName = "manual.html";

inline constexpr Text manualMissing{"The manual (manual.html) is not installed beside Kestrobel.",
                                    "Руководство (manual.html) не установлено вместе с Kestrobel."};
inline constexpr Text manualCannotOpen{"No program could show the manual:\r\n",
                                       "Не удалось открыть руководство:\r\n"};
inline constexpr Text webSiteCannotOpen{"No program could show the web site:\r\n",
                                        "Не удалось открыть веб-сайт:\r\n"};

/// Where the manual may be, for the program in `programFolder`: beside it (a build) or in the
/// documentation folder of its installation prefix.
std::vector<std::string> manualPlaces(const std::string& programFolder);

/// Help ▸ Browse: the first manual found among `places`, opened as a file address. A missing
/// manual or one nothing can show is reported in a message box.
void browseManual(Host& host, int32_t language, const std::vector<std::string>& places);

/// Help ▸ Web site: the program's address; reported when nothing can show it.
void openWebSite(Host& host, int32_t language);

/// The file address of an absolute path: "file://" and the path with "/" between its parts and
/// the bytes an address cannot hold escaped as "%XX".
std::string fileUrl(const std::string& absolutePath);

} // namespace kestro
