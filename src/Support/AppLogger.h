#pragma once

#include <spdlog/logger.h>

#include <memory>
#include <string>
#include <string_view>

namespace palmora {

// The one process-wide logger. Created on first use with no level enabled and no output,
// so by default nothing is written; front ends and tests attach outputs and levels.
class AppLogger {
public:
    static spdlog::logger& logger();

    // Levels from `level` upwards are written; spdlog::level::off turns logging off.
    static void setLevel(spdlog::level::level_enum level);
    static void addSink(std::shared_ptr<spdlog::sinks::sink> sink);
    static void removeSink(const std::shared_ptr<spdlog::sinks::sink>& sink);

    static bool isDebugEnabled() { return logger().should_log(spdlog::level::debug); }

    // "USB/Device/DeviceDataReader" from a compiler path ".../src/USB/Device/DeviceDataReader.cpp".
    static std::string_view sourcePath(std::string_view file);

    static void write(spdlog::level::level_enum level, std::string_view file, const char* function, int line,
                      std::string_view message);
    // As write, under an operation name given in full (no "()" added).
    static void writeAs(spdlog::level::level_enum level, std::string_view file, std::string_view operation, int line,
                        std::string_view message);
};

// Held by components that log; leads to the one process-wide logger.
struct LoggingProxy {
    spdlog::logger& operator*() const { return AppLogger::logger(); }
    spdlog::logger* operator->() const { return &AppLogger::logger(); }
};

// Turns a message and its level into the line an output writes:
// "<timestamp> <level>: <message>", nothing after it.
class LogMessageModifier {
public:
    // A QDateTime format string.
    std::string timestampFormatter = "yyyy-MM-dd HH:mm:ss.zzz";
    std::string modifyMessage(std::string_view message, spdlog::level::level_enum level) const;
};

}  // namespace palmora

// The message is an expression that is evaluated only when its level is enabled.
#define PALMORA_LOG(level, message)                                                      \
    do {                                                                                 \
        if (::palmora::AppLogger::logger().should_log(level)) {                          \
            ::palmora::AppLogger::write(level, __FILE__, __func__, __LINE__, (message)); \
        }                                                                                \
    } while (0)

#define LOG_DEBUG(message) PALMORA_LOG(spdlog::level::debug, message)
#define LOG_INFO(message) PALMORA_LOG(spdlog::level::info, message)
#define LOG_WARNING(message) PALMORA_LOG(spdlog::level::warn, message)
#define LOG_ERROR(message) PALMORA_LOG(spdlog::level::err, message)
