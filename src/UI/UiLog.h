#pragma once

#include <string_view>

#include "Support/AppLogger.h"

namespace palmora::UiLog {

// Writes one entry under an operation name given in full, argument labels included (for example
// "interruptByError(_:_:)"), where the usual entry would only know the function's bare name.
inline void write(spdlog::level::level_enum level, std::string_view file, const char* operation, int line,
                  std::string_view message) {
    AppLogger::writeAs(level, file, operation, line, message);
}

}  // namespace palmora::UiLog

// As LOG_ERROR and LOG_WARNING, with the operation's full name; the message is built only when
// the level is enabled.
#define UI_LOG(level, operation, message)                                             \
    do {                                                                              \
        if (::palmora::AppLogger::logger().should_log(level)) {                       \
            ::palmora::UiLog::write(level, __FILE__, operation, __LINE__, (message)); \
        }                                                                             \
    } while (0)
#define UI_LOG_ERROR(operation, message) UI_LOG(spdlog::level::err, operation, message)
#define UI_LOG_WARNING(operation, message) UI_LOG(spdlog::level::warn, operation, message)
