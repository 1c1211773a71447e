#pragma once

#include <optional>
#include <string>

namespace palmora {

// How quickly the port hands the unit's bytes on, as found when it was opened. An FTDI converter
// holds received bytes until its latency timer runs out (16 ms by default), so one slow setting
// makes every command take about 16 ms instead of about 5.
struct PortLatency {
    enum class Mode {
        On,           // the driver's low-latency mode is on
        Refused,      // the driver has the mode but did not grant or keep it
        Unavailable,  // the port has no such setting (a pseudo-terminal)
    };
    // Absent for a port that is no system serial port (the built-in simulated unit).
    std::optional<Mode> lowLatency;
    // The converter's latency timer in milliseconds, where the system shows one.
    std::optional<int> latencyTimerMs;

    bool lowLatencyOn() const { return lowLatency == Mode::On; }
    // Whether answers wait for a timer longer than 1 ms. The timer decides where it is known: with
    // the mode refused a timer set to 1 ms (the udev rule's fallback) is just as fast.
    bool slow() const { return latencyTimerMs ? *latencyTimerMs > 1 : lowLatency == Mode::Refused; }
    bool operator==(const PortLatency&) const = default;
};

// The converter's latency timer as sysfs shows it.
namespace LatencyTimer {

// Where the kernel shows the timer of a USB serial port, e.g. "ttyUSB0" →
// "/sys/bus/usb-serial/devices/ttyUSB0/latency_timer" (on this machine, without a root prefix).
std::string sysfsPath(const std::string& ttyName);
// The tty's kernel name for a device path: the last part of its resolved path, so that
// /dev/serial/by-id/… names the same converter as /dev/ttyUSB0.
std::string ttyNameOf(const std::string& devicePath);
// The timer in ms below `sysroot` ("/" for this machine); absent when the file is missing or does
// not hold a number from 0 to 255.
std::optional<int> read(const std::string& ttyName, const std::string& sysroot);
// PALMORA_SYSROOT when set (tests describe a machine there), "/" otherwise.
std::string sysrootFromEnvironment();

}  // namespace LatencyTimer

}  // namespace palmora
