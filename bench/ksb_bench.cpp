// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading KSB documents of growing size: both must scale linearly.

#include "core/app/settings.h"
#include "core/formats/ksb.h"
#include "core/host.h"
#include "core/render/recording_surface.h"
#include "generated_drawing.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

class SilentHost : public kestro::Host {
public:
    kestro::MessageAnswer messageBox(std::string_view, std::string_view, kestro::MessageIcon,
                                     kestro::MessageButtons) override {
        return kestro::MessageAnswer::Ok;
    }
};

void KsbWrite(benchmark::State& state) {
    const kestro::Document doc = kestro::bench::generatedDrawing(int32_t(state.range(0)));
    // As a save writes: piece by piece, here into a checksum instead of the disk.
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        uint32_t sum = 0;
        kestro::writeKsb(doc, [&](std::string_view piece) {
            bytes += piece.size();
            sum += uint8_t(piece.back());
        });
        benchmark::DoNotOptimize(sum);
    }
    state.counters["atoms"] = doc.atomCount;
    state.counters["file_MB"] = double(bytes) / 1e6;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void KsbRead(benchmark::State& state) {
    const std::string file = kestro::writeKsb(kestro::bench::generatedDrawing(int32_t(state.range(0))));
    SilentHost host;
    kestro::Settings settings;
    kestro::RecordingSurface measure;
    kestro::Document doc;
    for (auto _ : state) {
        std::istringstream in(file);
        kestro::readKsb(in, doc, {settings, 0, host, measure, {}});
        benchmark::DoNotOptimize(doc.atomCount);
    }
    state.counters["atoms"] = doc.atomCount;
    state.counters["store_MB"] = double(kestro::bench::storeBytes(doc)) / 1e6;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}

BENCHMARK(KsbWrite)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(KsbRead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
