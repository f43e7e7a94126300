// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/command_line.h"

#include "core/app/install_folder.h"
#include "core/app/settings.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace kestro {

// The ranges and formats in this text are written by hand; the checks are in parseConvertArguments
// and outputFormatOf, and a change there needs one here. The header's extern declaration is what
// gives this const external linkage.
const std::string_view commandLineUsage =
    "Usage: kestrobel [FILE | --help | --version | --convert IN OUT [OPTIONS]\n"
    "                 | --convert IN... --to FORMAT [--out DIR] [--split] [--jobs N] [OPTIONS]]\n"
    "\n"
    "With no arguments, opens the editor; with FILE, opens the editor on that .ksb document,\n"
    ".mol MDL Molfile, .sdf/.sd SD file or .smi SMILES file.\n"
    "\n"
    "  --convert IN OUT  read IN (.ksb document, .mol MDL Molfile, .sdf or .sd SD file, .smi\n"
    "                    SMILES file, or a .png, .svg, .pdf or .emf picture made by Kestrobel,\n"
    "                    which carries its drawing) and write it to OUT in the format its\n"
    "                    extension names, without a window: .ksb document, .mol MDL Molfile\n"
    "                    (V2000, V3000 when it must) or .sdf/.sd SD file of the atoms and\n"
    "                    bonds, .smi SMILES, .png or .svg of the page as the screen shows it,\n"
    "                    .pdf of the page as printed on A4, .emf metafile of the whole drawing\n"
    "  --scale N         pixels per document unit of a .png (1 to 16, default 1)\n"
    "  --dpi N           a .png at N pixels an inch (72 to 1200), antialiased\n"
    "  --crop            a .png, .svg or .pdf of the drawing's box instead of the page\n"
    "  --margin N        units of white around the cropped drawing (default 5; 100 an inch)\n"
    "  --transparent     a .png or .svg without the white page\n"
    "  --strict          fail when IN can be read only in part, instead of converting what\n"
    "                    was read\n"
    "  --convert IN... --to FORMAT\n"
    "                    convert every IN to FORMAT (ksb, mol, sdf, sd, smi, png, svg, pdf or\n"
    "                    emf) on all cores, each output named after its input\n"
    "  --out DIR         put the outputs into DIR (made when missing) instead of beside the "
    "inputs\n"
    "  --split           an .sdf or .sd input gives one output per record, NAME-1, NAME-2, ...\n"
    "  --jobs N          use N threads instead of one per core\n"
    "  --version         print the version and exit\n"
    "  --help            print this help and exit\n"
    "\n"
    "Exit status: 0 on success (warnings on stderr tell what a Molfile left out, or what part\n"
    "of IN could not be read), 1 when IN cannot be read, holds no atoms or, with --strict, was\n"
    "read only in part, or OUT cannot be written (for a batch: when any file failed), 2 on a\n"
    "usage error.\n";

// Begins with default settings and reads the file over them. With no installation folder, or no
// settings file in it, the defaults are returned as they are.
Settings commandLineSettings() {
    Settings settings;
    if (const auto folder = findInstallFolder()) {
        const std::string ini = settingsPath(*folder);
        if (std::filesystem::exists(ini)) (void)readSettings(ini, settings);
    }
    return settings;
}

// `batch` tells which member was filled, `single` or `many`, and is set before any parsing, so it
// holds on failure too. On false, `single` is untouched but `many` may be partly filled.
bool parseConvert(const std::vector<std::string_view>& args, ConvertArguments& parsed,
                  std::ostream& err) {
    parsed.batch = isBatch(args);
    if (!parsed.batch) {
        if (auto request = parseConvertArguments(args, err)) {
            parsed.single = std::move(*request);
            return true;
        }
        // parseConvertArguments has already written its own message to `err`, so only the usage
        // text follows.
        err << '\n' << commandLineUsage;
        return false;
    }
    std::string error;
    if (parseBatch(args, parsed.many, error)) return true;
    // parseBatch returns its message without prefix or line end, so both are added here.
    err << "kestrobel: " << error << "\n\n" << commandLineUsage;
    return false;
}

// Inputs listed in `elsewhere` are not failures: a batch with two of them and nothing failed gives
// ConvertOk. The caller has to see to them and to their outcome itself.
int batchExit(const BatchResult& result) {
    return result.failed ? ConvertFailed : ConvertOk;
}

} // namespace kestro
