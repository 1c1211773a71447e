/*
 * Checks the slow-port warning text and the JSON keys that come from a port's latency values. Both
 * tests pass hand-built PortLatency values straight to LatencyNotice, so they need no port and no
 * child process.
 */
#include <gtest/gtest.h>

#include "LatencyNotice.h"

using namespace palmora;
using namespace palmora::cli;

namespace {

using Mode = PortLatency::Mode;

TEST(LatencyNotice, WarnsOfASlowPortWithItsCostAndFix) {
    struct Case {
        PortLatency latency;
        std::vector<std::string> parts;  // empty: no warning
    };
    const Case cases[] = {
        // The driver's mode refused and no timer to read: the driver's default 16 ms stays.
        {{Mode::Refused, std::nullopt},
         {"/dev/ttyUSB0 is slow: the driver refused low latency,", "about 16 ms instead of about 5", "60-palmora.rules",
          "echo 1 | sudo tee /sys/bus/usb-serial/devices/ttyUSB0/latency_timer"}},
        {{Mode::Refused, 16}, {"refused low latency and its latency_timer is 16 ms", "about 16 ms"}},
        // A command costs whole timer periods.
        {{std::nullopt, 4}, {"its latency_timer is 4 ms", "about 8 ms instead of about 5"}},
        {{Mode::On, 1}, {}},
        {{Mode::Refused, 1}, {}},
        {{Mode::Unavailable, std::nullopt}, {}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        const auto warning = LatencyNotice::warning("/dev/ttyUSB0", c.latency);
        // The assertion also guards the dereference below: past it, an absent warning can only
        // belong to a case without parts, which the continue skips.
        ASSERT_EQ(warning.has_value(), !c.parts.empty()) << warning.value_or("");
        if (!warning) continue;
        // The command-line tests expect the warning to be a single stderr line, so it must not
        // contain a break.
        EXPECT_EQ(warning->find('\n'), std::string::npos);
        for (const auto& part : c.parts) EXPECT_NE(warning->find(part), std::string::npos) << part << "\n" << *warning;
    }
}

TEST(LatencyNotice, JsonKeysOnlyForWhatIsKnown) {
    QJsonObject none;
    LatencyNotice::addTo(none, {});
    // Unknown facts add no key at all, so a reader can tell not known from false.
    EXPECT_TRUE(none.isEmpty());
    QJsonObject refused;
    LatencyNotice::addTo(refused, {Mode::Refused, 16});
    EXPECT_EQ(refused, (QJsonObject{{"lowLatency", false}, {"latencyTimer", 16}}));
    QJsonObject on;
    LatencyNotice::addTo(on, {Mode::On, std::nullopt});
    EXPECT_EQ(on, (QJsonObject{{"lowLatency", true}}));
}

}  // namespace
