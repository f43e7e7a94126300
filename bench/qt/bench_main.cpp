// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks that paint need a GUI application for their fonts, and the draw window's
// benchmarks one for widgets.

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
