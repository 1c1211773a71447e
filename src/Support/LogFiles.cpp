/*
 * Writes log lines to size-limited files and reads their end back for reports. attachRotating
 * makes the state folder, opens a sink through fileSink and hands it to AppLogger; from then on
 * each message reaches the file through sink_it_, which rotates first when the line would not fit.
 * A list behind a mutex remembers the attached sinks so that detachRotating can remove them. tail
 * reads the files by name, independently of the sinks.
 */
#include "Support/LogFiles.h"

#include <spdlog/details/file_helper.h>
#include <spdlog/sinks/base_sink.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <mutex>
#include <vector>

#include "Support/AppLogger.h"
#include "Support/FileAccess.h"
#include "Support/FileSystemError.h"
#include "Support/NativePath.h"
#include "Support/UserFolders.h"

namespace palmora {

namespace {
// Guards the list from attached(); hold it for every access to that list.
std::mutex& attachedMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::shared_ptr<spdlog::sinks::sink>>& attached() {
    static std::vector<std::shared_ptr<spdlog::sinks::sink>> sinks;
    return sinks;
}

// The log file, written with write(2) on a descriptor opened by openForAppend: no stdio buffer to
// lose, no open() that waits, and a rename-based rotation with spdlog's names.
class SafeFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    SafeFileSink(QString path, FileDescriptor fd, std::size_t maxFileSize, std::size_t maxFiles)
        : _path(std::move(path)), _fd(std::move(fd)), _maxFileSize(maxFileSize), _maxFiles(maxFiles) {
        // The file is opened for appending and may already hold earlier lines, so counting starts
        // at its real size.
        _size = currentSize();
    }

protected:
    // base_sink calls this with its mutex held, so _fd and _size need no lock of their own.
    void sink_it_(const spdlog::details::log_msg& message) override {
        spdlog::memory_buf_t line;
        formatter_->format(message, line);
        // With a limit of 100 and 90 bytes written, a 10-byte line still fits and a 20-byte line
        // rotates first. An empty file never rotates, so a line longer than the limit is written
        // whole instead of pushing out the older files.
        if (_maxFileSize > 0 && _size > 0 && _size + line.size() > _maxFileSize) rotate();
        // rotate() leaves the descriptor closed when the file cannot be opened again.
        if (!_fd.isOpen()) return;
        const char* p = line.data();
        std::size_t left = line.size();
        while (left > 0) {
            // write may take only part of the line, so the loop goes on from the first byte not
            // yet written; _size counts what really went out.
            const ssize_t n = ::write(_fd.get(), p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;  // the line is lost; logging never stops a task
            p += n;
            left -= static_cast<std::size_t>(n);
            _size += static_cast<std::size_t>(n);
        }
    }
    // Nothing is buffered in the process, so there is nothing to flush.
    void flush_() override {}

private:
    std::size_t currentSize() const {
        struct stat info {};
        return _fd.isOpen() && ::fstat(_fd.get(), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
    }

    // Index 0 is the current file; for palmora.log, index 2 gives palmora.2.log.
    QString rotatedName(std::size_t index) const {
        if (index == 0) return _path;
        const auto [base, extension] =
            spdlog::details::file_helper::split_by_extension(nativePath(_path).toStdString());
        return pathFromNative(QByteArray::fromStdString(base + '.' + std::to_string(index) + extension));
    }

    void rotate() {
        _fd = FileDescriptor();
        // Goes from the oldest down: with three files .2 becomes .3 (replacing the old one), .1
        // becomes .2 and the current file becomes .1. The other direction would overwrite files
        // not yet moved. A rename of a missing file fails harmlessly while the set is still
        // filling up.
        for (std::size_t i = _maxFiles; i > 0; --i)
            (void)::rename(nativePath(rotatedName(i - 1)).constData(), nativePath(rotatedName(i)).constData());
        // With no rotated files to keep, the loop does nothing and the current file is removed so
        // that a new one starts.
        if (_maxFiles == 0) (void)::unlink(nativePath(_path).constData());
        auto reopened = openForAppend(_path, 0600);
        if (reopened) _fd = std::move(reopened).value();
        // Measured again, not set to 0: if the rename failed, the old file with its content has
        // been reopened.
        _size = currentSize();
    }

    QString _path;
    FileDescriptor _fd;
    std::size_t _maxFileSize;
    std::size_t _maxFiles;
    std::size_t _size = 0;
};
}  // namespace

Result<std::shared_ptr<spdlog::sinks::sink>> LogFiles::fileSink(const QString& path, std::size_t maxFileSize,
                                                                std::size_t maxFiles) {
    // Must come before any write, so that passing the file-size limit is an error sink_it_ can
    // handle and not a fatal signal.
    ignoreFileSizeSignal();
    auto opened = openForAppend(path, 0600);
    if (!opened) return opened.error();
    return std::shared_ptr<spdlog::sinks::sink>(
        std::make_shared<SafeFileSink>(path, std::move(opened).value(), maxFileSize, maxFiles));
}

QString LogFiles::stateDirectory() {
    const QString base = UserFolders::baseFolder(UserFolders::Kind::State);
    // An empty base stays empty; appending to it would name a folder at the file system's root.
    return base.isEmpty() ? QString() : QDir::cleanPath(base + QStringLiteral("/palmora-tool"));
}

QString LogFiles::logFilePath(const QString& program) {
    const QString directory = stateDirectory();
    return directory.isEmpty() ? QString() : directory + '/' + program + ".log";
}

std::optional<std::string> LogFiles::attachRotating(const QString& program, spdlog::level::level_enum level,
                                                    std::size_t maxFileSize, std::size_t maxFiles) {
    const QString directory = stateDirectory();
    if (directory.isEmpty())
        return "no home folder is known and XDG_STATE_HOME is not set; the update journal and the last task's "
               "result are not kept either";
    // The log may hold port names and serial numbers: for this user only.
    if (auto made = makePrivateFolder(directory); !made) return "cannot create " + fileErrorText(made.error());
    // The folder must exist by now. A failure here returns before the logger gets a sink or a new
    // level.
    auto sink = fileSink(logFilePath(program), maxFileSize, maxFiles);
    if (!sink) return "cannot write " + fileErrorText(sink.error());
    AppLogger::addSink(sink.value());
    {
        std::lock_guard lock(attachedMutex());
        attached().push_back(sink.value());
    }
    AppLogger::setLevel(level);
    return std::nullopt;
}

void LogFiles::detachRotating() {
    std::lock_guard lock(attachedMutex());
    for (const auto& sink : attached()) AppLogger::removeSink(sink);
    // Emptying the list makes a second call do nothing.
    attached().clear();
}

namespace {
// A missing or unreadable file counts as empty, so tail needs no error path.
QByteArray lastBytes(const QString& path, qint64 maxBytes) {
    if (maxBytes <= 0) return {};
    auto read = readBounded(path, maxBytes, FileKinds::RegularOnly, ReadEnd::End);
    return read ? read.value().bytes : QByteArray();
}
}  // namespace

QString LogFiles::tail(const QString& program, qint64 maxBytes) {
    const QString current = logFilePath(program);
    if (current.isEmpty()) return {};
    QByteArray text = lastBytes(current, maxBytes);
    // If 1000 bytes are wanted and the current log has 300, up to 700 come from the end of the
    // rotated file and go in front.
    if (text.size() < maxBytes) {
        // spdlog names the rotated files palmora.1.log, palmora.2.log, ...
        const QString rotated = stateDirectory() + '/' + program + ".1.log";
        text = lastBytes(rotated, maxBytes - text.size()) + text;
    }
    // Only a full result can begin in the middle of a line or of a UTF-8 character, so its first
    // piece is dropped up to the newline. A shorter result starts where a file starts and stays
    // whole.
    if (text.size() >= maxBytes) {
        const qsizetype lineStart = text.indexOf('\n');
        if (lineStart >= 0) text = text.mid(lineStart + 1);
    }
    return QString::fromUtf8(text);
}

}  // namespace palmora
