#include "Support/AppLogger.h"

#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/sink.h>

#include <QDateTime>
#include <QString>
#include <mutex>
#include <string>
#include <unordered_set>

namespace palmora {

namespace {
// The logger's one sink: a locked list of the real outputs, so that outputs can be added and
// removed while other threads log (spdlog's own sink list is not guarded). Empty by default.
const std::shared_ptr<spdlog::sinks::dist_sink_mt>& outputs() {
    static const auto list = std::make_shared<spdlog::sinks::dist_sink_mt>();
    return list;
}
}  // namespace

spdlog::logger& AppLogger::logger() {
    // Thread-safe once-only creation.
    static spdlog::logger* instance = [] {
        auto* created = new spdlog::logger("palmora", outputs());
        created->set_level(spdlog::level::off);
        created->flush_on(spdlog::level::debug);
        return created;
    }();
    return *instance;
}

namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

void AppLogger::setLevel(spdlog::level::level_enum level) { logger().set_level(level); }

void AppLogger::addSink(std::shared_ptr<spdlog::sinks::sink> sink) {
    std::lock_guard lock(sinkMutex());
    sink->set_pattern("%Y-%m-%d %H:%M:%S.%e %l: %v [%s:%# %!]");
    outputs()->add_sink(std::move(sink));
}

void AppLogger::removeSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
    std::lock_guard lock(sinkMutex());
    outputs()->remove_sink(sink);
}

std::string_view AppLogger::sourcePath(std::string_view file) {
    // The last project folder in the path counts, so a checkout folder of the same name does not.
    size_t cut = std::string_view::npos;
    size_t cutLength = 0;
    for (std::string_view marker : {"/src/", "/sim/", "/apps/", "/tests/"}) {
        const auto pos = file.rfind(marker);
        if (pos != std::string_view::npos && (cut == std::string_view::npos || pos > cut)) {
            cut = pos;
            cutLength = marker.size();
        }
    }
    if (cut != std::string_view::npos) file.remove_prefix(cut + cutLength);
    auto dot = file.rfind('.');
    if (dot != std::string_view::npos && file.find('/', dot) == std::string_view::npos) file = file.substr(0, dot);
    return file;
}

namespace {
// spdlog keeps only the pointers of a source location, and sinks that hold messages for later (the
// recent-lines ring, asynchronous outputs) read them after the call: each distinct text is kept
// here for the life of the process. There are as many as there are logging sites.
const char* lastingText(std::string text) {
    // Never destroyed: threads that outlive main still log while static objects go away.
    static auto* guard = new std::mutex;
    static auto* texts = new std::unordered_set<std::string>;
    std::lock_guard lock(*guard);
    return texts->insert(std::move(text)).first->c_str();
}
}  // namespace

void AppLogger::write(spdlog::level::level_enum level, std::string_view file, const char* function, int line,
                      std::string_view message) {
    writeAs(level, file, std::string(function) + "()", line, message);
}

void AppLogger::writeAs(spdlog::level::level_enum level, std::string_view file, std::string_view operation, int line,
                        std::string_view message) {
    const char* path = lastingText(std::string(sourcePath(file)));
    const char* name = lastingText(std::string(operation));
    logger().log(spdlog::source_loc{path, line, name}, level, message);
}

std::string LogMessageModifier::modifyMessage(std::string_view message, spdlog::level::level_enum level) const {
    const QString stamp = QDateTime::currentDateTime().toString(QString::fromStdString(timestampFormatter));
    const auto name = spdlog::level::to_string_view(level);
    std::string line = stamp.toStdString();
    line += ' ';
    line.append(name.data(), name.size());
    line += ": ";
    line.append(message);
    return line;
}

}  // namespace palmora
