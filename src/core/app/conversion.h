// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief `--convert`: read a document and write it in the format the output's name gives.
/// Pictures that need a rasteriser are drawn by whoever has one.
#pragma once

#include "core/common/picture_options.h"
#include "core/formats/io_result.h"
#include "core/formats/read_context.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kestro {

class Surface;
struct Document;
struct Settings;

enum class InputFormat : uint8_t { Ksb, Molfile, Smiles, Picture };
enum class OutputFormat : uint8_t { Ksb, Molfile, SdFile, Smiles, Png, Svg, Pdf, Emf };

/// The file name's extension in lower case, with its dot: ".mol".
std::string extensionOf(const std::string& path);

/// By the file name's extension, in any case.
std::optional<InputFormat> inputFormatOf(const std::string& path);
std::optional<OutputFormat> outputFormatOf(const std::string& path);

/// PNG, SVG and PDF are painted; the other formats are written by the core.
constexpr bool isPainted(OutputFormat format) {
    return format == OutputFormat::Png || format == OutputFormat::Svg ||
           format == OutputFormat::Pdf;
}

struct ConvertRequest {
    std::string in, out;
    int32_t scale = 1; ///< pixels per document unit of a screen-page PNG
    PictureOptions picture;
    bool strict = false; ///< an input read only in part fails instead of being converted
    /// One SD record, read as a Molfile in place of the file `in`, which then only names it.
    std::optional<std::string> record = std::nullopt;
};

enum ConvertExit {
    ConvertOk = 0,
    ConvertFailed = 1,
    ConvertUsage = 2,
    /// Nothing done: the conversion needs a rasteriser or the font system.
    ConvertElsewhere = 3,
};

/// The words after `--convert` for one file: IN, OUT and the options (`--scale N`, `--dpi N`,
/// `--crop`, `--margin N`, `--transparent`, `--strict`) in any order. Nothing, with the reason on
/// `err`, when they make no request (a missing file name, a value out of range, an option the
/// output format does not take).
std::optional<ConvertRequest> parseConvertArguments(std::span<const std::string_view> args,
                                                    std::ostream& err);

/// The bytes of a painted picture file of the document for the request; nothing when it
/// cannot be drawn.
using PictureDrawer =
    std::function<std::optional<std::string>(const ConvertRequest& request, const Document& doc,
                                             const Settings& settings, OutputFormat format)>;

/// SMILES files, read and written by the chemistry library outside the core.
struct SmilesFiles {
    std::function<IoResult(const std::string& path, Document& doc, const ReadContext& context)>
        read;
    std::function<IoResult(const std::string& path, const Document& doc)> write;
};

struct ConvertTools {
    Surface& measure; ///< measures label text
    /// False once `measure` has measured something it could only guess: nothing is written.
    std::function<bool()> measuredExactly = [] { return true; };
    PictureDrawer pictures; ///< empty: painted formats are converted elsewhere
    SmilesFiles smiles;     ///< empty: SMILES files are converted elsewhere
};

/// Messages go to `err`, each line of a reader's or writer's as "kestrobel: FILE: error: TEXT"
/// or, for what it only tells, "kestrobel: FILE: warning: TEXT"; the output file is written whole
/// or not at all. A Molfile, SD or SMILES input without atoms fails.
ConvertExit convertDocument(const ConvertRequest& request, const Settings& settings,
                            const ConvertTools& tools, std::ostream& err);

} // namespace kestro
