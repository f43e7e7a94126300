// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Pictures of a whole document: PNG and SVG as the screen shows the page, PDF as paper.
#pragma once

#include <cstdint>
#include <string>

namespace kestro {

struct Document;
struct Settings;

/// Each writes the file whole or not at all and returns false on failure.
[[nodiscard]] bool writePng(const std::string& path, const Document& doc, const Settings& settings,
                            int32_t scale);
[[nodiscard]] bool writeSvg(const std::string& path, const Document& doc, const Settings& settings);
[[nodiscard]] bool writePdf(const std::string& path, const Document& doc, const Settings& settings);

} // namespace kestro
