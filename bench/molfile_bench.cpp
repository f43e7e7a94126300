// SPDX-License-Identifier: GPL-3.0-or-later
// Molfile import per atom, measured as the light command line measures label text (the
// built-in font tables), and many Molfiles converted in one batch on one core and on all.
// KESTRO_BENCH_MOLFILE names a Molfile to read instead of the generated one (scripts/bench-peers
// gives the same molecules to the peers).

#include "core/app/batch_convert.h"
#include "core/common/builtin_fonts.h"
#include "core/common/settings.h"
#include "core/formats/molfile.h"
#include "core/render/measuring_surface.h"
#include "generated_drawing.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using namespace kestro;
namespace fs = std::filesystem;

std::string molfileText() {
    if (const char* path = std::getenv("KESTRO_BENCH_MOLFILE")) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // Rings with chains and an amine, as a drug-sized molecule has: 27 atoms.
    return writeMolfile(bench::generatedDrawing(27)).file.text;
}

void MolfileImport(benchmark::State& state) {
    const std::string text = molfileText();
    const Settings settings;
    BuiltinMetrics metrics;
    MeasuringSurface measure(metrics);
    Document doc;
    for (auto _ : state) {
        std::istringstream in(text);
        if (!readMolfile(in, doc, {settings, measure, {}}).done()) {
            state.SkipWithError("the Molfile does not read");
            break;
        }
        benchmark::DoNotOptimize(doc.atomCount);
    }
    state.counters["atoms"] = doc.atomCount;
    state.SetItemsProcessed(int64_t(state.iterations()) * doc.atomCount);
}

/// `state.range(0)` Molfiles to metafiles in one batch into a folder in `base`, on one thread
/// or one per core.
void batchEmf(benchmark::State& state, const fs::path& base) {
    const fs::path folder = base / "kestro-bench-batch";
    fs::create_directories(folder);
    const std::string text = molfileText();
    BatchRequest batch{.format = "emf", .folder = (folder / "out").string()};
    for (int64_t i = 0; i < state.range(0); ++i) {
        const fs::path path = folder / ("m" + std::to_string(i) + ".mol");
        std::ofstream(path, std::ios::binary) << text;
        batch.inputs.push_back(path.string());
    }
    batch.threads = state.range(1) ? std::thread::hardware_concurrency() : 1;
    const Settings settings;
    const auto converter = [&settings]() -> Converter {
        auto metrics = std::make_shared<BuiltinMetrics>();
        auto measure = std::make_shared<MeasuringSurface>(*metrics);
        return [&settings, metrics, measure](const ConvertRequest& request, std::ostream& err) {
            *metrics = BuiltinMetrics();
            return convertDocument(
                request, settings,
                {.measure = *measure, .measuredExactly = [&] { return !metrics->missed(); }}, err);
        };
    };
    std::ostringstream said;
    for (auto _ : state) {
        const BatchResult result = runBatch(batch, converter, said, false);
        if (result.converted != batch.inputs.size()) {
            state.SkipWithError("a Molfile did not convert here");
            break;
        }
    }
    state.counters["threads"] = double(batch.threads);
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
    fs::remove_all(folder);
}

/// In memory where the system has a folder there, so that the disk's flushes of each file are
/// not what is measured.
void BatchEmf(benchmark::State& state) {
    batchEmf(state,
             fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path());
}

/// The same on the disk of the build folder, flushes and all: what the writer adds to each file.
void BatchEmfOnDisk(benchmark::State& state) {
    std::error_code failed;
    const fs::path self = fs::read_symlink("/proc/self/exe", failed);
    batchEmf(state, failed ? fs::temp_directory_path() : self.parent_path());
}

BENCHMARK(MolfileImport)->Unit(benchmark::kMicrosecond);
BENCHMARK(BatchEmf)->Args({200, 0})->Args({200, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BatchEmfOnDisk)->Args({200, 0})->Args({200, 1})->Unit(benchmark::kMillisecond);

} // namespace
