#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <string>
#include <vector>

// The command line run as a separate process by the benchmarks, as a user would run it.
namespace palmora::bench {

// Starts `palmora ARGUMENTS` with its stdout in `output` (opened here) and stderr discarded;
// 0 when it could not be started.
inline pid_t spawnPalmora(const std::vector<std::string>& arguments, QTemporaryFile& output) {
    const std::string program = std::string(PALMORA_BIN_DIR) + "/palmora";
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    output.open();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.fileName().toLocal8Bit().constData(), O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started ? pid : 0;
}

// How a spawned run ended: its wait status and what it used.
struct Ended {
    int status = 0;
    rusage usage{};
    bool succeeded() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
    int exitCode() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
    double cpuSeconds() const {
        return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
               usage.ru_stime.tv_usec / 1e6;
    }
};

inline Ended waitForEnd(pid_t pid) {
    Ended ended;
    wait4(pid, &ended.status, 0, &ended.usage);
    return ended;
}

// The task's own duration from its --json result.
inline double taskSecondsOf(QTemporaryFile& output) {
    output.seek(0);
    return QJsonDocument::fromJson(output.readAll()).object().value("seconds").toDouble();
}

}  // namespace palmora::bench
