#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "SimulatedPortSystem.h"
#include "TestSupport/EventLoop.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/DeviceError.h"
#include "USB/DeviceConnectionManager.h"
#include "USB/ServiceTestSupport.h"

using namespace palmora;
using namespace palmora::test;

namespace {

// Discovery over simulated ports, as the system would run it, hearing every report.
class HotPlugTest : public ::testing::Test {
protected:
    void SetUp() override {
        Timing::openRetryWindow = 0.3;
        Timing::openRetryInterval = 0.02;
    }
    void TearDown() override {
        manager.reset();
        Timing::restoreDefaults();
    }

    void start(std::shared_ptr<SerialPortWatcherInterface> watcher = nullptr, ClockPtr clock = nullptr) {
        auto d = ports->dependencies(loader);
        if (watcher) d.watcher = std::move(watcher);
        d.clock = std::move(clock);
        d.nodeStamp = nodeStamp;
        manager = DeviceConnectionManager::create(std::move(d));
        manager->setDeviceConnectionClosure(QUuid::createUuid(),
                                            [this](const DeviceInterfacePtr& device, DeviceConnectionState state) {
                                                heard.emplace_back(device, state);
                                            });
        manager->setOpenFailureClosure(QUuid::createUuid(),
                                       [this](const std::vector<DeviceConnectionManager::OpenFailure>& failures) {
                                           heardFailures.push_back(failures);
                                       });
    }

    LogCapture log{spdlog::level::debug};
    std::shared_ptr<FixedConfigurationLoader> loader =
        std::make_shared<FixedConfigurationLoader>(std::vector<Configuration>{layout(2, 3, "0x1A")});
    std::shared_ptr<SimulatedPortSystem> ports = SimulatedPortSystem::create();
    std::shared_ptr<DeviceConnectionManager> manager;
    std::vector<std::pair<DeviceInterfacePtr, DeviceConnectionState>> heard;  // main thread only
    std::vector<std::vector<DeviceConnectionManager::OpenFailure>> heardFailures;
    DeviceConnectionManager::NodeStampReader nodeStamp;  // stat() of the port's path when none
};

// Unplugged and back between two polls: the path is the same, the connection is new. The dead
// unit must leave the list and the new connection must be examined.
TEST_F(HotPlugTest, AReplugFasterThanAnyPollReplacesTheListedUnit) {
    ports->plug();
    start(std::make_shared<PollingSerialPortWatcher>(ports->enumerator(), 0.02));
    ASSERT_TRUE(processUntil([&] { return heard.size() == 1; }));
    const auto first = heard[0].first;

    ASSERT_TRUE(ports->replugUnreported());
    ASSERT_TRUE(processUntil([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard[1], std::make_pair(first, DeviceConnectionState::Disconnected));
    EXPECT_EQ(heard[2].second, DeviceConnectionState::Connected);
    EXPECT_NE(heard[2].first, first);
    const auto listed = manager->availableDevices();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0], heard[2].first);
    EXPECT_TRUE(listed[0]->isOpen());
    ASSERT_TRUE(listed[0]->info());
}

struct Refusal {
    const char* name;
    int refusals;  // negative: every open
    SerialPortError::Case error;
    bool listed;
};

void PrintTo(const Refusal& refusal, std::ostream* os) { *os << refusal.name; }

// Discovery whose retries of a refusing port run on a clock of the test's, with the real window
// and interval.
class RetryOnTheTestsClock : public HotPlugTest {
protected:
    void SetUp() override { Timing::restoreDefaults(); }

    // Until `condition` holds: each time a retry waits for its turn, the clock moves on by one
    // interval, and the retry runs.
    bool retryUntil(const std::function<bool()>& condition) {
        for (int turn = 0; turn < 100; ++turn) {
            if (!processUntil([&] { return condition() || clock->pendingWork() > 0; })) return false;
            if (condition()) return true;
            clock->advance(Timing::openRetryInterval);
        }
        return condition();
    }

