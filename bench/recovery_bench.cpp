// SPDX-License-Identifier: GPL-3.0-or-later
// One recovery copy as the editor's timer writes it (KSB, atomically, flushed to the disk). The
// editor pauses only for the snapshot the writing thread takes (RecoveryCopyPause); the whole
// write (RecoveryCopyWrite) runs beside it. Compare with KsbWrite, the same bytes without a disk.

#include "core/app/recovery.h"
#include "generated_drawing.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

/// Every round a change and a whole interval later, so that every update writes; with
/// `pauseOnly`, the wait for the write is left out of the time.
void writeCopies(benchmark::State& state, bool pauseOnly) {
    const kestro::Document doc = kestro::bench::generatedDrawing(int32_t(state.range(0)));
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("kestro-bench-recovery-" + std::to_string(getpid()));
    auto at = kestro::RecoveryClock::now();
    auto copy = kestro::RecoveryCopy::claim(folder.string(), at);
    if (!copy) {
        state.SkipWithError("no recovery folder");
        return;
    }
    uint64_t changes = 0;
    for (auto _ : state) {
        at += std::chrono::seconds(60);
        copy->update(doc, true, ++changes, at, 60);
        if (pauseOnly) state.PauseTiming();
        copy->wait();
        if (pauseOnly) state.ResumeTiming();
    }
    state.counters["atoms"] = doc.atomCount;
    state.counters["file_MB"] = double(std::filesystem::file_size(copy->path())) / 1e6;
    copy.reset();
    std::filesystem::remove_all(folder);
}

void RecoveryCopyPause(benchmark::State& state) {
    writeCopies(state, true);
}
void RecoveryCopyWrite(benchmark::State& state) {
    writeCopies(state, false);
}

BENCHMARK(RecoveryCopyPause)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(RecoveryCopyWrite)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
