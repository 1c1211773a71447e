#include <gtest/gtest.h>

#include <mutex>

#include "USB/Device/LinkTestSupport.h"
#include "USB/SerialPortWatcher.h"

using namespace palmora;
using namespace palmora::test;

namespace {

class ChangingEnumerator final : public SerialPortEnumeratorInterface {
public:
    SerialPortList availablePorts() const override {
        std::lock_guard lock(mutex);
        return ports;
    }
    void set(SerialPortList list) {
        std::lock_guard lock(mutex);
        ports = std::move(list);
    }
    mutable std::mutex mutex;
    SerialPortList ports;
};

SerialPortDescription port(const std::string& name) {
    return {"/dev/" + name, name, uint16_t{0x0403}, uint16_t{0x6001}};
}

struct Reports {
    std::mutex mutex;
    std::vector<std::pair<char, SerialPortList>> list;  // '+' connected, '-' disconnected
    SerialPortWatcherInterface::PortsHandler handler(char kind) {
        return [this, kind](const SerialPortList& ports) {
            std::lock_guard lock(mutex);
            list.emplace_back(kind, ports);
        };
    }
    std::vector<std::pair<char, SerialPortList>> get() {
        std::lock_guard lock(mutex);
        return list;
    }
};

TEST(PollingSerialPortWatcher, ReportsPortsThatComeAndGoButNotThoseAlreadyThere) {
    auto enumerator = std::make_shared<ChangingEnumerator>();
    enumerator->set({port("ttyS0")});
    Reports reports;
    PollingSerialPortWatcher watcher(enumerator, 0.01);
    watcher.start(reports.handler('+'), reports.handler('-'));

    // Plugged in right after start: reported, not taken for part of the baseline.
    enumerator->set({port("ttyS0"), port("ttyUSB0"), port("ttyUSB1")});
    ASSERT_TRUE(eventually([&] { return reports.get().size() == 1; }));
    EXPECT_EQ(reports.get()[0], (std::pair<char, SerialPortList>{'+', {port("ttyUSB0"), port("ttyUSB1")}}));

    // One gone and one new within the same poll: the removal is reported first.
    enumerator->set({port("ttyS0"), port("ttyUSB1"), port("ttyUSB2")});
    ASSERT_TRUE(eventually([&] { return reports.get().size() == 3; }));
    EXPECT_EQ(reports.get()[1], (std::pair<char, SerialPortList>{'-', {port("ttyUSB0")}}));
    EXPECT_EQ(reports.get()[2], (std::pair<char, SerialPortList>{'+', {port("ttyUSB2")}}));

    watcher.stop();
    enumerator->set({});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(reports.get().size(), 3u);  // nothing after stop
}

TEST(PollingSerialPortWatcher, StopsPromptlyWithALongInterval) {
    auto enumerator = std::make_shared<ChangingEnumerator>();
    Reports reports;
    const auto started = std::chrono::steady_clock::now();
    {
        PollingSerialPortWatcher watcher(enumerator, 60.0);
        watcher.start(reports.handler('+'), reports.handler('-'));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

}  // namespace
