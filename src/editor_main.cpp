// SPDX-License-Identifier: GPL-3.0-or-later
// kestrobel-qt: the editor, and the conversions that need Qt (pictures, and text in fonts the
// built-in tables lack). The kestrobel program starts it for them.

#include "chem/smiles_file.h"
#include "core/app/command_line.h"
#include "core/common/settings.h"
#include "core/common/version.h"
#include "qt/convert.h"
#include "qt/main_window.h"
#include "qt/qpainter_surface.h"

#include <QApplication>
#include <QGuiApplication>

#include <iostream>
#include <memory>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// Runs either a conversion without a window or the editor, as the first argument decides. `main`
// answers help and version requests before a Qt application object exists, hands what follows
// `--convert` to `convert`, and otherwise opens the main window with at most one argument.
// `convert` parses its arguments first, then creates the application object that Qt's fonts and
// painting need, and runs a single request or a batch. Its result becomes the exit code of the
// process.
int convert(int argc, char** argv, const std::vector<std::string_view>& args) {
    kestro::ConvertArguments parsed;
    if (!parseConvert(args, parsed, std::cerr)) return kestro::ConvertUsage;
    // Must come before the QGuiApplication, whose constructor picks the platform plugin. With
    // "offscreen" a conversion needs no display; a platform the user has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // stderr carries our own messages only; Qt's notes about the desktop session mean nothing here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::cerr << "kestrobel: " << text.toStdString() << '\n';
    });
    QGuiApplication app(argc, argv);
    const kestro::Settings settings = kestro::commandLineSettings();
    if (!parsed.batch) return kestro::convertWithQt(parsed.single, settings, std::cerr);
    const auto converter = [&settings]() -> kestro::Converter {
        // Each call of the factory makes a new measuring surface. The returned converter holds it
        // by shared pointer, so the surface lives as long as the converter and serves all of its
        // requests.
        std::shared_ptr<kestro::Surface> measure = kestro::makeMeasuringSurface();
        return [&settings, measure](const kestro::ConvertRequest& request, std::ostream& err) {
            return convertDocument(
                request, settings,
                {.measure = *measure,
                 .pictures = kestro::paintedPictures(),
                 .smiles = {.read = kestro::readSmilesFile, .write = kestro::saveSmilesFile}},
                err);
        };
    };
    return batchExit(runBatch(parsed.many, converter, std::cerr, isatty(STDERR_FILENO) != 0));
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (!args.empty()) {
        if (args[0] == "--help" || args[0] == "-h") {
            std::cout << kestro::commandLineUsage;
            return 0;
        }
        if (args[0] == "--version") {
            std::cout << kestro::programNameAndVersion << '\n';
            return 0;
        }
        if (args[0] == "--convert") return convert(argc, argv, {args.begin() + 1, args.end()});
        // Otherwise one argument: the document to open.
        const std::string_view wrong = args[0].starts_with('-') ? args[0]
                                       : args.size() > 1        ? args[1]
                                                                : std::string_view();
        // For `a b` the unknown argument is `b`; for `-x b` it is `-x`, because a leading dash is
        // checked first.
        if (!wrong.empty()) {
            std::cerr << "kestrobel: unknown argument '" << wrong << "'\n\n"
                      << kestro::commandLineUsage;
            return kestro::ConvertUsage;
        }
    }

    QApplication app(argc, argv);
    kestro::MainWindow::Options options;
    if (!args.empty()) options.commandLine = std::string(args[0]);
    const auto window = kestro::MainWindow::create(options);
    // No window means there is nothing to run, so the process ends with success before entering
    // the event loop.
    if (!window) return 0;
    window->showMaximized();
    return app.exec();
}
