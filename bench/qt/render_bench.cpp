// SPDX-License-Identifier: GPL-3.0-or-later
// Painting through the Qt surface: repaints of the draw window and page exports of labelled
// drawings of growing size (the files, and the pages alone without the drawing they carry),
// all seen at the page's top-left corner, so their cost should follow
// what is in view and not the size of the drawing; measuring label text; thin lines against raw
// QPainter drawing the same segments.

#include "core/app/settings.h"
#include "core/canvas/overlay.h"
#include "core/canvas/tool.h"
#include "core/canvas/tool_state.h"
#include "core/canvas/valence_marks.h"
#include "core/common/atomic_file.h"
#include "core/model/atom_labels.h"
#include "core/render/document_renderer.h"
#include "core/render/drawing_index.h"
#include "core/render/recording_surface.h"
#include "generated_drawing.h"
#include "qt/picture_export.h"
#include "qt/qpainter_surface.h"

#include <QImage>
#include <QLine>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace kestro;

/// The client area of a draw window on a large screen.
constexpr int viewWidth = 827, viewHeight = 1000;

void countDrawing(benchmark::State& state, const Document& doc) {
    state.counters["atoms"] = doc.atomCount;
    state.counters["labels"] = doc.labelCount;
}

/// As the draw window paints: the off-screen image filled, the document, the overlay and the
/// valence marks drawn, the document and the marks through the index the session keeps.
void Repaint(benchmark::State& state) {
    const Document doc = bench::generatedDrawing(int32_t(state.range(0)));
    DrawingIndex index;
    index.sync(doc);
    const Settings settings;
    const CanvasState canvas;
    QImage buffer(viewWidth, viewHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        buffer.fill(QColor(206, 243, 206));
        QPainterSurface surface(&buffer);
        documentPass(surface, doc, RenderMode::Screen, 0, 0, settings, &index);
        overlayPass(surface, doc, settings, canvas, Tool::Select, Overlay::Shown, ScreenView{});
        valenceMarkPass(surface, doc, settings, ScreenView{}, &index);
        benchmark::DoNotOptimize(buffer.constBits());
    }
    countDrawing(state, doc);
}

std::string scratchFile(const char* name) {
    return (std::filesystem::temp_directory_path() / ("kestro-bench-" + std::string(name)))
        .string();
}

/// As the editor exports the page: through the index the session keeps.
void PngExport(benchmark::State& state) {
    const Document doc = bench::generatedDrawing(int32_t(state.range(0)));
    DrawingIndex index;
    index.sync(doc);
    const std::string path = scratchFile("page.png");
    for (auto _ : state)
        if (const auto png = pngPicture(doc, Settings{}, 1, {}, &index);
            !png || !writeFileAtomically(path, *png))
            state.SkipWithError("the PNG was not written");
    countDrawing(state, doc);
    state.counters["file_KB"] = double(std::filesystem::file_size(path)) / 1e3;
    std::filesystem::remove(path);
}

void SvgExport(benchmark::State& state) {
    const Document doc = bench::generatedDrawing(int32_t(state.range(0)));
    DrawingIndex index;
    index.sync(doc);
    const std::string path = scratchFile("page.svg");
    for (auto _ : state)
        if (!writeFileAtomically(path, svgPicture(doc, Settings{}, {}, &index)))
            state.SkipWithError("the SVG was not written");
    countDrawing(state, doc);
    state.counters["file_KB"] = double(std::filesystem::file_size(path)) / 1e3;
    std::filesystem::remove(path);
}

/// The page alone, without the drawing its file carries: what the index bounds. `page` gives
/// the page's bytes.
template <typename Page> void pageAlone(benchmark::State& state, Page page) {
    const Document doc = bench::generatedDrawing(int32_t(state.range(0)));
    DrawingIndex index;
    index.sync(doc);
    size_t bytes = 0;
    for (auto _ : state)
        bytes = page(doc, index);
    countDrawing(state, doc);
    state.counters["page_KB"] = double(bytes) / 1e3;
}

void PngPage(benchmark::State& state) {
    pageAlone(state, [](const Document& doc, const DrawingIndex& index) {
        const auto png = pngFile(screenPageImage(doc, Settings{}, 1, &index), {});
        return png ? png->size() : 0;
    });
}

void SvgPage(benchmark::State& state) {
    pageAlone(state, [](const Document& doc, const DrawingIndex& index) {
        return size_t(screenPageSvg(doc, Settings{}, &index).size());
    });
}

/// Every atom label laid out again on the measuring surface, as opening a file does.
void LabelMeasure(benchmark::State& state) {
    Document doc = bench::generatedDrawing(int32_t(state.range(0)));
    const auto measure = makeMeasuringSurface();
    for (auto _ : state)
        for (int32_t l = 0; l < doc.labelCount; ++l)
            layoutAtomLabel(*measure, doc, l);
    countDrawing(state, doc);
    state.SetItemsProcessed(int64_t(state.iterations()) * doc.labelCount);
}

/// A page of plain single bonds, one pixel wide: nothing but thin lines.
Document thinLineDrawing(int32_t atoms) {
    Document doc = bench::generatedDrawing(atoms);
    for (int32_t b = 0; b < doc.bondCount; ++b) {
        doc.bonds[size_t(b)].type = 1;
        doc.bonds[size_t(b)].typeex = 0;
    }
    for (int32_t a = 0; a < doc.atomCount; ++a)
        doc.atoms[size_t(a)].label = -1;
    doc.labelCount = 0;
    doc.structureCount = 0;
    return doc;
}

/// The lines the document pass hands to the surface.
std::vector<QLine> segmentsOf(const Document& doc) {
    RecordingSurface recording;
    documentPass(recording, doc, RenderMode::Screen, 0, 0, Settings{});
    std::vector<QLine> lines;
    QPoint at;
    for (const std::string& line : recording.lines()) {
        std::istringstream in(line);
        std::string call;
        int x = 0, y = 0;
        in >> call >> x >> y;
        if (call == "LineTo") lines.emplace_back(at, QPoint(x, y));
        if (call == "MoveTo" || call == "LineTo") at = QPoint(x, y);
    }
    return lines;
}

void ThinLines(benchmark::State& state) {
    const Document doc = thinLineDrawing(int32_t(state.range(0)));
    QImage page(pageWidth, pageHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        page.fill(Qt::white);
        QPainterSurface surface(&page);
        documentPass(surface, doc, RenderMode::Screen, 0, 0, Settings{});
        benchmark::DoNotOptimize(page.constBits());
    }
    state.counters["lines"] = double(segmentsOf(doc).size());
}

/// The same segments and page border with QPainter's own one-pixel lines.
void RawQPainterLines(benchmark::State& state) {
    const std::vector<QLine> lines = segmentsOf(thinLineDrawing(int32_t(state.range(0))));
    QImage page(pageWidth, pageHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.setPen(QPen(Qt::black, 0));
        painter.drawRect(0, 0, pageWidth - 1, pageHeight - 1);
        for (const QLine& line : lines)
            painter.drawLine(line);
        benchmark::DoNotOptimize(page.constBits());
    }
    state.counters["lines"] = double(lines.size());
}

BENCHMARK(Repaint)->Arg(2000)->Arg(10000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PngExport)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(SvgExport)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PngPage)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(SvgPage)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(LabelMeasure)->Arg(20000)->Unit(benchmark::kMillisecond);
// 1,000 atoms fill the page and no more.
BENCHMARK(ThinLines)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(RawQPainterLines)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
