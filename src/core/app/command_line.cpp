// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/command_line.h"

#include "core/app/install_folder.h"
#include "core/app/settings.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace kestro {

const std::string_view commandLineUsage =
    "Usage: kestrobel [FILE | --help | --version | --convert IN OUT [--scale N]\n"
    "                 | --convert IN... --to FORMAT [--out DIR] [--split] [--jobs N]]\n"
    "\n"
    "With no arguments, opens the editor; with FILE, opens the editor on that .ksb document,\n"
    ".mol MDL Molfile, .sdf/.sd SD file or .smi SMILES file.\n"
    "\n"
    "  --convert IN OUT  read IN (.ksb document, .mol MDL Molfile, .sdf or .sd SD file, .smi\n"
    "                    SMILES file) and write it to OUT in the format its extension names,\n"
    "                    without a window: .ksb document, .mol MDL Molfile (V2000, V3000 when\n"
    "                    it must) or .sdf/.sd SD file of the atoms and bonds, .smi SMILES,\n"
    "                    .png or .svg of the page as the screen shows it,\n"
    "                    .pdf of the page as printed on A4,\n"
    "                    .emf metafile of the whole drawing\n"
    "  --scale N         pixels per document unit of a .png (1 to 16, default 1)\n"
    "  --convert IN... --to FORMAT\n"
    "                    convert every IN to FORMAT (ksb, mol, sdf, sd, smi, png, svg, pdf or\n"
    "                    emf) on all cores, each output named after its input\n"
    "  --out DIR         put the outputs into DIR (made when missing) instead of beside the inputs\n"
    "  --split           an .sdf or .sd input gives one output per record, NAME-1, NAME-2, ...\n"
    "  --jobs N          use N threads instead of one per core\n"
    "  --version         print the version and exit\n"
    "  --help            print this help and exit\n"
    "\n"
    "Exit status: 0 on success (warnings on stderr tell what a Molfile left out), 1 when IN\n"
    "cannot be read or holds no atoms, or OUT cannot be written (for a batch: when any file\n"
    "failed), 2 on a usage error.\n";

Settings commandLineSettings() {
    Settings settings;
    if (const auto folder = findInstallFolder()) {
        const std::string ini = settingsPath(*folder);
        if (std::filesystem::exists(ini)) (void)readSettings(ini, settings);
    }
    return settings;
}

namespace {

bool parseSingle(const std::vector<std::string_view>& args, ConvertRequest& request,
                 std::ostream& err) {
    std::vector<std::string_view> files;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--scale" && i + 1 < args.size()) {
            const std::string_view n = args[++i];
            request.scale = n.size() <= 2 && !n.empty() &&
                                    n.find_first_not_of("0123456789") == std::string_view::npos
                                ? std::stoi(std::string(n))
                                : 0;
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2) {
        err << "kestrobel: --convert takes an input and an output file\n\n" << commandLineUsage;
        return false;
    }
    request.in = files[0];
    request.out = files[1];
    return true;
}

} // namespace

bool parseConvert(const std::vector<std::string_view>& args, ConvertArguments& parsed,
                  std::ostream& err) {
    parsed.batch = isBatch(args);
    if (!parsed.batch) return parseSingle(args, parsed.single, err);
    std::string error;
    if (parseBatch(args, parsed.many, error)) return true;
    err << "kestrobel: " << error << "\n\n" << commandLineUsage;
    return false;
}

int batchExit(const BatchResult& result) {
    return result.failed ? ConvertFailed : ConvertOk;
}

} // namespace kestro
