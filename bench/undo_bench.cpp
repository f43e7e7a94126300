// SPDX-License-Identifier: GPL-3.0-or-later
// Undo: what recording one step costs (the history alone, and the whole edit through the
// session, whose drawing index is brought in step too), for an edit of one atom and a move of
// every atom, and what one undo or redo costs, against copying the whole document.

#include "core/app/history.h"
#include "core/app/session.h"
#include "core/host.h"
#include "core/render/recording_surface.h"
#include "generated_drawing.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kestro;

class QuietHost : public Host {
  public:
    MessageAnswer messageBox(std::string_view, std::string_view, MessageIcon,
                             MessageButtons) override {
        return MessageAnswer::Ok;
    }
};

/// A session on a generated drawing of about `atoms` atoms.
struct Editor {
    QuietHost host;
    RecordingSurface measure;
    Session session{host, measure};
    explicit Editor(int32_t atoms) {
        session.replaceDocument([&](Document& doc) { doc = bench::generatedDrawing(atoms); });
    }
};

/// The history alone: one atom moved back and forth, each iteration one recorded step.
void UndoRecord(benchmark::State& state) {
    Document doc = bench::generatedDrawing(int32_t(state.range(0)));
    History history;
    history.start(doc);
    float dx = 30;
    for (auto _ : state) {
        doc.atoms[5].x += dx;
        benchmark::DoNotOptimize(history.record(Change::Move, doc));
        dx = -dx;
    }
    state.counters["atoms"] = doc.atomCount;
}

/// The same through the session: each iteration is one edit and its step.
void UndoStep(benchmark::State& state) {
    Editor e(int32_t(state.range(0)));
    float dx = 30;
    for (auto _ : state) {
        e.session.edit([&](EditContext& ctx) {
            ctx.doc.atoms[5].x += dx;
            return EditResult{.change = Change::Move};
        });
        dx = -dx;
    }
    state.counters["atoms"] = e.session.document().atomCount;
    state.counters["history_MB"] = double(e.session.history().bytes()) / 1e6;
}

/// Every atom moved: each step holds all atom chunks of its own.
void UndoStepMoveAll(benchmark::State& state) {
    Editor e(int32_t(state.range(0)));
    float dy = 1;
    for (auto _ : state) {
        e.session.edit([&](EditContext& ctx) {
            for (int32_t i = 0; i < ctx.doc.atomCount; ++i)
                ctx.doc.atoms[size_t(i)].y += dy;
            return EditResult{.change = Change::Move};
        });
        dy = -dy;
    }
    state.counters["atoms"] = e.session.document().atomCount;
    state.counters["steps"] = double(e.session.history().steps());
}

/// One undo, then one redo, of a step that moved one atom: each iteration is one of them.
void Undo(benchmark::State& state) {
    Editor e(int32_t(state.range(0)));
    e.session.edit([](EditContext& ctx) {
        ctx.doc.atoms[5].x += 30;
        return EditResult{.change = Change::Move};
    });
    bool back = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(back ? e.session.undo() : e.session.redo());
        back = !back;
    }
    state.counters["atoms"] = e.session.document().atomCount;
}

/// The baseline: a plain copy of the document, what a snapshot without sharing would cost.
void DocumentCopy(benchmark::State& state) {
    const Document doc = bench::generatedDrawing(int32_t(state.range(0)));
    for (auto _ : state) {
        auto copy = std::make_unique<Document>(doc);
        benchmark::DoNotOptimize(copy->atomCount);
    }
    state.counters["atoms"] = doc.atomCount;
}

BENCHMARK(UndoRecord)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoStep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoStepMoveAll)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Undo)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(DocumentCopy)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
