// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading KSB documents of growing size: both must scale linearly. Saving to the
// disk is what a picture's carried copy of the drawing is judged against.

#include "core/app/settings.h"
#include "core/formats/ksb.h"
#include "core/render/recording_surface.h"
#include "generated_drawing.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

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

/// As Save writes: into a file that is whole on the disk when it returns.
void KsbSave(benchmark::State& state) {
    const kestro::Document doc = kestro::bench::generatedDrawing(int32_t(state.range(0)));
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("kestro-bench-save-" + std::to_string(state.range(0)) + ".ksb");
    for (auto _ : state)
        if (!kestro::saveKsb(path.string(), doc).done()) {
            state.SkipWithError("the document was not saved");
            break;
        }
    state.counters["atoms"] = doc.atomCount;
    state.counters["file_MB"] = double(std::filesystem::file_size(path)) / 1e6;
    std::filesystem::remove(path);
}

/// As an open reads: from a file on disk, through the stream's own small buffer.
void KsbRead(benchmark::State& state) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("kestro-bench-" + std::to_string(state.range(0)) + ".ksb");
    {
        std::ofstream out(path, std::ios::binary);
        kestro::writeKsb(kestro::bench::generatedDrawing(int32_t(state.range(0))),
                         [&](std::string_view piece) { out << piece; });
    }
    kestro::Settings settings;
    kestro::RecordingSurface measure;
    kestro::Document doc;
    for (auto _ : state) {
        if (!kestro::readKsb(path.string(), doc, {settings, measure, {}}).done()) {
            state.SkipWithError("the generated file does not read");
            break;
        }
        benchmark::DoNotOptimize(doc.atomCount);
    }
    state.counters["atoms"] = doc.atomCount;
    state.counters["store_MB"] = double(kestro::bench::storeBytes(doc)) / 1e6;
    state.SetBytesProcessed(int64_t(state.iterations()) *
                            int64_t(std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}

BENCHMARK(KsbWrite)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(KsbSave)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(KsbRead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
