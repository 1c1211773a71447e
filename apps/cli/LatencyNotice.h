#pragma once

#include <QJsonObject>
#include <optional>
#include <string>

#include "USB/Device/PortLatency.h"

namespace palmora::cli {

// How the command line tells of a port's latency: the facts for identify and ports, and one line
// of warning with the fix when the port makes every command slow.
namespace LatencyNotice {

// "low latency on, latency_timer 1 ms"; empty when nothing is known (the simulated unit).
std::string describe(const PortLatency& latency);
// Adds "lowLatency" (for a system serial port) and "latencyTimer" (ms, where sysfs shows it).
void addTo(QJsonObject& object, const PortLatency& latency);
// The warning for a slow port at `devicePath` (without the program's name); absent when the port
// is fast or nothing is known.
std::optional<std::string> warning(const std::string& devicePath, const PortLatency& latency);

}  // namespace LatencyNotice

}  // namespace palmora::cli
