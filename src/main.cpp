// SPDX-License-Identifier: GPL-3.0-or-later
// The kestrobel executable: the editor, or a headless conversion.

#include "core/app/install_folder.h"
#include "core/app/settings.h"
#include "core/common/version.h"
#include "qt/convert.h"
#include "qt/main_window.h"

#include <QApplication>
#include <QGuiApplication>

#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view usage =
    "Usage: kestrobel [FILE | --help | --version | --convert IN OUT [OPTIONS]]\n"
    "\n"
    "With no arguments, opens the editor; with FILE, opens the editor on that .ksb document,\n"
    ".mol MDL Molfile or .sdf/.sd SD file.\n"
    "\n"
    "  --convert IN OUT  read IN (.ksb document, .mol MDL Molfile, .sdf or .sd SD file, or a\n"
    "                    .png, .svg, .pdf or .emf picture made by Kestrobel, which carries its\n"
    "                    drawing) and write it to OUT in the format its extension names,\n"
    "                    without a window:\n"
    "                    .ksb document, .mol MDL Molfile (V2000, V3000 when it must) or\n"
    "                    .sdf/.sd SD file of the atoms and bonds,\n"
    "                    .png or .svg of the page as the screen shows it,\n"
    "                    .pdf of the page as printed on A4,\n"
    "                    .emf metafile of the whole drawing\n"
    "  --scale N         pixels per document unit of a .png (1 to 16, default 1)\n"
    "  --dpi N           a .png at N pixels an inch (72 to 1200), antialiased\n"
    "  --crop            a .png, .svg or .pdf of the drawing's box instead of the page\n"
    "  --margin N        units of white around the cropped drawing (default 5; 100 an inch)\n"
    "  --transparent     a .png or .svg without the white page\n"
    "  --strict          fail when IN can be read only in part, instead of converting what\n"
    "                    was read\n"
    "  --version         print the version and exit\n"
    "  --help            print this help and exit\n"
    "\n"
    "Exit status: 0 on success (warnings on stderr tell what a Molfile left out, or what part\n"
    "of IN could not be read), 1 when IN cannot be read, holds no atoms or, with --strict, was\n"
    "read only in part, or OUT cannot be written, 2 on a usage error.\n";

/// The command line never writes the settings file; it reads it when there is one. A file that
/// cannot be read leaves the defaults without a word, as in the editor.
kestro::Settings commandLineSettings() {
    kestro::Settings settings;
    if (const auto folder = kestro::findInstallFolder()) {
        const std::string ini = kestro::settingsPath(*folder);
        if (std::filesystem::exists(ini)) (void)kestro::readSettings(ini, settings);
    }
    return settings;
}

int convert(int argc, char** argv, const std::vector<std::string_view>& args) {
    const std::optional<kestro::ConvertRequest> request =
        kestro::parseConvertArguments(std::span(args).subspan(1), std::cerr);
    if (!request) {
        std::cerr << '\n' << usage;
        return kestro::ConvertUsage;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // stderr carries our own messages only; Qt's notes about the desktop session mean nothing here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::cerr << "kestrobel: " << text.toStdString() << '\n';
    });
    QGuiApplication app(argc, argv);
    return kestro::convertDocument(*request, commandLineSettings(), std::cerr);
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
            std::cout << kestro::programNameAndVersion << '\n';
            return 0;
        }
        if (args[0] == "--convert") return convert(argc, argv, args);
        // Otherwise one argument: the document to open.
        const std::string_view wrong = args[0].starts_with('-') ? args[0]
                                       : args.size() > 1        ? args[1]
                                                                : std::string_view();
        if (!wrong.empty()) {
            std::cerr << "kestrobel: unknown argument '" << wrong << "'\n\n" << usage;
            return kestro::ConvertUsage;
        }
    }

    QApplication app(argc, argv);
    kestro::MainWindow::Options options;
    if (!args.empty()) options.commandLine = std::string(args[0]);
    const auto window = kestro::MainWindow::create(options);
    if (!window) return 0;
    window->showMaximized();
    return app.exec();
}
