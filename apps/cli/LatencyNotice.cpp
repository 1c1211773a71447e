#include "LatencyNotice.h"

#include "Console.h"

namespace palmora::cli::LatencyNotice {

namespace {
// The driver's default timer, which a refused low-latency mode leaves in force.
constexpr int kDefaultTimerMs = 16;
// What a command costs at the converter's 1 ms timer: the 4 ms pause plus the wire and the wait.
constexpr int kFastCommandMs = 5;

// A round trip ends when the converter's timer runs out, so a command takes a whole number of
// timer periods, never less than a fast command.
int commandMs(int timerMs) {
    if (timerMs <= 1) return kFastCommandMs;
    const int periods = (kFastCommandMs + timerMs - 1) / timerMs;
    return periods * timerMs;
}
}  // namespace

std::string describe(const PortLatency& latency) {
    std::string text;
    if (latency.lowLatency) {
        switch (*latency.lowLatency) {
            case PortLatency::Mode::On:
                text = said("PALMORA_low latency on");
                break;
            case PortLatency::Mode::Refused:
                text = said("PALMORA_low latency refused by the driver");
                break;
            case PortLatency::Mode::Unavailable:
                text = said("PALMORA_no low-latency setting");
                break;
        }
    }
    if (latency.latencyTimerMs)
        text +=
            (text.empty() ? "" : ", ") + said("PALMORA_latency_timer %1 ms", {std::to_string(*latency.latencyTimerMs)});
    return text;
}

void addTo(QJsonObject& object, const PortLatency& latency) {
    if (latency.lowLatency) object["lowLatency"] = latency.lowLatencyOn();
    if (latency.latencyTimerMs) object["latencyTimer"] = *latency.latencyTimerMs;
}

std::optional<std::string> warning(const std::string& devicePath, const PortLatency& latency) {
    if (!latency.slow()) return std::nullopt;
    const bool refused = latency.lowLatency == PortLatency::Mode::Refused;
    std::string cause;
    if (latency.latencyTimerMs) {
        const std::string ms = std::to_string(*latency.latencyTimerMs);
        cause = refused ? said("PALMORA_the driver refused low latency and its latency_timer is %1 ms", {ms})
                        : said("PALMORA_its latency_timer is %1 ms", {ms});
    } else if (refused) {
        cause = said("PALMORA_the driver refused low latency");
    }
    const int slowMs = commandMs(latency.latencyTimerMs.value_or(kDefaultTimerMs));
    // clang-format off
    return said("PALMORA_warning: %1 is slow: %2, so each command takes about %3 ms instead of about %4; install the udev rule 60-palmora.rules (it sets the timer to 1 ms) or for now run: echo 1 | sudo tee %5",
                {devicePath, cause, std::to_string(slowMs), std::to_string(kFastCommandMs),
                 LatencyTimer::sysfsPath(LatencyTimer::ttyNameOf(devicePath))});
    // clang-format on
}

}  // namespace palmora::cli::LatencyNotice
