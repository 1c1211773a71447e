/*
 * Keeps the latest log lines in memory for display. install() adds a ring buffer to the logger,
 * once however often it is called; until then lastLines() returns an empty text.
 */
#include "UI/RecentLog.h"

#include <spdlog/sinks/ringbuffer_sink.h>

#include <QStringList>
#include <memory>
#include <mutex>

#include "Support/AppLogger.h"

namespace palmora::RecentLog {

namespace {
constexpr size_t kKeptLines = 200;

std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt>& ring() {
    static std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
    return sink;
}
}  // namespace

void install() {
    static std::once_flag once;
    std::call_once(once, [] {
        ring() = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(kKeptLines);
        AppLogger::addSink(ring());
        // A stricter level would keep info lines from the buffer. A more detailed one, such as
        // debug, already lets them through and is left alone.
        if (!AppLogger::logger().should_log(spdlog::level::info)) AppLogger::setLevel(spdlog::level::info);
    });
}

QString lastLines(int count) {
    if (!ring() || count <= 0) return {};
    QStringList lines;
    for (const auto& line : ring()->last_formatted(static_cast<size_t>(count)))
        lines << QString::fromStdString(line).trimmed();
    return lines.join(QLatin1Char('\n'));
}

}  // namespace palmora::RecentLog
