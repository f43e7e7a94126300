// SPDX-License-Identifier: GPL-3.0-or-later
// The kestrobel executable: the editor, or a headless conversion.

#include "core/app/install_folder.h"
#include "core/app/settings.h"
#include "qt/convert.h"
#include "qt/main_window.h"

#include <QApplication>
#include <QGuiApplication>

#include <filesystem>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view usage =
    "Usage: kestrobel [--help | --version | --convert IN OUT]\n"
    "\n"
    "With no arguments, opens the editor.\n"
    "\n"
    "  --convert IN OUT  read the document IN (.ksb) and write it to OUT in the format\n"
    "                    its extension names (.ksb), without opening a window\n"
    "  --version         print the version and exit\n"
    "  --help            print this help and exit\n"
    "\n"
    "Exit status: 0 on success, 1 when IN cannot be read or OUT cannot be written,\n"
    "2 on a usage error.\n";

/// The command line never writes the settings file; it reads it when there is one.
kestro::Settings commandLineSettings() {
    if (const auto folder = kestro::findInstallFolder()) {
        const std::string ini = kestro::settingsPath(*folder);
        if (std::filesystem::exists(ini)) return kestro::readSettings(ini);
    }
    return {};
}

int convert(int argc, char** argv, const std::vector<std::string_view>& args) {
    if (args.size() != 3) {
        std::cerr << "kestrobel: --convert takes an input and an output file\n\n" << usage;
        return kestro::ConvertUsage;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return kestro::convertDocument({std::string(args[1]), std::string(args[2])},
                                   commandLineSettings(), std::cerr);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (!args.empty()) {
        if (args[0] == "--help" || args[0] == "-h") {
            std::cout << usage;
            return 0;
        }
        if (args[0] == "--version") {
            std::cout << "Kestrobel 2.6\n";
            return 0;
        }
        if (args[0] == "--convert") return convert(argc, argv, args);
        std::cerr << "kestrobel: unknown argument '" << args[0] << "'\n\n" << usage;
        return kestro::ConvertUsage;
    }

    QApplication app(argc, argv);
    kestro::MainWindow window;
    window.show();
    return app.exec();
}
