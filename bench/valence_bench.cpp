// SPDX-License-Identifier: GPL-3.0-or-later
// The valence marks with every atom of a drawing in view, more than any zoom of the draw window
// shows: the most a repaint could spend on them.

#include "core/canvas/valence_marks.h"
#include "core/common/settings.h"
#include "core/render/height_metrics.h"
#include "core/render/measuring_surface.h"
#include "generated_drawing.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kestro;

void ValenceMarksWholeDrawing(benchmark::State& state) {
    Document doc = bench::generatedDrawing(int32_t(state.range(0)));
    // One carbon in ten with five bonds' worth, so that marks are drawn too.
    for (int32_t b = 0; b < doc.bondCount; b += 10)
        doc.bonds[size_t(b)].type = 3;
    const Settings settings;
    HeightMetrics metrics;
    MeasuringSurface surface(metrics);
    for (auto _ : state)
        valenceMarkPass(surface, doc, settings, ScreenView{});
    state.counters["atoms"] = doc.atomCount;
    state.SetItemsProcessed(int64_t(state.iterations()) * doc.atomCount);
}

BENCHMARK(ValenceMarksWholeDrawing)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
