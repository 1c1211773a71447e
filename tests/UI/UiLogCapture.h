#pragma once

#include <spdlog/sinks/base_sink.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Support/AppLogger.h"

namespace palmora::test {

// The log as the screens write it, with the operation each entry names; from error and warning
// level only, so that the link's debug chatter stays out.
class UiLogCapture {
public:
    struct Entry {
        spdlog::level::level_enum level;
        std::string source;
        std::string operation;
        std::string message;
        bool operator==(const Entry&) const = default;
    };

    UiLogCapture() : _sink(std::make_shared<Sink>()) {
        AppLogger::addSink(_sink);
        AppLogger::setLevel(spdlog::level::warn);
    }
    ~UiLogCapture() {
        AppLogger::setLevel(spdlog::level::off);
        AppLogger::removeSink(_sink);
    }
    UiLogCapture(const UiLogCapture&) = delete;
    UiLogCapture& operator=(const UiLogCapture&) = delete;

    std::vector<Entry> entries() const {
        std::lock_guard lock(_sink->entriesMutex);
        return _sink->entries;
    }
    // The first entry whose message begins with `prefix`, if any.
    std::optional<Entry> find(const std::string& prefix) const {
        for (const auto& entry : entries())
            if (entry.message.rfind(prefix, 0) == 0) return entry;
        return std::nullopt;
    }

private:
    struct Sink : spdlog::sinks::base_sink<std::mutex> {
        mutable std::mutex entriesMutex;
        std::vector<Entry> entries;
        void sink_it_(const spdlog::details::log_msg& msg) override {
            std::lock_guard lock(entriesMutex);
            entries.push_back({msg.level, msg.source.filename ? msg.source.filename : "",
                               msg.source.funcname ? msg.source.funcname : "",
                               std::string(msg.payload.data(), msg.payload.size())});
        }
        void flush_() override {}
    };
    std::shared_ptr<Sink> _sink;
};

}  // namespace palmora::test
