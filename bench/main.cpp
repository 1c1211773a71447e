#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "AfterRun.h"

// The serial-port code runs its I/O thread's event loop, which needs an application object.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& report : palmora::bench::afterRun()) report();
    benchmark::Shutdown();
    return 0;
}
