// SPDX-License-Identifier: GPL-3.0-or-later
// The kestrobel executable. Conversions that the core can make on its own (documents,
// Molfiles, metafiles and the screen's page as an SVG in the built-in fonts) run here without
// loading a toolkit or the chemistry library. Built with KESTRO_SMILES it is kestrobel-chem,
// which converts SMILES files too; kestrobel starts it in its place for them. The editor and
// everything else is kestrobel-qt, started in this process's place.

#ifdef KESTRO_SMILES
#include "chem/smiles_file.h"
#endif
#include "core/app/command_line.h"
#include "core/common/builtin_fonts.h"
#include "core/common/settings.h"
#include "core/common/version.h"
#include "core/render/measuring_surface.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

/// A program of the package beside this one (a build, or the helper folder itself), else in
/// the helper folder where it is installed.
std::string helperProgram(const char* argv0, const char* name) {
    std::error_code failed;
    fs::path self = fs::read_symlink("/proc/self/exe", failed);
    if (failed) self = fs::absolute(argv0, failed);
    const fs::path beside = self.parent_path() / name;
    if (fs::exists(beside, failed)) return beside.string();
    return (self.parent_path() / KESTRO_HELPER_FOLDER / name).lexically_normal().string();
}

#ifdef KESTRO_SMILES
constexpr bool convertsSmiles = true;
#else
constexpr bool convertsSmiles = false;
#endif

/// The program that converts what this one leaves: kestrobel-chem when it is about SMILES
/// files and this program is not it, else kestrobel-qt.
std::string programFor(const char* argv0, bool smiles) {
    return helperProgram(argv0, smiles && !convertsSmiles ? "kestrobel-chem" : "kestrobel-qt");
}

bool isSmilesFile(const std::string& path) {
    return kestro::inputFormatOf(path) == kestro::InputFormat::Smiles;
}

std::vector<char*> argvOf(std::vector<std::string>& args) {
    std::vector<char*> out;
    for (std::string& a : args)
        out.push_back(a.data());
    out.push_back(nullptr);
    return out;
}

/// Runs `program` in this process's place with the same arguments.
int become(const std::string& program, int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    execv(program.c_str(), argvOf(args).data());
    std::cerr << "kestrobel: cannot start " << program << '\n';
    return kestro::ConvertFailed;
}

/// Runs `program` on `args` and waits for it.
int run(const std::string& program, std::vector<std::string> args) {
    args.insert(args.begin(), program);
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argvOf(args).data(), environ) != 0) {
        std::cerr << "kestrobel: cannot start " << program << '\n';
        return kestro::ConvertFailed;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : kestro::ConvertFailed;
}

/// A conversion in the built-in fonts; it leaves to kestrobel-qt what these cannot measure.
kestro::Converter builtinConverter(const kestro::Settings& settings) {
    struct Tools {
        kestro::BuiltinMetrics metrics;
        kestro::MeasuringSurface measure{metrics};
    };
    auto tools = std::make_shared<Tools>();
    return [&settings, tools](const kestro::ConvertRequest& request, std::ostream& err) {
        tools->metrics = kestro::BuiltinMetrics();
        return convertDocument(
            request, settings,
            {.measure = tools->measure,
             .measuredExactly = [&] { return !tools->metrics.missed(); },
             .pictures = {},
#ifdef KESTRO_SMILES
             .smiles = {.read = kestro::readSmilesFile, .write = kestro::saveSmilesFile}},
#else
             .smiles = {}},
#endif
            err);
    };
}

int convertBatch(const char* argv0, const kestro::BatchRequest& batch,
                 const kestro::Settings& settings) {
    const kestro::BatchResult result = runBatch(
        batch, [&] { return builtinConverter(settings); }, std::cerr, isatty(STDERR_FILENO) != 0);
    int exit = batchExit(result);
    if (result.elsewhere.empty()) return exit;
    std::vector<std::string> rest{"--convert"};
    rest.insert(rest.end(), result.elsewhere.begin(), result.elsewhere.end());
    rest.insert(rest.end(), {"--to", batch.format});
    // The options as given: each is for some formats only.
    const kestro::PictureOptions& picture = batch.picture;
    if (batch.scale != 1) rest.insert(rest.end(), {"--scale", std::to_string(batch.scale)});
    if (picture.dpi) rest.insert(rest.end(), {"--dpi", std::to_string(picture.dpi)});
    if (picture.crop)
        rest.insert(rest.end(), {"--crop", "--margin", std::to_string(picture.margin)});
    if (picture.transparent) rest.emplace_back("--transparent");
    if (batch.strict) rest.emplace_back("--strict");
    if (!batch.folder.empty()) rest.insert(rest.end(), {"--out", batch.folder});
    if (batch.split) rest.emplace_back("--split");
    if (batch.threads) rest.insert(rest.end(), {"--jobs", std::to_string(batch.threads)});
    const bool smiles = batch.format == "smi" ||
                        std::any_of(result.elsewhere.begin(), result.elsewhere.end(), isSmilesFile);
    const int restExit = run(programFor(argv0, smiles), rest);
    return std::max(exit, restExit);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kestro::commandLineUsage;
        return 0;
    }
    if (!args.empty() && args[0] == "--version") {
        std::cout << kestro::programNameAndVersion << '\n';
        return 0;
    }
    if (args.empty() || args[0] != "--convert")
        return become(programFor(argv[0], false), argc, argv);

    kestro::ConvertArguments parsed;
    if (!parseConvert({args.begin() + 1, args.end()}, parsed, std::cerr))
        return kestro::ConvertUsage;
    const kestro::Settings settings = kestro::commandLineSettings();
    if (parsed.batch) {
        const auto format = kestro::outputFormatOf("x." + parsed.many.format);
        if (isPainted(*format) && *format != kestro::OutputFormat::Svg)
            return become(programFor(argv[0], false), argc, argv);
        return convertBatch(argv[0], parsed.many, settings);
    }
    const int exit = builtinConverter(settings)(parsed.single, std::cerr);
    if (exit != kestro::ConvertElsewhere) return exit;
    const bool smiles = isSmilesFile(parsed.single.in) || isSmilesFile(parsed.single.out);
    return become(programFor(argv[0], smiles), argc, argv);
}