    std::shared_ptr<FakeClock> clock = FakeClock::create();
};

class OpenRetryTest : public RetryOnTheTestsClock, public ::testing::WithParamInterface<Refusal> {};

// A port refusing right after it appears is tried again for a while; one that never opens is
// reported to the front ends with its cause, not only logged, until it goes.
TEST_P(OpenRetryTest, APortThatRefusesIsRetriedAndReportedWhenItNeverOpens) {
    const auto& c = GetParam();
    start(nullptr, clock);
    // The unit is listed and gone again before its port starts refusing: reports are handled on
    // the pool, so a plug-in still on its way would start its own window later on the clock.
    ports->plug("ttyUSB0");
    ASSERT_TRUE(processUntil([&] { return heard.size() == 1; }));
    ports->unplug("ttyUSB0");
    ASSERT_TRUE(processUntil([&] { return heard.size() == 2; }));
    heard.clear();
    ports->refuseOpens("ttyUSB0", c.refusals, c.error);
    ports->replug("ttyUSB0");
    if (c.listed) {
        ASSERT_TRUE(retryUntil([&] { return manager->availableDevices().size() == 1 && heard.size() == 1; }));
        EXPECT_TRUE(manager->openFailures().empty());
        EXPECT_TRUE(heardFailures.empty());
        EXPECT_FALSE(
            log.contains(spdlog::level::err, "Can not open device with message Device ttyUSB0 can not be open"));
        return;
    }
    ASSERT_TRUE(retryUntil([&] { return !heardFailures.empty(); }));
    // Reported once the window had passed, not before.
    EXPECT_DOUBLE_EQ(clock->elapsed(), Timing::kOpenRetryWindow);
    EXPECT_TRUE(manager->availableDevices().empty());
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.contains(spdlog::level::err, "Can not open device with message Device ttyUSB0 can not be open"));
    const auto failures = manager->openFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].port.path, "sim:ttyUSB0");
    const auto* error = failures[0].error->as<DeviceError>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->kind(), DeviceError::Case::OpenError);
    ASSERT_TRUE(error->cause());
    EXPECT_EQ(error->cause()->as<SerialPortError>()->kind(), c.error);
    ASSERT_EQ(heardFailures.back().size(), 1u);

    // The port goes: so does the failure.
    ports->unplug("ttyUSB0");
    ASSERT_TRUE(processUntil([&] { return heardFailures.back().empty(); }));
    EXPECT_TRUE(manager->openFailures().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, OpenRetryTest,
    ::testing::Values(Refusal{"PermissionForTwoTries", 2, SerialPortError::Case::PermissionDenied, true},
                      Refusal{"BusyForThreeTries", 3, SerialPortError::Case::Busy, true},
                      Refusal{"PermissionForEver", -1, SerialPortError::Case::PermissionDenied, false},
                      Refusal{"BusyForEver", -1, SerialPortError::Case::Busy, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A port refused for permissions is opened again once its node's permissions change (udev's rule
// applied, chmod, chgrp), without any event; until then, and for other refusals, nothing is retried.
TEST_F(RetryOnTheTestsClock, APortRefusedForPermissionsOpensOnceItsNodeChanges) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString node = folder.filePath("ttyUSB0");
    QFile file(node);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const auto chmodNode = [&](mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(node).constData(), mode), 0); };
    chmodNode(0600);
    nodeStamp = [path = node.toStdString()](const std::string&) { return DeviceConnectionManager::statNode(path); };
    const auto attempts = [&] {
        size_t n = 0;
        for (const auto& line : log.lines()) n += line.message.find("Opening ttyUSB0 failed") != std::string::npos;
        return n;
    };
    start(nullptr, clock);
    ports->plug("ttyUSB0");
    ASSERT_TRUE(processUntil([&] { return heard.size() == 1; }));
    ports->unplug("ttyUSB0");
    ASSERT_TRUE(processUntil([&] { return heard.size() == 2; }));
    heard.clear();

    // Busy: no watch, nothing more once the failure is reported.
    ports->refuseOpens("ttyUSB0", -1, SerialPortError::Case::Busy);
    ports->replug("ttyUSB0");
    ASSERT_TRUE(retryUntil([&] { return !heardFailures.empty(); }));
    EXPECT_EQ(clock->pendingWork(), 0u);
    ports->unplug("ttyUSB0");
    ASSERT_TRUE(processUntil([&] { return heardFailures.back().empty(); }));

    ports->refuseOpens("ttyUSB0", -1, SerialPortError::Case::PermissionDenied);
    ports->replug("ttyUSB0");
    ASSERT_TRUE(retryUntil([&] { return heardFailures.size() == 3; }));
    ASSERT_EQ(manager->openFailures().size(), 1u);
    // Unchanged, the node is only looked at.
    const size_t refused = attempts();
    for (int look = 0; look < 4; ++look) clock->advance(DeviceConnectionManager::kRefusedNodeInterval);
    processUntil([] { return false; }, 0.1);
    EXPECT_EQ(attempts(), refused);
    EXPECT_TRUE(heard.empty());

    // The rule lands: the port opens at the next look and the looking ends.
    ports->refuseOpens("ttyUSB0", 0, SerialPortError::Case::PermissionDenied);
    chmodNode(0660);
    clock->advance(DeviceConnectionManager::kRefusedNodeInterval);
    ASSERT_TRUE(processUntil([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard[0].second, DeviceConnectionState::Connected);
    EXPECT_EQ(manager->availableDevices().size(), 1u);
    EXPECT_TRUE(manager->openFailures().empty());
    EXPECT_TRUE(log.containsText("The permissions of sim:ttyUSB0 changed: opening it again"));
    EXPECT_EQ(clock->pendingWork(), 0u);
}

// Unplugged while it was still refusing: the retries end without a report.
TEST_F(HotPlugTest, APortThatGoesWhileRetriedIsNotReported) {
    Timing::openRetryWindow = 5.0;
    start();
    ports->plug("ttyUSB0");
    ASSERT_TRUE(processUntil([&] { return heard.size() == 1; }));
    ports->unplug("ttyUSB0");
    ASSERT_TRUE(processUntil([&] { return heard.size() == 2; }));
    ports->refuseOpens("ttyUSB0", -1, SerialPortError::Case::Busy);
    ports->replug("ttyUSB0");
    ASSERT_TRUE(processUntil([&] { return log.containsText("Opening ttyUSB0 failed, trying again"); }));
    const auto attempts = [&] {
        size_t n = 0;
        for (const auto& line : log.lines()) n += line.message.find("failed, trying again") != std::string::npos;
        return n;
    };
    ports->unplug("ttyUSB0");
    const size_t tries = attempts();
    processUntil([] { return false; }, 0.2);
    EXPECT_TRUE(heardFailures.empty());
    EXPECT_TRUE(manager->openFailures().empty());
    // No more attempts once it is gone; one may already be under way when the unplug lands.
    EXPECT_LE(attempts(), tries + 1);
}

}  // namespace
