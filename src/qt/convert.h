// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief `kestrobel --convert IN OUT`: read a document, write it in the format OUT names.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace kestro {

struct Settings;

struct ConvertRequest {
    std::string in, out;
    int32_t scale = 1; ///< pixels per document unit of a PNG
};

enum ConvertExit { ConvertOk = 0, ConvertFailed = 1, ConvertUsage = 2 };

/// Messages go to `err`; the output file is written whole or not at all.
ConvertExit convertDocument(const ConvertRequest& request, const Settings& settings, std::ostream& err);

} // namespace kestro
