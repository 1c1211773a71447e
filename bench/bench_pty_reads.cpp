// N memory reads of 16 bytes through the real serial-port code on a pseudo-terminal, answered by
// the simulated unit. Reports milliseconds per round trip next to the protocol floor (the 4 ms
// pause after each ACK the tool sends), process CPU per round trip (tool and simulated unit
// together, both run in this process) and the peak number of threads.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

#include "PtyUnitServer.h"
#include "Support/Timing.h"
#include "USB/Device/Api/Backup/BackupApi.h"
#include "USB/Device/Device.h"

using namespace palmora;

namespace {

double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

int threadCount() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    }
    return 0;
}

void BM_PtyMemoryReads(benchmark::State& state) {
    auto timing = std::make_shared<Timing>();
    timing->pauseAfterAck = state.range(1) / 1e6;
    PtyUnitServer server;
    auto path = server.start();
    if (!path.ok()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    server.unit()->setMode(VirtualUnit::Mode::BootLoader);
    auto device = Device::create(path.value(), 1000000, Device::makeQtSerialPort, timing);
    if (!device->open().ok()) {
        state.SkipWithError("open failed");
        return;
    }
    BackupApi api(device);
    const int reads = static_cast<int>(state.range(0));
    int peakThreads = threadCount();
    double cpu = 0;
    int64_t roundTrips = 0;
    double wall = 0;
    for (auto _ : state) {
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = processCpuSeconds();
        for (int i = 0; i < reads; ++i) {
            auto answer =
                api.sendCommandWithTimeout(BackupApi::readCommand(static_cast<uint32_t>(i * 16) & 0xFFFF, 16), nullptr);
            if (!answer.ok()) {
                state.SkipWithError("read failed");
                return;
            }
            peakThreads = std::max(peakThreads, threadCount());
        }
        cpu += processCpuSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        roundTrips += reads;
    }
    (void)device->close();
    state.counters["ms_per_round_trip"] = wall / static_cast<double>(roundTrips) * 1000;
    state.counters["floor_ms"] = state.range(1) / 1000.0;
    state.counters["cpu_ms_per_round_trip"] = cpu / static_cast<double>(roundTrips) * 1000;
    state.counters["peak_threads"] = peakThreads;
}

}  // namespace

// The second argument is the pause after each ACK in microseconds: 4000 is the protocol's, 0 shows
// what the serial code itself costs.
BENCHMARK(BM_PtyMemoryReads)
    ->Args({512, 4000})
    ->Args({512, 0})
    ->ArgNames({"reads", "pause_us"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
