// Backup, restore and update of the whole sample range, each run by the palmora command line
// against the simulated unit on a pseudo-terminal. For each task: seconds, milliseconds per
// command (block, record or switch), the ratio to the protocol floor (4 ms per command, the pause
// after each ACK), and the command line's CPU seconds and peak memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <chrono>
#include <string>
#include <vector>

#include "PalmoraProcess.h"
#include "PtyUnitServer.h"
#include "Support/Timing.h"

extern char** environ;

using namespace palmora;

namespace {

struct Run {
    int exitCode = -1;
    double seconds = 0;      // the whole command: start-up, finding and grading the unit, the task
    double taskSeconds = 0;  // the task alone, as the command line reports it
    double cpuSeconds = 0;
    double peakMegabytes = 0;
};

Run runPalmora(const std::vector<std::string>& arguments) {
    Run run;
    QTemporaryFile output;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = bench::spawnPalmora(arguments, output);
    if (pid == 0) return run;
    const bench::Ended ended = bench::waitForEnd(pid);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitCode = ended.exitCode();
    run.cpuSeconds = ended.cpuSeconds();
    run.peakMegabytes = ended.usage.ru_maxrss / 1024.0;
    run.taskSeconds = bench::taskSecondsOf(output);
    return run;
}

uint64_t commandsSeen(const VirtualUnit& unit) {
    uint64_t total = 0;
    for (const auto& request : unit.receivedRequests())
        if (!request.duplicate) ++total;
    return total;
}

void BM_Task(benchmark::State& state, const char* task) {
    QTemporaryDir dir;
    // A private home: the command line neither reads nor writes the user's settings.
    qputenv("HOME", dir.filePath("home").toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath("home/.config").toUtf8());
    qputenv("XDG_DATA_HOME", dir.filePath("home/.local/share").toUtf8());
    qputenv("XDG_STATE_HOME", dir.filePath("home/.local/state").toUtf8());
    QDir().mkpath(dir.filePath("home/.config"));
    PtyUnitServer server;
    auto path = server.start();
    if (!path.ok()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    const std::string backup = dir.filePath("bench.k4t9").toStdString();
    // Restore needs a backup to start from.
    if (std::string(task) == "restore" && runPalmora({"--port", path.value(), "backup", backup}).exitCode != 0) {
        state.SkipWithError("backup for the restore failed");
        return;
    }
    Run last;
    uint64_t commands = 0;
    for (auto _ : state) {
        server.unit()->clearHistory();
        last = runPalmora({"--json", "--port", path.value(), task, backup});
        if (last.exitCode != 0) {
            state.SkipWithError("task failed");
            return;
        }
        // WhoAreYou and Version belong to finding the unit, not to the task.
        commands = commandsSeen(*server.unit()) - 2;
    }
    const double floorSeconds = commands * Timing::kPauseAfterAck;
    state.counters["seconds"] = last.seconds;
    state.counters["task_seconds"] = last.taskSeconds;
    state.counters["commands"] = static_cast<double>(commands);
    state.counters["ms_per_command"] = last.taskSeconds / static_cast<double>(commands) * 1000;
    state.counters["ratio_to_floor"] = last.taskSeconds / floorSeconds;
    state.counters["cpu_seconds"] = last.cpuSeconds;
    state.counters["peak_MB"] = last.peakMegabytes;
}

}  // namespace

BENCHMARK_CAPTURE(BM_Task, backup, "backup")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_Task, restore, "restore")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_Task, update, "update")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
