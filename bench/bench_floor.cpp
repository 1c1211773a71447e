// The tool against a minimal reference client, side by side in one run, on the same simulated unit
// over the same pseudo-terminal. For backup, restore and update: the palmora command line runs the
// task; then the reference client, one thread and nothing but the protocol's frames, its ACK and
// the pause, replays exactly the requests the tool sent. Time per command is taken at the unit,
// from the first request of the task to its last. Reported over several repetitions
// (min/median/max): the tool's time, the reference's, their ratio and the ratio to the floor (the
// 4 ms pause); the tool's CPU and context switches per command (its own process, from wait4, less
// the median of a few identify runs: start-up and finding the unit), the voluntary ones among
// them, and its peak thread count; and the reference client's own CPU per round trip. For the
// update also the tool's CPU of a round trip alone: the task again with a larger image, its extra
// CPU over its extra commands.
// After the cases, a table of what the measured tool overhead means on real hardware behind an
// FTDI converter with a 1 ms and a 16 ms latency timer (see printHardwareTable).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "AfterRun.h"
#include "HexImage.h"
#include "PalmoraProcess.h"
#include "PtyUnitServer.h"
#include "Support/Timing.h"
#include "USB/Device/CRC16.h"
#include "USB/Device/ProtocolCodes.h"

extern char** environ;

using namespace palmora;

namespace {

struct ToolRun {
    bool ok = false;
    double taskSeconds = 0;
    double cpuSeconds = 0;
    long contextSwitches = 0;
    long voluntarySwitches = 0;
    int peakThreads = 0;
};

int threadsOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    return 0;
}

ToolRun runTool(const std::vector<std::string>& arguments) {
    ToolRun run;
    QTemporaryFile output;
    const pid_t pid = bench::spawnPalmora(arguments, output);
    if (pid == 0) return run;
    std::atomic<bool> done{false};
    std::atomic<int> peak{0};
    std::thread sampler([&] {
        while (!done) {
            peak = std::max(peak.load(), threadsOf(pid));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const bench::Ended ended = bench::waitForEnd(pid);
    done = true;
    sampler.join();
    run.ok = ended.succeeded();
    run.cpuSeconds = ended.cpuSeconds();
    run.contextSwitches = ended.usage.ru_nvcsw + ended.usage.ru_nivcsw;
    run.voluntarySwitches = ended.usage.ru_nvcsw;
    run.peakThreads = peak;
    run.taskSeconds = bench::taskSecondsOf(output);
    return run;
}

Bytes frameOf(const VirtualUnit::ReceivedRequest& r) {
    Bytes f;
    f.reserve(r.payload.size() + 6);  // one buffer: GCC 12 warns of a bounds overrun otherwise
    f.push_back(0x02);
    f.push_back(static_cast<uint8_t>(2 + r.payload.size()));
    f.push_back(r.modId);
    f.push_back(r.packetId);
    f.insert(f.end(), r.payload.begin(), r.payload.end());
    const auto crc = CRC16::checksumBytes(f);
    f.push_back(crc[0]);
    f.push_back(crc[1]);
    return f;
}

struct ReferenceRun {
    double seconds = -1;
    double wireBytes = 0;   // every byte on the line both ways: requests, ACKs, answers
    double cpuSeconds = 0;  // the client's own thread: its system calls and its spin
};

double threadCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The reference client's own hold, as a client written without the tool's code would hold: an
// absolute sleep on the monotonic clock to shortly before the deadline, then a spin to it. Not the
// tool's hold, so that a fault in that one shows in the ratio instead of on both sides of it.
// The spin is fixed and long enough for a busy machine's late wake-ups.
constexpr long kReferenceSpinNs = 100'000;
constexpr long kNsPerSecond = 1'000'000'000;

timespec monotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now;
}

timespec plusNs(timespec t, long ns) {
    t.tv_nsec += ns;
    while (t.tv_nsec >= kNsPerSecond) t.tv_nsec -= kNsPerSecond, ++t.tv_sec;
    while (t.tv_nsec < 0) t.tv_nsec += kNsPerSecond, --t.tv_sec;
    return t;
}

bool before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

void referenceHold(const timespec& deadline) {
    const timespec wake = plusNs(deadline, -kReferenceSpinNs);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
    }
    while (before(monotonicNow(), deadline)) {
    }
}

// The reference: one thread, raw terminal, write a request, read its ACK and its answer, write
// the ACK, hold to 4 ms after it (an absolute deadline, its own hold), next request.
ReferenceRun runReference(const std::string& path, const std::vector<Bytes>& frames) {
    ReferenceRun run;
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) return run;
    termios t{};
    tcgetattr(fd, &t);
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
    // Without this the kernel adds its default 50 us of timer slack to every sleep.
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    timespec clearAt{};
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadCpuSeconds();
    uint8_t buffer[512];
    for (const Bytes& frame : frames) {
        referenceHold(clearAt);
        if (::write(fd, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size())) return run;
        Bytes in;
        for (;;) {
            // An ACK, then STX L ... with L + 4 bytes in all.
            if (in.size() >= 3 && in[0] == 0x06 && in[1] == 0x02 && in.size() >= static_cast<size_t>(in[2]) + 5) break;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) return run;
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) return run;
            in.insert(in.end(), buffer, buffer + n);
        }
        const uint8_t ack = 0x06;
        if (::write(fd, &ack, 1) != 1) return run;
        clearAt = plusNs(monotonicNow(), static_cast<long>(Timing::kPauseAfterAck * kNsPerSecond));
        run.wireBytes += static_cast<double>(frame.size() + in.size() + 1);
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = threadCpuSeconds() - cpuStart;
    ::close(fd);
    return run;
}

