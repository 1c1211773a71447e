#pragma once

#include <QString>

namespace palmora {

// The last lines the program logged, kept in memory for the error details of a failed task.
// Installed once per process; when logging is off it turns on the informational level, which
// only this output then receives.
namespace RecentLog {

void install();
// The last `count` lines, oldest first; empty before install.
QString lastLines(int count);

}  // namespace RecentLog

}  // namespace palmora
