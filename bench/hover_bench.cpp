// SPDX-License-Identifier: GPL-3.0-or-later
// A pointer move over a large drawing: the hit test through the index the session keeps costs
// the same whatever the drawing's size; without it, the test looks at every entry. Also what
// keeping the index in step costs after an edit.

#include "core/canvas/hit_test.h"
#include "core/host.h"
#include "core/render/drawing_index.h"
#include "generated_drawing.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kestro;

class QuietHost : public Host {
  public:
    MessageAnswer messageBox(std::string_view, std::string_view, MessageIcon,
                             MessageButtons) override {
        return MessageAnswer::Ok;
    }
};

/// Moves along a row of the page's top-left part, over atoms, bonds and labels.
void moves(benchmark::State& state, const Document& doc, const DrawingIndex* index) {
    QuietHost host;
    HoverTarget hover;
    int32_t x = 40;
    for (auto _ : state) {
        x = x >= 790 ? 40 : x + 3;
        updateHoverTarget(hover, doc, x, 60 + x % 40, 0, host, index);
        benchmark::DoNotOptimize(hover.kind);
    }
    state.counters["atoms"] = doc.atomCount;
}

void Hover(benchmark::State& state) {
    const Document doc = bench::generatedDrawing(int32_t(state.range(0)));
    DrawingIndex index;
    index.sync(doc);
    moves(state, doc, &index);
}

void HoverScan(benchmark::State& state) {
    moves(state, bench::generatedDrawing(int32_t(state.range(0))), nullptr);
}

/// One atom moved, then the index brought in step, as after each edit.
void IndexSync(benchmark::State& state) {
    Document doc = bench::generatedDrawing(int32_t(state.range(0)));
    DrawingIndex index;
    index.sync(doc);
    float dx = 30;
    for (auto _ : state) {
        doc.atoms[5].x += dx;
        dx = -dx;
        index.sync(doc);
    }
    state.counters["atoms"] = doc.atomCount;
}

BENCHMARK(Hover)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(HoverScan)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(IndexSync)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
