// SPDX-License-Identifier: GPL-3.0-or-later
// The draw window on real widgets (Qt offscreen): a full repaint at the actual size and zoomed
// in, and a zoom step as the View menu takes it, command and repaint together.

#include "core/commands.h"
#include "core/formats/ksb.h"
#include "generated_drawing.h"
#include "qt/draw_window.h"
#include "qt/main_window.h"
#include "qt/scroll_bar.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <fstream>
#include <memory>

namespace {

/// The editor showing a generated drawing of `atoms` atoms, its client area 866 pixels wide: the
/// draw window is 827 × 960 pixels large at every zoom from 100 % up, so that repaints at two
/// zooms cover the same pixels.
class Editor {
  public:
    explicit Editor(int32_t atoms) {
        qputenv("KESTROBEL_HOME", home_.path().toUtf8());
        std::ofstream(home_.filePath("kestro.ini").toStdString()) << "[Options]\r\n1stboot=1\r\n";
        const std::string path = home_.filePath("drawing.ksb").toStdString();
        {
            std::ofstream out(path, std::ios::binary);
            kestro::writeKsb(kestro::bench::generatedDrawing(atoms),
                             [&](std::string_view piece) { out << piece; });
        }
        window_ = kestro::MainWindow::create({path, nullptr});
        window_->show();
        window_->resize(866, 1040 + window_->height() - window_->client()->height());
        QCoreApplication::processEvents();
    }
    kestro::MainWindow& window() { return *window_; }
    kestro::DrawWindow& canvas() { return *window_->drawWindow(); }

    /// Zooms with the View menu's steps from the actual size.
    void zoomTo(int32_t zoom) {
        window_->runCommand(kestro::cmd::ActualSize);
        while (window_->view().zoom < zoom)
            window_->runCommand(kestro::cmd::ZoomIn);
    }

  private:
    QTemporaryDir home_;
    std::unique_ptr<kestro::MainWindow> window_;
};

/// One full paint of the draw window at the zoom, centred on the page's middle.
void CanvasRepaint(benchmark::State& state) {
    Editor editor(int32_t(state.range(1)));
    editor.zoomTo(int32_t(state.range(0)));
    // The page's area only: zoomed in, the horizontal scroll bar shows below it.
    for (auto _ : state)
        editor.canvas().repaint(editor.canvas().clientRect());
    state.counters["zoom"] = double(editor.window().view().zoom);
    state.counters["atoms"] = double(editor.window().document().atomCount);
}

/// Zoom In and Zoom Out in turn, each repainted at once as the window system would.
void ZoomStep(benchmark::State& state) {
    Editor editor(int32_t(state.range(0)));
    editor.zoomTo(100);
    bool in = true;
    for (auto _ : state) {
        editor.window().runCommand(in ? kestro::cmd::ZoomIn : kestro::cmd::ZoomOut);
        editor.canvas().repaint();
        in = !in;
    }
    state.counters["atoms"] = double(editor.window().document().atomCount);
}

BENCHMARK(CanvasRepaint)->Args({100, 2000})->Args({400, 2000})->Unit(benchmark::kMillisecond);
BENCHMARK(ZoomStep)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
