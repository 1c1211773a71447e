// The read-back check after a restore, for each sample layout and a layout whose range spans the
// unit's 24 address bits, on the simulated unit (in-process loopback): the check of the written
// cells (/0) and, for the sample layouts, a read of the layout's whole range as the check made it
// before (/1). Counters: the reads made, the blocks the restore wrote, the reads a whole-range
// check needs (rangeReads) and the time those take at the measured pace (rangeSeconds).

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <chrono>
#include <cmath>
#include <map>

#include "Configuration/ConfigurationDecoder.h"
#include "Configuration/ConfigurationLoader.h"
#include "LoopbackWiring.h"
#include "Support/ResourceDirectory.h"
#include "Support/Timing.h"
#include "Tasks/TaskPreparation.h"
#include "USB/Device/Api/ProcessSupport.h"
#include "USB/Device/Api/Restore/RestoreApi.h"
#include "USB/Device/Api/Verify/VerifyApi.h"
#include "USB/Device/Device.h"
#include "USB/GlobalConstants.h"
#include "VirtualUnit.h"

using namespace palmora;

namespace {

class ListLoader final : public ConfigurationLoaderInterface {
public:
    explicit ListLoader(std::vector<Configuration> layouts) : _layouts(std::move(layouts)) {}
    Result<std::vector<Configuration>> loadConfigurations() override { return _layouts; }
    Result<Configuration> findConfiguration(const DeviceInfoInterface&) override { return _layouts.back(); }

private:
    std::vector<Configuration> _layouts;
};

// The sample layout 2 with its range widened to the 24-bit space, the settings where they were.
Configuration largeRange() {
    auto layouts = ConfigurationLoader(ResourceDirectory::path()).loadConfigurations();
    Configuration layout = layouts.ok() ? layouts.value().back() : Configuration{};
    layout.header.version = 9;
    layout.header.endAddress = "0xFFFFFF";
    return layout;
}

std::vector<Configuration> layoutFor(int64_t which) {
    if (which == 9) return {largeRange()};
    auto layouts = ConfigurationLoader(ResourceDirectory::path()).loadConfigurations();
    for (const auto& layout : layouts.value())
        if (layout.header.version == which) return {layout};
    return {};
}

void BM_ReadBack(benchmark::State& state) {
    const auto layouts = layoutFor(state.range(0));
    if (layouts.empty()) return state.SkipWithError("no such layout");
    const Configuration& layout = layouts.front();
    auto loader = std::make_shared<ListLoader>(layouts);

    auto unit = std::make_shared<VirtualUnit>();
    auto port = LoopbackSerialPort::create("bench", "bench");
    connectToLoopback(unit, port);
    auto device = Device::create(port, GlobalConstants::baudRate, Timing::standard());
    if (!device->open().ok()) return state.SkipWithError("open failed");

    // A backup of the unit's own memory over the layout's cells within the unit's 64 KiB.
    auto backup = std::make_shared<BackupFile>();
    backup->addData(0, unit->readMemory(0, VirtualUnit::kMemorySize));
    auto plan = TaskPreparation::planRestore(*backup, loader, layout.header.version, layout.header.version);
    if (!plan.ok()) return state.SkipWithError(plan.error()->describe().c_str());
    const auto range = readAddressRange(layout.header).value();

    {
        CancellationTokenSource source;
        const std::map<uint64_t, uint8_t> fill(backup->hexDataRecords().begin(), backup->hexDataRecords().end());
        if (!RestoreApi(device).restoreSync(plan.value().data, source.token, nullptr, fill).ok())
            return state.SkipWithError("the restore failed");
    }
    const bool wholeRange = state.range(1) == 1;
    VerifyApi verify(device);
    size_t reads = 0;
    double seconds = 0;
    for (auto _ : state) {
        const uint64_t before = unit->commandCount(VirtualUnit::ModId::MemoryRead);
        const auto start = std::chrono::steady_clock::now();
        CancellationTokenSource source;
        if (wholeRange) {
            if (!verify.readMemorySync(plan.value().expected, layout, source.token, nullptr).ok())
                return state.SkipWithError("the read failed");
        } else {
            auto differences = verify.verifySync(plan.value().expected, layout, source.token, nullptr);
            if (!differences.ok() || !differences.value().empty()) return state.SkipWithError("the check failed");
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        reads = unit->commandCount(VirtualUnit::ModId::MemoryRead) - before;
    }
    const double rangeReads = std::ceil((static_cast<double>(range.last) - range.first + 1) / BackupApi::kBlockSize);
    const double perRead =
        seconds / static_cast<double>(state.iterations()) / static_cast<double>(std::max<size_t>(reads, 1));
    state.counters["reads"] = static_cast<double>(reads);
    state.counters["blocksWritten"] = static_cast<double>(RestoreApi::blocks(plan.value().data).size());
    state.counters["rangeReads"] = rangeReads;
    state.counters["rangeSeconds"] = rangeReads * perRead;
    (void)device->close();
}

}  // namespace

BENCHMARK(BM_ReadBack)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({9, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
