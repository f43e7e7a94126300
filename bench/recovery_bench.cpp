// SPDX-License-Identifier: GPL-3.0-or-later
// One recovery copy as the editor's timer writes it (KSB, atomically, flushed to the disk): the
// pause a user may feel once an interval. Compare with KsbWrite, the same bytes without the disk.

#include "core/app/recovery.h"
#include "generated_drawing.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

void RecoveryCopyWrite(benchmark::State& state) {
    const kestro::Document doc = kestro::bench::generatedDrawing(int32_t(state.range(0)));
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("kestro-bench-recovery-" + std::to_string(getpid()));
    auto start = kestro::RecoveryClock::now();
    auto copy = kestro::RecoveryCopy::claim(folder.string(), start);
    if (!copy) {
        state.SkipWithError("no recovery folder");
        return;
    }
    uint64_t changes = 0;
    for (auto _ : state) {
        // Every round a change and a whole interval later: every update writes.
        start += std::chrono::seconds(60);
        copy->update(doc, true, ++changes, start, 60);
    }
    state.counters["atoms"] = doc.atomCount;
    state.counters["file_MB"] = double(std::filesystem::file_size(copy->path())) / 1e6;
    copy.reset();
    std::filesystem::remove_all(folder);
}

BENCHMARK(RecoveryCopyWrite)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
