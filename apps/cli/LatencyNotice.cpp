#include "LatencyNotice.h"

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
                text = "low latency on";
                break;
            case PortLatency::Mode::Refused:
                text = "low latency refused by the driver";
                break;
            case PortLatency::Mode::Unavailable:
                text = "no low-latency setting";
                break;
        }
    }
    if (latency.latencyTimerMs)
        text += (text.empty() ? "" : ", ") + std::string("latency_timer ") + std::to_string(*latency.latencyTimerMs) +
                " ms";
    return text;
}

void addTo(QJsonObject& object, const PortLatency& latency) {
    if (latency.lowLatency) object["lowLatency"] = latency.lowLatencyOn();
    if (latency.latencyTimerMs) object["latencyTimer"] = *latency.latencyTimerMs;
}

std::optional<std::string> warning(const std::string& devicePath, const PortLatency& latency) {
    if (!latency.slow()) return std::nullopt;
    std::string cause;
    if (latency.lowLatency == PortLatency::Mode::Refused) cause = "the driver refused low latency";
    if (latency.latencyTimerMs)
        cause += (cause.empty() ? "its" : " and its") + std::string(" latency_timer is ") +
                 std::to_string(*latency.latencyTimerMs) + " ms";
    const int slowMs = commandMs(latency.latencyTimerMs.value_or(kDefaultTimerMs));
    return "warning: " + devicePath + " is slow: " + cause + ", so each command takes about " + std::to_string(slowMs) +
           " ms instead of about " + std::to_string(kFastCommandMs) +
           "; install the udev rule 60-palmora.rules (it sets the timer to 1 ms) or for now run: echo 1 | sudo tee " +
           LatencyTimer::sysfsPath(LatencyTimer::ttyNameOf(devicePath));
}

}  // namespace palmora::cli::LatencyNotice
