/*
 * Keeps rotating log files in a per-user state folder and reads back their ends. attachRotating
 * creates the folder, gives AppLogger a file sink and records that sink in a list under a mutex,
 * from which detachRotating later removes it. tail works from the files alone, so it needs no
 * attached sink.
 */
#include "Support/LogFiles.h"

#include <spdlog/sinks/rotating_file_sink.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <mutex>
#include <vector>

#include "Support/AppLogger.h"

namespace palmora {

namespace {
std::mutex& attachedMutex() {
    static std::mutex m;
    return m;
}
// Hold attachedMutex while using this list. It shares ownership of the sinks, so detachRotating
// can pass AppLogger the same pointers that were added.
std::vector<std::shared_ptr<spdlog::sinks::sink>>& attached() {
    static std::vector<std::shared_ptr<spdlog::sinks::sink>> sinks;
    return sinks;
}
}  // namespace

QString LogFiles::stateDirectory() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // XDG base directories: a relative value is to be ignored.
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.local/state");
    // cleanPath folds doubled slashes: a base of "/x/" gives "/x/palmora-tool".
    return QDir::cleanPath(base + QStringLiteral("/palmora-tool"));
}

QString LogFiles::logFilePath(const QString& program) { return stateDirectory() + '/' + program + ".log"; }

// Returns nullopt on success, otherwise the text of what failed.
std::optional<std::string> LogFiles::attachRotating(const QString& program, spdlog::level::level_enum level,
                                                    std::size_t maxFileSize, std::size_t maxFiles) {
    const QString directory = stateDirectory();
    if (!QDir().mkpath(directory)) return "cannot create " + directory.toStdString();
    // The log may hold port names and serial numbers: for this user only.
    QFile::setPermissions(directory, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    try {
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(logFilePath(program).toStdString(),
                                                                           maxFileSize, maxFiles);
        AppLogger::addSink(sink);
        std::lock_guard lock(attachedMutex());
        attached().push_back(sink);
    } catch (const spdlog::spdlog_ex& e) {
        return std::string("cannot write ") + logFilePath(program).toStdString() + ": " + e.what();
    }
    // Reached only with the sink in place, so a failed attach leaves the level as it was.
    AppLogger::setLevel(level);
    return std::nullopt;
}

void LogFiles::detachRotating() {
    std::lock_guard lock(attachedMutex());
    for (const auto& sink : attached()) AppLogger::removeSink(sink);
    attached().clear();
}

namespace {
QByteArray lastBytes(const QString& path, qint64 maxBytes) {
    QFile file(path);
    // A file that cannot be opened yields no bytes, so tail needs no check for a missing log.
    if (maxBytes <= 0 || !file.open(QIODevice::ReadOnly)) return {};
    const qint64 size = file.size();
    if (size > maxBytes) file.seek(size - maxBytes);
    return file.read(maxBytes);
}
}  // namespace

QString LogFiles::tail(const QString& program, qint64 maxBytes) {
    const QString current = logFilePath(program);
    QByteArray text = lastBytes(current, maxBytes);
    if (text.size() < maxBytes) {
        // spdlog names the rotated files palmora.1.log, palmora.2.log, ...
        const QString rotated = stateDirectory() + '/' + program + ".1.log";
        // The rotated file is older, so its bytes go in front. With maxBytes 1000 and 300 bytes in
        // the current log, up to 700 come from here.
        text = lastBytes(rotated, maxBytes - text.size()) + text;
    }
    // A full budget means the text may start inside a line, or inside a UTF-8 character, so
    // everything through the first newline goes. Shorter text is kept whole, as is text without a
    // newline.
    if (text.size() >= maxBytes) {
        const qsizetype lineStart = text.indexOf('\n');
        if (lineStart >= 0) text = text.mid(lineStart + 1);
    }
    return QString::fromUtf8(text);
}

}  // namespace palmora
