// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief `kestrobel --convert IN OUT`: read a document, write it in the format OUT names.
#pragma once

#include "core/common/picture_options.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kestro {

struct Settings;

struct ConvertRequest {
    std::string in, out;
    int32_t scale = 1; ///< pixels per document unit of a screen-page PNG
    PictureOptions picture;
    bool strict = false; ///< an input read only in part fails instead of being converted
};

enum ConvertExit { ConvertOk = 0, ConvertFailed = 1, ConvertUsage = 2 };

/// The words after `--convert`: IN, OUT and the options (`--scale N`, `--dpi N`, `--crop`,
/// `--margin N`, `--transparent`, `--strict`) in any order. Nothing, with the reason on `err`,
/// when they make no request (a missing file name, a value out of range, an option the output
/// format does not take).
std::optional<ConvertRequest> parseConvertArguments(std::span<const std::string_view> args,
                                                    std::ostream& err);

/// Messages go to `err`; the output file is written whole or not at all.
ConvertExit convertDocument(const ConvertRequest& request, const Settings& settings, std::ostream& err);

} // namespace kestro
