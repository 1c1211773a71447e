// Big inputs: a backup of the whole 24-bit range (16 Mi rows) and a 10 MB Intel HEX image.
// Prints the time per load and the peak resident memory during it, against the input's size.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>

#include "HexImage.h"
#include "Support/Bytes.h"
#include "USB/Device/Api/Backup/File/BackupFile.h"
#include "USB/Device/Api/Backup/File/BackupFileLoader.h"
#include "USB/Device/Api/Update/Firmware/HexFileInterpreter.h"

using namespace palmora;

namespace {

double residentMB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024.0;
    return 0;
}

// Resets the kernel's peak-RSS mark so that VmHWM shows the peak of what follows, and returns
// the resident size it starts from. Freed memory goes back to the system first, or a second run
// would reuse it unseen.
double resetPeak() {
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return residentMB("VmRSS:");
}

void BM_LoadFullRangeBackup(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("full.k4t9");
    {
        BackupFile backup;
        Bytes block(0x10000);
        for (uint64_t address = 0; address <= BackupFile::maximumAddress; address += block.size()) {
            for (size_t k = 0; k < block.size(); ++k) block[k] = static_cast<uint8_t>(address + k * 7);
            backup.addData(address, block);
        }
        if (!backup.save(path).ok()) {
            state.SkipWithError("cannot save the full backup");
            return;
        }
    }
    const double fileMB = static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0);
    double peak = 0;
    double before = 0;
    for (auto _ : state) {
        before = resetPeak();
        auto loaded = BackupFileLoader::loadBackup(path);
        peak = residentMB("VmHWM:");
        if (!loaded.ok() || loaded.value()->hexDataRecords().size() != (BackupFile::maximumAddress + 1))
            state.SkipWithError("the full backup does not load");
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["file_MB"] = fileMB;
    state.counters["peak_MB"] = peak - before;
    state.counters["peak_per_file"] = (peak - before) / fileMB;
    std::printf("full 24-bit backup: file %.1f MB, peak resident growth during load %.1f MB (%.2f x the file)\n",
                fileMB, peak - before, (peak - before) / fileMB);
}
BENCHMARK(BM_LoadFullRangeBackup)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ParseTenMegabyteHex(benchmark::State& state) {
    const std::string text = bench::hexImage(size_t{10} * 1000 * 1000);
    double peak = 0;
    double before = 0;
    size_t records = 0;
    for (auto _ : state) {
        before = resetPeak();
        auto image = HexFileInterpreter().interpret(text, false);
        peak = residentMB("VmHWM:");
        if (!image.ok()) state.SkipWithError("the image does not parse");
        records = image.ok() ? image.value().records().size() : 0;
        benchmark::DoNotOptimize(image);
    }
    state.counters["text_MB"] = text.size() / 1e6;
    state.counters["records"] = static_cast<double>(records);
    state.counters["peak_MB"] = peak - before;
    std::printf("10 MB HEX image: %zu records, peak resident growth during parse %.1f MB\n", records, peak - before);
}
BENCHMARK(BM_ParseTenMegabyteHex)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
