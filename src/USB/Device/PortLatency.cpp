/*
 * Turns a device path into the kernel's tty name and reads that tty's latency timer from a sysfs
 * text file below a chosen root, giving an absent value instead of an error when name, file or
 * content does not fit.
 */
#include "USB/Device/PortLatency.h"

#include <climits>
#include <cstdlib>
#include <fstream>

namespace palmora::LatencyTimer {

std::string sysfsPath(const std::string& ttyName) {
    return "/sys/bus/usb-serial/devices/" + ttyName + "/latency_timer";
}

std::string ttyNameOf(const std::string& devicePath) {
    char resolved[PATH_MAX];
    // A path that cannot be resolved is used as given, so an absent /dev/ttyUSB0 still yields
    // ttyUSB0.
    const std::string path = ::realpath(devicePath.c_str(), resolved) ? std::string(resolved) : devicePath;
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<int> read(const std::string& ttyName, const std::string& sysroot) {
    if (ttyName.empty() || ttyName.find('/') != std::string::npos || ttyName == "." || ttyName == "..")
        return std::nullopt;
    // sysfsPath already starts with a slash, so a root of "/" becomes empty.
    const std::string root = sysroot.empty() || sysroot == "/" ? std::string() : sysroot;
    std::ifstream in(root + sysfsPath(ttyName));
    if (!in) return std::nullopt;
    std::string text;
    std::getline(in, text, '\0');
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    text = text.substr(first, last - first + 1);
    // The driver keeps the timer in one byte.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // One to three digits are left here, so stoi cannot throw: "16\n" was trimmed to 16, while 256
    // fails the next check.
    const int ms = std::stoi(text);
    if (ms > 255) return std::nullopt;
    return ms;
}

std::string sysrootFromEnvironment() {
    const char* root = std::getenv("PALMORA_SYSROOT");
    return root && *root ? std::string(root) : std::string("/");
}

}  // namespace palmora::LatencyTimer
