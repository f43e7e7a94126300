// SPDX-License-Identifier: GPL-3.0-or-later
// A SMILES of 100 atoms pasted from another program on real widgets (Qt offscreen): Edit ▸ Paste
// reads it, lays it out and labels it, and the draw window paints it at once.

#include "core/commands.h"
#include "core/formats/ksb.h"
#include "generated_drawing.h"
#include "qt/draw_window.h"
#include "qt/main_window.h"

#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <fstream>
#include <memory>

namespace {

/// A peptide of eleven residues, 100 atoms with ten stereocentres and four aromatic rings.
constexpr const char* peptide =
    "N[C@@H](Cc1ccccc1)C(=O)N[C@@H](Cc1ccc(O)cc1)C(=O)N[C@@H](Cc1c[nH]c2ccccc12)C(=O)"
    "N[C@@H](CCCCN)C(=O)N[C@@H](CO)C(=O)N[C@@H](CC(=O)O)C(=O)NCC(=O)N[C@@H](CC(C)C)C(=O)"
    "N[C@@H](C(C)C)C(=O)N[C@@H](Cc1ccccc1)C(=O)N[C@@H]([C@@H](C)O)C(=O)OCC";

void SmilesPaste(benchmark::State& state) {
    QTemporaryDir home;
    qputenv("KESTROBEL_HOME", home.path().toUtf8());
    std::ofstream(home.filePath("kestro.ini").toStdString()) << "[Options]\r\n1stboot=1\r\n";
    const std::string path = home.filePath("drawing.ksb").toStdString();
    {
        std::ofstream out(path, std::ios::binary);
        kestro::writeKsb(kestro::bench::generatedDrawing(20),
                         [&](std::string_view piece) { out << piece; });
    }
    std::unique_ptr<kestro::MainWindow> window = kestro::MainWindow::create({path, nullptr});
    window->show();
    QCoreApplication::processEvents();
    int32_t atoms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QGuiApplication::clipboard()->setText(peptide);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window->runCommand(kestro::cmd::Paste);
        window->drawWindow()->repaint();
        state.PauseTiming();
        atoms = window->document().atomCount;
        window->runCommand(kestro::cmd::Cut);
        state.ResumeTiming();
    }
    state.counters["atoms"] = double(atoms - window->document().atomCount);
}

BENCHMARK(SmilesPaste)->Unit(benchmark::kMillisecond);

} // namespace
