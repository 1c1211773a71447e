#pragma once

#include <spdlog/common.h>
#include <spdlog/sinks/sink.h>

#include <QString>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "Support/Result.h"

namespace palmora {

// The tool's own log files: a rotating log per program in $XDG_STATE_HOME/palmora-tool/
// (~/.local/state/palmora-tool/ without it), so a fault report can include what happened.
class LogFiles {
public:
    static constexpr std::size_t kMaxFileSize = 4 * 1024 * 1024;  // bytes per file before rotation
    static constexpr std::size_t kMaxFiles = 3;                   // rotated files kept beside the current one

    // $XDG_STATE_HOME/palmora-tool, absolute; not created here. Empty when no folder is known
    // (see UserFolders): then no log, journal or last result is kept.
    static QString stateDirectory();
    // The current log file of a program ("palmora" -> <state>/palmora.log); empty as above.
    static QString logFilePath(const QString& program);

    // Attaches the rotating log of `program` to the process-wide logger. An error text when the
    // folder or the file cannot be made (logging must never stop a task, so callers only tell).
    static std::optional<std::string> attachRotating(const QString& program, spdlog::level::level_enum level,
                                                     std::size_t maxFileSize = kMaxFileSize,
                                                     std::size_t maxFiles = kMaxFiles);

    // An output into the file at `path`, opened as the tool opens its own files: created when
    // missing, never waited for (a FIFO), refused when it is not a regular file. With a
    // `maxFileSize` it rotates as the rotating log does (path.1.log ... path.N.log for
    // `maxFiles`); without, it only grows. A write that fails (a full disk, a file-size limit) loses
    // its line and never stops the program. FileSystemError.WriteFailed when it cannot be opened.
    static Result<std::shared_ptr<spdlog::sinks::sink>> fileSink(const QString& path, std::size_t maxFileSize = 0,
                                                                 std::size_t maxFiles = 0);

    // Takes the rotating logs attached so far off the logger again (tests).
    static void detachRotating();

    // The last `maxBytes` of a program's log, with the rotated file before it when the current one
    // is shorter, cut at a line start.
    static QString tail(const QString& program, qint64 maxBytes);
};

}  // namespace palmora
