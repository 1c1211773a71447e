// Backup and update on 1, 2, 4 and 8 units at once, run by one palmora command line with a
// --port per unit, each unit simulated on a pseudo-terminal of its own. Each iteration runs the
// task on one unit first and then on all of them, so that both figures come from the same moment
// of the machine. Reported: the run's wall seconds, milliseconds per command (mean and slowest
// unit), both as ratios to the single unit's, and the command line's CPU per unit; means over
// the iterations.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PalmoraProcess.h"
#include "PtyUnitServer.h"

extern char** environ;

using namespace palmora;

namespace {

struct UnitsRunFigures {
    bool ok = false;
    double wallSeconds = 0;
    double meanMsPerCommand = 0;
    double slowestMsPerCommand = 0;
    double cpuSecondsPerUnit = 0;
};

uint64_t taskCommands(const VirtualUnit& unit) {
    uint64_t total = 0;
    for (const auto& request : unit.receivedRequests())
        if (!request.duplicate) ++total;
    // WhoAreYou and Version belong to finding the unit, not to the task.
    return total > 2 ? total - 2 : 0;
}

UnitsRunFigures runOn(const std::vector<std::unique_ptr<PtyUnitServer>>& servers, size_t count, const char* task,
                      const std::string& folder) {
    UnitsRunFigures figures;
    std::vector<std::string> arguments{"--json"};
    for (size_t i = 0; i < count; ++i) {
        servers[i]->unit()->clearHistory();
        arguments.push_back("--port");
        arguments.push_back(servers[i]->path());
    }
    // One --port alone is the single-unit command; a second one of the same run would be refused.
    arguments.push_back(task);
    arguments.push_back(count == 1 ? folder + "/one.k4t9" : folder);
    QTemporaryFile output;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = bench::spawnPalmora(arguments, output);
    if (pid == 0) return figures;
    const bench::Ended ended = bench::waitForEnd(pid);
    figures.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ended.succeeded()) return figures;
    output.seek(0);
    const QJsonObject result = QJsonDocument::fromJson(output.readAll()).object();
    std::vector<double> seconds;
    if (count == 1) {
        seconds.push_back(result.value("seconds").toDouble());
    } else {
        for (const auto& unit : result.value("units").toArray())
            seconds.push_back(unit.toObject().value("seconds").toDouble());
    }
    if (seconds.size() != count) return figures;
    // The units' results come in the order of their ports.
    double sum = 0;
    for (size_t i = 0; i < count; ++i) {
        const double ms = seconds[i] / static_cast<double>(taskCommands(*servers[i]->unit())) * 1000;
        sum += ms;
        figures.slowestMsPerCommand = std::max(figures.slowestMsPerCommand, ms);
    }
    figures.meanMsPerCommand = sum / static_cast<double>(count);
    figures.cpuSecondsPerUnit = ended.cpuSeconds() / static_cast<double>(count);
    figures.ok = true;
    return figures;
}

void BM_Units(benchmark::State& state, const char* task) {
    const auto count = static_cast<size_t>(state.range(0));
    QTemporaryDir dir;
    // A private home: the command line neither reads nor writes the user's settings.
    qputenv("HOME", dir.filePath("home").toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath("home/.config").toUtf8());
    qputenv("XDG_DATA_HOME", dir.filePath("home/.local/share").toUtf8());
    qputenv("XDG_STATE_HOME", dir.filePath("home/.local/state").toUtf8());
    QDir().mkpath(dir.filePath("home/.config"));
    std::vector<std::unique_ptr<PtyUnitServer>> servers;
    for (size_t i = 0; i < count; ++i) {
        servers.push_back(std::make_unique<PtyUnitServer>());
        if (!servers.back()->start().ok()) {
            state.SkipWithError("no pseudo-terminal");
            return;
        }
    }
    // Sums over the iterations; the counters are their means.
    UnitsRunFigures one, all;
    double runs = 0;
    for (auto _ : state) {
        const QString folder = dir.filePath("run");
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const UnitsRunFigures single = runOn(servers, 1, task, folder.toStdString());
        const UnitsRunFigures several = count == 1 ? single : runOn(servers, count, task, folder.toStdString());
        if (!single.ok || !several.ok) {
            state.SkipWithError("task failed");
            return;
        }
        for (auto [into, from] : {std::pair{&one, &single}, std::pair{&all, &several}}) {
            into->wallSeconds += from->wallSeconds;
            into->meanMsPerCommand += from->meanMsPerCommand;
            into->slowestMsPerCommand += from->slowestMsPerCommand;
            into->cpuSecondsPerUnit += from->cpuSecondsPerUnit;
        }
        ++runs;
    }
    state.counters["units"] = static_cast<double>(count);
    state.counters["wall_s"] = all.wallSeconds / runs;
    state.counters["wall_ratio"] = all.wallSeconds / one.wallSeconds;
    state.counters["ms_per_cmd"] = all.meanMsPerCommand / runs;
    state.counters["slowest_ms_per_cmd"] = all.slowestMsPerCommand / runs;
    state.counters["cmd_ratio"] = all.meanMsPerCommand / one.meanMsPerCommand;
    state.counters["slowest_cmd_ratio"] = all.slowestMsPerCommand / one.meanMsPerCommand;
    state.counters["cpu_ms_per_unit"] = all.cpuSecondsPerUnit / runs * 1000;
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}

}  // namespace

BENCHMARK_CAPTURE(BM_Units, backup, "backup")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_Units, update, "update")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
