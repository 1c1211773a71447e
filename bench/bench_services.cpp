// A full backup of the newest sample layout's range (0x0000..0x03FF, 64 reads of 16 bytes) against
// the simulated unit, on the in-process loopback and through QSerialPort on a pseudo-terminal.
// With the receive parser's real 4 ms pause after each ACK it sends, that pause bounds the rate;
// with the pause at 0 the figure shows what the services and the link themselves cost.
#include <benchmark/benchmark.h>

#include <memory>

#include "LoopbackWiring.h"
#include "PtyUnitServer.h"
#include "Support/Timing.h"
#include "USB/Device/Api/Backup/BackupApi.h"
#include "USB/Device/Device.h"
#include "USB/Device/LoopbackSerialPort.h"
#include "VirtualUnit.h"

using namespace palmora;

namespace {

constexpr uint32_t kFirst = 0x0000;
constexpr uint32_t kLast = 0x03FF;
constexpr int64_t kBytes = kLast - kFirst + 1;

void runBackups(benchmark::State& state, const DeviceInterfacePtr& device) {
    BackupApi api(device);
    CancellationTokenSource source;
    for (auto _ : state) {
        auto file = api.backupSync(kFirst, kLast, source.token, nullptr);
        if (!file.ok() || file.value()->hexDataRecords().size() != static_cast<size_t>(kBytes)) {
            state.SkipWithError("backup failed");
            break;
        }
        benchmark::DoNotOptimize(file);
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void BM_BackupLoopback(benchmark::State& state) {
    auto timing = std::make_shared<Timing>();
    timing->pauseAfterAck = state.range(0) / 1e6;
    auto unit = std::make_shared<VirtualUnit>();
    unit->setMode(VirtualUnit::Mode::BootLoader);
    auto port = LoopbackSerialPort::create("bench", "bench");
    connectToLoopback(unit, port);
    auto device = Device::create(port, 1000000, timing);
    if (!device->open().ok()) {
        state.SkipWithError("open failed");
        return;
    }
    runBackups(state, device);
    (void)device->close();
}

void BM_BackupPseudoTerminal(benchmark::State& state) {
    auto timing = std::make_shared<Timing>();
    timing->pauseAfterAck = state.range(0) / 1e6;
    auto unit = std::make_shared<VirtualUnit>();
    unit->setMode(VirtualUnit::Mode::BootLoader);
    PtyUnitServer server(unit);
    auto path = server.start();
    if (!path.ok()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    auto device = Device::create(path.value(), 1000000, Device::makeQtSerialPort, timing);
    if (!device->open().ok()) {
        state.SkipWithError("open failed");
        return;
    }
    runBackups(state, device);
    (void)device->close();
}

}  // namespace

BENCHMARK(BM_BackupLoopback)
    ->Arg(4000)
    ->Arg(0)
    ->ArgName("pauseAfterAck_us")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackupPseudoTerminal)
    ->Arg(4000)
    ->Arg(0)
    ->ArgName("pauseAfterAck_us")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
