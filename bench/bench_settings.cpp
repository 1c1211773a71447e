// show and diff: a backup decoded setting by setting and two backups compared, for the sample
// backups (in-process and as the command line runs) and for a backup of the whole 24-bit range
// beside the time its load alone takes.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdio>

#include "Configuration/ConfigurationLoader.h"
#include "Configuration/SettingsDiff.h"
#include "PalmoraProcess.h"
#include "Tasks/BackupInspection.h"
#include "USB/Device/Api/Backup/File/BackupFile.h"
#include "USB/Device/Api/Backup/File/BackupFileLoader.h"

using namespace palmora;

namespace {

// Times the same work at two levels: library calls inside this process, and the palmora command
// run as a child. makeBackup writes patterned files into a temporary folder, and showOf, diffOf
// and commandOf do that before their timed loops, so file creation stays out of the figures.
// PrivateHome is constructed first in those three, because it changes environment variables for
// the whole process. A failed step ends the benchmark through SkipWithError.
QString resources() { return QString(PALMORA_BIN_DIR) + "/resources"; }

// A backup of the sample layouts' range (0x0000-0x03FF) as the simulated unit's memory gives it;
// with `full` one of the whole 24-bit range.
QString makeBackup(const QTemporaryDir& dir, const char* name, bool full, uint8_t mark) {
    BackupFile backup;
    Bytes block(full ? 0x10000 : 0x400);
    const uint64_t end = full ? BackupFile::maximumAddress : 0x3FF;
    // For the sample range this runs once: the next address, 0x400, is already past 0x3FF.
    for (uint64_t address = 0; address <= end; address += block.size()) {
        // Blocks start at multiples of 0x400 or 0x10000, so the address adds nothing to the low
        // byte and each block holds the same pattern. Offset 0x14 gets 20 * 7 = 140, or 0x8C.
        for (size_t k = 0; k < block.size(); ++k) block[k] = static_cast<uint8_t>(address + k * 7);
        backup.addData(address, block);
    }
    // Must follow the fill, which would otherwise overwrite the mark. Files made with different
    // marks differ in this byte alone.
    backup.writeByte(0x0014, mark);
    QString path = dir.filePath(name);
    if (!backup.save(path).ok()) return {};
    return path;
}

// The catalogue must not be the user's.
struct PrivateHome {
    QTemporaryDir home;
    // The variables are not restored afterwards; the next PrivateHome points them at its own
    // folder.
    PrivateHome() {
        qputenv("XDG_DATA_HOME", home.filePath("share").toLocal8Bit());
        qputenv("XDG_STATE_HOME", home.filePath("state").toLocal8Bit());
    }
};

void showOf(benchmark::State& state, bool full) {
    PrivateHome home;
    QTemporaryDir dir;
    const QString path = makeBackup(dir, "a.k4t9", full, 0x24);
    ConfigurationLoader loader(resources());
    size_t settings = 0;
    for (auto _ : state) {
        // The result is destroyed at the end of each pass, so freeing it is timed along with
        // opening.
        auto inspected = BackupInspection::open(path, loader);
        if (!inspected.ok()) return state.SkipWithError("the backup does not decode");
        settings = inspected.value().settings.settings().size();
        benchmark::DoNotOptimize(inspected);
    }
    state.counters["settings"] = static_cast<double>(settings);
}

void diffOf(benchmark::State& state, bool full) {
    PrivateHome home;
    QTemporaryDir dir;
    const QString a = makeBackup(dir, "a.k4t9", full, 0x24);
    // Marks 0x24 and 0x25 differ only in the lowest bit, which gives the comparison one changed
    // byte to find.
    const QString b = makeBackup(dir, "b.k4t9", full, 0x25);
    ConfigurationLoader loader(resources());
    size_t differences = 0;
    for (auto _ : state) {
        // Both backups are opened anew in each pass, so the time covers two decodes plus the
        // comparison.
        auto da = BackupInspection::open(a, loader);
        auto db = BackupInspection::open(b, loader);
        if (!da.ok() || !db.ok()) return state.SkipWithError("the backups do not decode");
        const auto diff = SettingsDiff::compare(da.value().settings, db.value().settings);
        differences = diff.differences.size();
        benchmark::DoNotOptimize(diff);
    }
    state.counters["differences"] = static_cast<double>(differences);
}

void BM_ShowSampleBackup(benchmark::State& state) { showOf(state, false); }
void BM_DiffSampleBackups(benchmark::State& state) { diffOf(state, false); }
void BM_ShowFullRangeBackup(benchmark::State& state) { showOf(state, true); }
void BM_DiffFullRangeBackups(benchmark::State& state) { diffOf(state, true); }

// The load alone, for the full backup's figures above.
void BM_LoadFullRangeBackupForShow(benchmark::State& state) {
    QTemporaryDir dir;
    // Same size and mark as in BM_ShowFullRangeBackup, so the two times can be compared directly.
    const QString path = makeBackup(dir, "a.k4t9", true, 0x24);
    for (auto _ : state) {
        auto loaded = BackupFileLoader::loadBackup(path);
        if (!loaded.ok()) return state.SkipWithError("the backup does not load");
        benchmark::DoNotOptimize(loaded);
    }
}

// As a user runs them: the whole command, process start and printing included.
void commandOf(benchmark::State& state, const std::vector<std::string>& command) {
    PrivateHome home;
    QTemporaryDir dir;
    const QString a = makeBackup(dir, "a.k4t9", false, 0x24);
    const QString b = makeBackup(dir, "b.k4t9", false, 0x25);
    std::vector<std::string> arguments{"--resources", resources().toStdString(), "--log-file",
                                       home.home.filePath("palmora.log").toStdString()};
    // The words A and B stand for the two file paths, known only here; other words pass unchanged.
    for (const auto& word : command)
        arguments.push_back(word == "A" ? a.toStdString() : word == "B" ? b.toStdString() : word);
    for (auto _ : state) {
        QTemporaryFile output;
        const pid_t pid = bench::spawnPalmora(arguments, output);
        if (!pid) return state.SkipWithError("palmora does not start");
        const auto ended = bench::waitForEnd(pid);
        // Exit codes 0 and 1 both count as a completed run.
        if (ended.exitCode() != 0 && ended.exitCode() != 1) return state.SkipWithError("the command failed");
    }
}

void BM_ShowCommandSampleBackup(benchmark::State& state) { commandOf(state, {"show", "A"}); }
void BM_DiffCommandSampleBackups(benchmark::State& state) { commandOf(state, {"diff", "A", "B"}); }

}  // namespace

BENCHMARK(BM_ShowSampleBackup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffSampleBackups)->Unit(benchmark::kMillisecond);
// The library would otherwise choose the count from this process's CPU time, which stays low while
// it waits for a child, and would run far more passes.
BENCHMARK(BM_ShowCommandSampleBackup)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DiffCommandSampleBackups)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LoadFullRangeBackupForShow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShowFullRangeBackup)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DiffFullRangeBackups)->Unit(benchmark::kMillisecond)->Iterations(3);