// What one task's case measured, for the hardware table.
struct Measured {
    std::string task;
    double commands = 0;
    double firmwareRecords = 0;  // write commands to the boot loader: the image's records
    double toolMs = 0;           // medians per command
    double referenceMs = 0;
    double wireBytesPerCommand = 0;
};
std::vector<Measured>& measured() {
    static std::vector<Measured> all;
    return all;
}

struct Spread {
    double min, median, max;
};
Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

void BM_Floor(benchmark::State& state, const char* task) {
    QTemporaryDir dir;
    // A private home: the command line neither reads nor writes the user's settings.
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
        const QString sub = QString(var) == "HOME" ? "home" : QString("home/") + var;
        QDir().mkpath(dir.filePath(sub));
        qputenv(var, dir.filePath(sub).toUtf8());
    }
    PtyUnitServer server;
    auto path = server.start();
    if (!path.ok()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    const std::string backup = dir.filePath("bench.k4t9").toStdString();
    if (std::string(task) == "restore" && !runTool({"--port", path.value(), "backup", backup}).ok) {
        state.SkipWithError("backup for the restore failed");
        return;
    }
    // What finding and grading the unit and starting the program cost, taken off the task's CPU and
    // context switches so that those are per command of the task: the median of a few identify
    // runs, since one run's start-up varies by milliseconds on a busy machine.
    ToolRun baseline;
    {
        std::vector<double> cpuRuns, switchRuns, voluntaryRuns;
        for (int i = 0; i < 5; ++i) {
            const ToolRun run = runTool({"--port", path.value(), "identify"});
            cpuRuns.push_back(run.cpuSeconds);
            switchRuns.push_back(static_cast<double>(run.contextSwitches));
            voluntaryRuns.push_back(static_cast<double>(run.voluntarySwitches));
        }
        std::sort(cpuRuns.begin(), cpuRuns.end());
        std::sort(switchRuns.begin(), switchRuns.end());
        std::sort(voluntaryRuns.begin(), voluntaryRuns.end());
        baseline.cpuSeconds = cpuRuns[cpuRuns.size() / 2];
        baseline.contextSwitches = static_cast<long>(switchRuns[switchRuns.size() / 2]);
        baseline.voluntarySwitches = static_cast<long>(voluntaryRuns[voluntaryRuns.size() / 2]);
    }
    std::vector<double> tool, reference, ratio, cpu, switches, voluntary, taskCpu, referenceCpu;
    int peakThreads = 0;
    double commands = 0;
    double firmwareRecords = 0;
    double wireBytes = 0;
    for (auto _ : state) {
        server.unit()->clearHistory();
        const auto mode = server.unit()->mode();
        const ToolRun run = runTool({"--json", "--port", path.value(), task, backup});
        if (!run.ok) {
            state.SkipWithError("task failed");
            return;
        }
        // WhoAreYou and Version belong to finding the unit, not to the task.
        std::vector<Bytes> frames;
        const auto history = server.unit()->receivedRequests();
        bool inBootLoader = false;
        firmwareRecords = 0;
        for (size_t i = 2; i < history.size(); ++i) {
            if (history[i].duplicate) continue;
            frames.push_back(frameOf(history[i]));
            if (history[i].modId == ProtocolCodes::StartBootLoader) inBootLoader = true;
            if (history[i].modId == ProtocolCodes::StartApplication) inBootLoader = false;
            // The backup reads in the boot loader too; only the update's image is written there.
            if (inBootLoader && history[i].modId == ProtocolCodes::MemoryWrite) ++firmwareRecords;
        }
        commands = static_cast<double>(frames.size());
        // Per command as the unit sees it: from the task's first request to its last, so start-up,
        // files and the end of the run do not count for either client.
        auto perCommand = [&](const std::vector<VirtualUnit::ReceivedRequest>& h) {
            std::vector<VirtualUnit::ReceivedRequest> taken;
            for (size_t i = h.size() == frames.size() ? 0 : 2; i < h.size(); ++i)
                if (!h[i].duplicate) taken.push_back(h[i]);
            return std::chrono::duration<double>(taken.back().at - taken.front().at).count() /
                   static_cast<double>(taken.size() - 1) * 1000;
        };
        const double toolMs = perCommand(history);
        server.unit()->setMode(mode);
        server.unit()->clearHistory();
        const ReferenceRun referenceRun = runReference(path.value(), frames);
        wireBytes = referenceRun.wireBytes;
        if (referenceRun.seconds <= 0) {
            state.SkipWithError("reference client failed");
            return;
        }
        const double referenceMs = perCommand(server.unit()->receivedRequests());
        referenceCpu.push_back(referenceRun.cpuSeconds / commands * 1000);
        server.unit()->setMode(mode);
        tool.push_back(toolMs);
        reference.push_back(referenceMs);
        ratio.push_back(tool.back() / reference.back());
        cpu.push_back((run.cpuSeconds - baseline.cpuSeconds) / commands * 1000);
        taskCpu.push_back(run.cpuSeconds);
        switches.push_back(static_cast<double>(run.contextSwitches - baseline.contextSwitches) / commands);
        voluntary.push_back(static_cast<double>(run.voluntarySwitches - baseline.voluntarySwitches) / commands);
        peakThreads = std::max(peakThreads, run.peakThreads);
    }
    // CPU per round trip alone: the update again with an image of more records; the extra CPU over
    // the extra commands, so that what a task does once (files, layouts, migration, verify) drops out.
    if (std::string(task) == "update") {
        const std::string image = dir.filePath("larger.hex").toStdString();
        std::ofstream(image) << bench::hexImage(size_t{64} * 1024);
        std::vector<double> perRoundTrip;
        for (int i = 0; i < 3; ++i) {
            server.unit()->clearHistory();
            const ToolRun larger = runTool({"--json", "--port", path.value(), "--hex", image, "update", backup});
            if (!larger.ok) {
                state.SkipWithError("update with the larger image failed");
                return;
            }
            double largerCommands = 0;
            const auto history = server.unit()->receivedRequests();
            for (size_t k = 2; k < history.size(); ++k) largerCommands += history[k].duplicate ? 0 : 1;
            perRoundTrip.push_back((larger.cpuSeconds - spread(taskCpu).median) / (largerCommands - commands) * 1000);
        }
        state.counters["cpu_ms_per_round_trip"] = spread(perRoundTrip).median;
    }
    const auto t = spread(tool), r = spread(reference), q = spread(ratio), c = spread(cpu), s = spread(switches),
               v = spread(voluntary);
    const double floorMs = Timing::kPauseAfterAck * 1000;
    state.counters["commands"] = commands;
    state.counters["tool_ms_min"] = t.min;
    state.counters["tool_ms_med"] = t.median;
    state.counters["tool_ms_max"] = t.max;
    state.counters["ref_ms_med"] = r.median;
    state.counters["ratio_ref_min"] = q.min;
    state.counters["ratio_ref_med"] = q.median;
    state.counters["ratio_ref_max"] = q.max;
    state.counters["ratio_floor_med"] = t.median / floorMs;
    state.counters["ref_ratio_floor_med"] = r.median / floorMs;
    state.counters["cpu_ms_per_cmd_med"] = c.median;
    state.counters["cpu_ms_per_cmd_min"] = c.min;
    // What the same round trips cost the reference client: the floor of this machine's system
    // calls and timer for one thread that does nothing else.
    state.counters["ref_cpu_ms_per_round_trip"] = spread(referenceCpu).median;
    state.counters["csw_per_cmd_med"] = s.median;
    // The voluntary ones are the hand-offs between threads and the sleeps; the rest is preemption by
    // whatever else the machine runs.
    state.counters["vcsw_per_cmd_med"] = v.median;
    state.counters["peak_threads"] = peakThreads;
    measured().push_back({task, commands, firmwareRecords, t.median, r.median, wireBytes / commands});
}

