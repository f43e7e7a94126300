// SPDX-License-Identifier: GPL-3.0-or-later
// Editing steps in a large drawing: each must cost about the same whatever the drawing's size.

#include "generated_drawing.h"

#include <benchmark/benchmark.h>

namespace {

/// Adds an atom bonded to an existing one, then removes a random atom (swap rule, bonds
/// redirected): one add and one remove per iteration.
void StoreAddRemoveAtom(benchmark::State& state) {
    kestro::Document doc = kestro::bench::generatedDrawing(int32_t(state.range(0)));
    uint32_t rng = 1;
    for (auto _ : state) {
        kestro::ensureHeadroom(doc);
        rng = rng * 1103515245u + 12345u;
        const int32_t near = int32_t((rng >> 8) % uint32_t(doc.atomCount));
        const int32_t added = kestro::appendAtom(doc);
        kestro::Atom& a = doc.atoms[size_t(added)];
        a.type = 1;
        a.x = doc.atoms[size_t(near)].x + 25;
        kestro::addBond(doc, near, added, 1, 0, 1.3f, 1.0f, 0, 0, 0);
        rng = rng * 1103515245u + 12345u;
        kestro::removeAtom(doc, int32_t((rng >> 8) % uint32_t(doc.atomCount)));
    }
    state.counters["atoms"] = doc.atomCount;
}

void StoreGenerate(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        kestro::Document doc = kestro::bench::generatedDrawing(int32_t(state.range(0)));
        bytes = kestro::bench::storeBytes(doc);
        benchmark::DoNotOptimize(doc.atomCount);
    }
    state.counters["store_MB"] = double(bytes) / 1e6;
    state.counters["bytes_per_atom"] = double(bytes) / double(state.range(0));
}

BENCHMARK(StoreAddRemoveAtom)->Arg(10000)->Arg(100000);
BENCHMARK(StoreGenerate)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
