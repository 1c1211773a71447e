/*
 * Keeps log entries in memory so that a test can ask what was logged. A capture hangs its sink on
 * the process-wide logger, and the queries search a copy of the collected lines.
 */
#pragma once

#include <spdlog/sinks/base_sink.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Support/AppLogger.h"

namespace palmora::test {

struct LoggedLine {
    spdlog::level::level_enum level;
    std::string source;  // e.g. "USB/Device/DeviceDataReader"
    std::string message;
};

// Captures the process-wide log while it lives; enables the given level and restores "off".
class LogCapture {
public:
    // The level is shared by the whole process: with two captures alive, the newer one sets it for
    // both, and the first to go turns logging off for both.
    explicit LogCapture(spdlog::level::level_enum level = spdlog::level::debug) : _sink(std::make_shared<Sink>()) {
        AppLogger::addSink(_sink);
        AppLogger::setLevel(level);
    }
    ~LogCapture() {
        AppLogger::setLevel(spdlog::level::off);
        AppLogger::removeSink(_sink);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Copies under the lock, so the caller can walk the result while other threads log.
    std::vector<LoggedLine> lines() const {
        std::lock_guard lock(_sink->linesMutex);
        return _sink->captured;
    }
    bool contains(spdlog::level::level_enum level, const std::string& message) const {
        for (const auto& l : lines())
            if (l.level == level && l.message == message) return true;
        return false;
    }
    bool containsText(const std::string& part) const {
        for (const auto& l : lines())
            if (l.message.find(part) != std::string::npos) return true;
        return false;
    }

private:
    struct Sink : spdlog::sinks::base_sink<std::mutex> {
        // base_sink holds its own mutex while sink_it_ runs, but lines() does not take that one.
        mutable std::mutex linesMutex;
        std::vector<LoggedLine> captured;
        void sink_it_(const spdlog::details::log_msg& msg) override {
            std::lock_guard lock(linesMutex);
            // The file name is null for a call without a source location.
            captured.push_back({msg.level, msg.source.filename ? msg.source.filename : "",
                                std::string(msg.payload.data(), msg.payload.size())});
        }
        void flush_() override {}
    };
    std::shared_ptr<Sink> _sink;
};

}  // namespace palmora::test