// Behind an FTDI converter the unit's bytes reach the computer when the converter's latency timer
// runs out, so a round trip ends on a tick of that timer and a command takes whole timer periods:
//   per command = L * ceil((4 ms pause + tool overhead + wire time) / L)
// with L the latency timer, the tool overhead = the tool's time per command less the reference's
// (both medians, same unit, same line), and the wire time = the bytes of the command's request,
// answer and both ACKs at 10 bits each at 1,000,000 baud. The unit's own time to answer comes on
// top; "room" is how much of it fits before the 1 ms figure rises by a period.
void printHardwareTable() {
    if (measured().empty()) return;
    constexpr double kPauseMs = Timing::kPauseAfterAck * 1000;
    constexpr double kMillisecondsPerByte = 10.0 / 1'000'000 * 1000;
    constexpr double kRecordBytes = 16;          // data bytes per record of the shipped image
    constexpr double kLargeImage = 1024 * 1024;  // a 1 MiB firmware image
    auto perCommand = [](double busyMs, double timerMs) { return timerMs * std::ceil(busyMs / timerMs - 1e-9); };
    std::printf(
        "\nExpected on real hardware: per command = L * ceil((%.0f ms + tool overhead + wire time) / L), "
        "L the converter's latency timer\n",
        kPauseMs);
    std::printf(
        "| task | commands | tool overhead ms/command | wire ms/command | room ms | per command at 1 ms | "
        "at 16 ms | task at 1 ms | task at 16 ms |\n|---|---|---|---|---|---|---|---|---|\n");
    auto row = [&](const std::string& name, const Measured& m, double commands) {
        const double overhead = std::max(0.0, m.toolMs - m.referenceMs);
        const double wire = m.wireBytesPerCommand * kMillisecondsPerByte;
        const double busy = kPauseMs + overhead + wire;
        const double fast = perCommand(busy, 1), slow = perCommand(busy, 16);
        auto duration = [](double ms) {
            char text[32];
            if (ms >= 120'000)
                std::snprintf(text, sizeof text, "%.1f min", ms / 60'000);
            else
                std::snprintf(text, sizeof text, "%.2f s", ms / 1000);
            return std::string(text);
        };
        std::printf("| %s | %.0f | %.3f | %.3f | %.2f | %.0f ms | %.0f ms | %s | %s |\n", name.c_str(), commands,
                    m.toolMs - m.referenceMs, wire, fast - busy, fast, slow, duration(commands * fast).c_str(),
                    duration(commands * slow).c_str());
    };
    for (const Measured& m : measured()) {
        row(m.task, m, m.commands);
        // The same update with a 1 MiB image: the shipped image's records replaced by that many.
        if (m.task == "update" && m.firmwareRecords > 0)
            row("update, 1 MiB image (" + std::to_string(static_cast<int>(kLargeImage / kRecordBytes)) +
                    " records for the shipped " + std::to_string(static_cast<int>(m.firmwareRecords)) + ")",
                m, m.commands - m.firmwareRecords + kLargeImage / kRecordBytes);
    }
}
const bool kHardwareTableRegistered = (bench::afterRun().push_back(printHardwareTable), true);

}  // namespace

BENCHMARK_CAPTURE(BM_Floor, backup, "backup")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_Floor, restore, "restore")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_Floor, update, "update")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
