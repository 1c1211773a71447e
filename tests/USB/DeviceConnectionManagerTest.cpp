/*
 * Checks how DeviceConnectionManager picks ports from a listing or a plug report, has the unit
 * behind a port graded, keeps the valid ones in its list and tells listeners as they come and go.
 * A scripted enumerator supplies the first scan and a scripted watcher the later reports, while
 * simulated units on loopback ports answer the checks. The fixture joins them: its factory hands
 * out the unit registered under a port's name, and its listener records what the manager
 * announces. A unit therefore has to be registered before its port is scanned or reported. The
 * tests then pump events on the main thread until the list and the recorded events agree. The last
 * tests grade a single named port through the static checkPortSync, without a manager.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <thread>

#include "TestSupport/EventLoop.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Hardware/DeviceInfo.h"
#include "USB/Device/DeviceError.h"
#include "USB/Device/SerialPortError.h"
#include "USB/DeviceConnectionManager.h"
#include "USB/ServiceTestSupport.h"

using namespace palmora;
using namespace palmora::test;

namespace {

// The default pair, 0x0403 with 0x6001, is the identity these tests expect to be examined. Passing
// another product, such as 0x6015, gives a port that must be skipped although its vendor matches.
SerialPortDescription unitPort(const std::string& name, uint16_t product = 0x6001) {
    return {"/dev/" + name, name, uint16_t{0x0403}, product};
}
SerialPortDescription plainPort(const std::string& name) { return {"/dev/" + name, name, std::nullopt, std::nullopt}; }

class ScriptedEnumerator final : public SerialPortEnumeratorInterface {
public:
    explicit ScriptedEnumerator(SerialPortList ports = {}) : _ports(std::move(ports)) {}
    SerialPortList availablePorts() const override {
        std::lock_guard lock(_mutex);
        return _ports;
    }

private:
    mutable std::mutex _mutex;
    SerialPortList _ports;
};

// Reports what the test tells it to, as the system's watcher would, from a thread of its own.
class ScriptedWatcher final : public SerialPortWatcherInterface {
public:
    // The handlers stay empty until this runs, so a test creates its manager before it reports
    // anything.
    void start(PortsHandler connected, PortsHandler disconnected) override {
        std::lock_guard lock(_mutex);
        _connected = std::move(connected);
        _disconnected = std::move(disconnected);
    }
    void stop() override { _stopped = true; }
    void reportConnected(const SerialPortList& ports) { report(ports, true); }
    void reportDisconnected(const SerialPortList& ports) { report(ports, false); }
    bool stopped() const { return _stopped; }

private:
    // The handler is copied under the lock and called after its release, so reports from several
    // threads can overlap inside the manager. The join means that the handler has returned when
    // report does, but a check it started may still be running, which is why tests wait for the
    // outcome afterwards.
    void report(const SerialPortList& ports, bool connected) {
        PortsHandler handler;
        {
            std::lock_guard lock(_mutex);
            handler = connected ? _connected : _disconnected;
        }
        std::thread([handler, ports] { handler(ports); }).join();
    }
    std::mutex _mutex;
    PortsHandler _connected, _disconnected;
    std::atomic<bool> _stopped{false};
};

// One call of the manager's listener. The thread is kept so that a test can tell that the call
// came on the main thread and not on a check's or the watcher's.
struct Heard {
    DeviceInterfacePtr device;
    DeviceConnectionState state;
    std::thread::id thread;
};

class DeviceConnectionManagerTest : public ::testing::Test {
protected:
    // A simulated unit behind the port of this name; the factory hands out its Device.
    UnitOnLoopback& unitAt(const std::string& name) {
        std::lock_guard lock(mutex);  // the factory looks units up from the checks' threads
        auto& slot = units[name];
        // A repeated name gives back the same unit. The map holds pointers, so a reference
        // returned earlier stays good when more units are added.
        if (!slot) slot = std::make_unique<UnitOnLoopback>(name);
        return *slot;
    }

    // Ports in present are what the first scan finds; with everyPort false, one qualifying port
    // per listing or report is examined, otherwise all of them are.
    std::shared_ptr<DeviceConnectionManager> makeManager(SerialPortList present = {}, bool everyPort = false) {
        DeviceConnectionManager::Dependencies d;
        d.everyQualifyingPort = everyPort;
        d.enumerator = std::make_shared<ScriptedEnumerator>(std::move(present));
        d.watcher = watcher;
        d.deviceFactory = [this](const SerialPortDescription& port, int32_t baud) -> DeviceInterfacePtr {
            std::lock_guard lock(mutex);
            // Noted before the lookup, so madeFor shows each port the manager asked a device for,
            // in order and with repeats, even one that has no unit. A port that was skipped leaves
            // no entry here.
            made.push_back(port.name);
            EXPECT_EQ(baud, 1000000);
            auto it = units.find(port.name);
            return it == units.end() ? nullptr : it->second->device;
        };
        d.compatibilityCheck = std::make_shared<DeviceCompatibilityCheck>(loader);
        auto manager = DeviceConnectionManager::create(std::move(d));
        manager->setDeviceConnectionClosure(QUuid::createUuid(),
                                            [this](const DeviceInterfacePtr& device, DeviceConnectionState state) {
                                                std::lock_guard lock(mutex);
                                                heard.push_back({device, state, std::this_thread::get_id()});
                                            });
        return manager;
    }

    std::vector<std::string> madeFor() {
        std::lock_guard lock(mutex);
        return made;
    }
    std::vector<Heard> heardSoFar() {
        std::lock_guard lock(mutex);
        return heard;
    }
    static std::vector<std::string> listedNames(const DeviceConnectionManager& manager) {
        std::vector<std::string> names;
        // A device that has lost its port has no name any more; the placeholder keeps it visible
        // in the result, so a comparison of names fails rather than missing it.
        for (const auto& d : manager.availableDevices()) names.push_back(d->portName().value_or("(gone)"));
        return names;
    }
    // Waits for both sides, as a unit in the list may not have been announced yet. The list must
    // match count exactly, while heard keeps all events since the start, disconnects included, and
    // so may be longer. Gives false if this does not come about in time.
    bool listedAndHeard(const DeviceConnectionManager& manager, size_t count) {
        return processUntil([&] { return manager.availableDevices().size() == count && heardSoFar().size() >= count; });
    }

    // Debug level is needed because the "is not valid device" lines that several tests wait for
    // are logged at that level.
    LogCapture log{spdlog::level::debug};
    std::map<std::string, std::unique_ptr<UnitOnLoopback>> units;
    std::shared_ptr<ScriptedWatcher> watcher = std::make_shared<ScriptedWatcher>();
    std::shared_ptr<FixedConfigurationLoader> loader =
        std::make_shared<FixedConfigurationLoader>(std::vector<Configuration>{layout(2, 3, "0x1A")});
    // Guards units, made and heard, which the checks' threads and the main thread both use. The
    // accessors return copies so that a test can compare them without holding it.
    std::mutex mutex;
    std::vector<std::string> made;
    std::vector<Heard> heard;
};

TEST_F(DeviceConnectionManagerTest, TheFirstScanExaminesTheFirstUnitPortOnly) {
    unitAt("ttyUSB0");
    unitAt("ttyUSB1");
    auto manager = makeManager({unitPort("ttyUSB0"), unitPort("ttyUSB1")});
    ASSERT_TRUE(listedAndHeard(*manager, 1));
    // The wait above ends as soon as one unit is in. This extra time lets a mistaken check of
    // ttyUSB1 show itself before the lists are compared.
    processFor(0.1);
    EXPECT_EQ(madeFor(), std::vector<std::string>{"ttyUSB0"});
    EXPECT_EQ(listedNames(*manager), std::vector<std::string>{"ttyUSB0"});

    const auto device = manager->availableDevices().front();
    EXPECT_TRUE(device->isOpen());
    ASSERT_TRUE(device->info());
    EXPECT_EQ(device->info()->deviceStatus(), DeviceStatus::Valid);
    EXPECT_EQ(device->info()->version().firmwareBuild, 0x1A);

    const auto events = heardSoFar();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].device, device);
    EXPECT_EQ(events[0].state, DeviceConnectionState::Connected);
    EXPECT_EQ(events[0].thread, std::this_thread::get_id());  // the main thread
}

// A built-in port listed before the converter (ttyS0 before ttyUSB0) must not hide the unit.
TEST_F(DeviceConnectionManagerTest, AnotherKindOfPortListedFirstDoesNotHideTheUnit) {
    unitAt("ttyUSB0");
    // The 0x6015 port shares its name with the real one, so the single entry expected in madeFor
    // also shows that it was passed over: examining both would give ttyUSB0 twice.
    auto manager = makeManager({plainPort("ttyS0"), unitPort("ttyUSB0", 0x6015), unitPort("ttyUSB0")});
    ASSERT_TRUE(listedAndHeard(*manager, 1));
    EXPECT_EQ(madeFor(), std::vector<std::string>{"ttyUSB0"});

    unitAt("ttyUSB1");
    watcher->reportConnected({plainPort("ttyS1"), unitPort("ttyUSB1")});
    ASSERT_TRUE(listedAndHeard(*manager, 2));
    EXPECT_EQ(listedNames(*manager), (std::vector<std::string>{"ttyUSB0", "ttyUSB1"}));
}

TEST_F(DeviceConnectionManagerTest, AConnectReportExaminesItsFirstUnitPortOnly) {
    auto manager = makeManager();
    unitAt("ttyUSB3");
    unitAt("ttyUSB4");
    watcher->reportConnected({unitPort("ttyUSB3"), unitPort("ttyUSB4")});
    ASSERT_TRUE(listedAndHeard(*manager, 1));
    processFor(0.1);
    EXPECT_EQ(madeFor(), std::vector<std::string>{"ttyUSB3"});
    EXPECT_EQ(listedNames(*manager), std::vector<std::string>{"ttyUSB3"});
    watcher->reportConnected({});  // nothing to do
    EXPECT_EQ(madeFor().size(), 1u);
}

// A bench asks for every unit: each qualifying port of the listing and of a report is examined,
// and the manager says when those present at start are all graded.
TEST_F(DeviceConnectionManagerTest, AskedForEveryPortItExaminesEachQualifyingOne) {
    for (const char* name : {"ttyUSB0", "ttyUSB1", "ttyUSB2", "ttyUSB3", "ttyUSB4"}) unitAt(name);
    unitAt("ttyUSB1").unit->setWhoAreYouAnswer({0x94});  // examined, and dropped after its check
    auto manager = makeManager({unitPort("ttyUSB0"), plainPort("ttyS0"), unitPort("ttyUSB1"),
                                unitPort("ttyUSB2", 0x6015), unitPort("ttyUSB2")},
                               true);
    ASSERT_TRUE(processUntil([&] { return manager->settled(); }, 15.0));
    // Of the five ports listed, ttyS0 and the 0x6015 one do not qualify, which leaves ttyUSB0,
    // ttyUSB1 and the second ttyUSB2. ttyUSB1 then fails its check, so three devices are made and
    // two are listed.
    EXPECT_EQ(madeFor().size(), 3u);
    auto names = listedNames(*manager);
    // The checks may finish in any order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ttyUSB0", "ttyUSB2"}));

    watcher->reportConnected({unitPort("ttyUSB3"), unitPort("ttyUSB4")});
    ASSERT_TRUE(listedAndHeard(*manager, 4));
    EXPECT_TRUE(processUntil([&] { return manager->settled(); }));
}

TEST_F(DeviceConnectionManagerTest, PortsOfOtherUsbDevicesAreNeverOpened) {
    auto manager = makeManager();
    processFor(0.05);
    // Each entry misses the identity in its own way: the right vendor with three other products,
    // the right product under another vendor, a vendor with no product, and no USB identity at
    // all.
    for (const auto& port :
         {unitPort("ttyUSB0", 0x6015), unitPort("ttyUSB0", 0x6010), unitPort("ttyUSB0", 0x0000),
          SerialPortDescription{"/dev/ttyACM0", "ttyACM0", uint16_t{0x2341}, uint16_t{0x6001}},
          SerialPortDescription{"/dev/ttyUSB0", "ttyUSB0", uint16_t{0x0403}, std::nullopt}, plainPort("ttyS0")}) {
        // Both ways in are tried, the report handler and the direct call, since each has to turn
        // the port away before a device is made for it.
        manager->portsConnected({port});
        manager->addSerialPort(port, DeviceConnectionState::Connected);
    }
    EXPECT_TRUE(madeFor().empty());
    EXPECT_FALSE(log.containsText("ttyUSB0"));  // without a trace
    EXPECT_FALSE(log.containsText("ttyACM0"));
}

TEST_F(DeviceConnectionManagerTest, AnotherKindOfUnitIsClosedAndNotListed) {
    auto manager = makeManager();
    auto& unit = unitAt("ttyUSB0");
    unit.unit->setWhoAreYouAnswer({0x94});
    watcher->reportConnected({unitPort("ttyUSB0")});
    // A dropped unit causes no event, so the log line is the sign that its check is over. The
    // short wait after it gives a wrongly sent event time to arrive.
    ASSERT_TRUE(processUntil([&] { return log.contains(spdlog::level::debug, "Port ttyUSB0 is not valid device"); }));
    processFor(0.05);
    EXPECT_TRUE(manager->availableDevices().empty());
    EXPECT_TRUE(heardSoFar().empty());
    EXPECT_FALSE(unit.device->isOpen());
}

TEST_F(DeviceConnectionManagerTest, WithoutAnyLayoutEveryUnitIsDropped) {
    // Emptied before the manager exists, so that the first scan already finds no layout. The units
    // are then dropped without being asked anything, as the request count of zero for ttyUSB0
    // shows.
    loader->set({});
    unitAt("ttyUSB0");
    unitAt("ttyUSB1");
    auto manager = makeManager({unitPort("ttyUSB0")});
    watcher->reportConnected({unitPort("ttyUSB1")});
    ASSERT_TRUE(processUntil([&] {
        return log.contains(spdlog::level::debug, "Port ttyUSB0 is not valid device") &&
               log.contains(spdlog::level::debug, "Port ttyUSB1 is not valid device");
    }));
    processFor(0.05);
    EXPECT_TRUE(manager->availableDevices().empty());
    EXPECT_TRUE(heardSoFar().empty());
    EXPECT_FALSE(units.at("ttyUSB0")->device->isOpen());
    EXPECT_FALSE(units.at("ttyUSB1")->device->isOpen());
    EXPECT_EQ(units.at("ttyUSB0")->unit->receivedRequests().size(), 0u);
}

TEST_F(DeviceConnectionManagerTest, APortWithoutAPortObjectIsLoggedAndForgotten) {
    auto manager = makeManager();
    manager->addSerialPort(unitPort("ttyUSB9"), DeviceConnectionState::Connected);  // no port object at all
    // Checked with no wait in between: the message must be logged by the time addSerialPort
    // returns. A missing port object is also not counted among the open failures below.
    EXPECT_TRUE(log.contains(spdlog::level::err, "Can not open device with message Device not found"));
    processFor(0.1);
    EXPECT_TRUE(manager->availableDevices().empty());
    EXPECT_TRUE(heardSoFar().empty());
    EXPECT_TRUE(manager->openFailures().empty());
}

TEST_F(DeviceConnectionManagerTest, ADisconnectReportRemovesEveryUnitItNames) {
    auto manager = makeManager();
    size_t listed = 0;
    for (const char* name : {"ttyUSB0", "ttyUSB1", "ttyUSB2"}) {
        unitAt(name);
        watcher->reportConnected({unitPort(name)});
        // Waiting for each unit before the next is reported fixes the order of events: indexes 0
        // to 2 are the connects, so the disconnects are found at 3 and 4.
        ASSERT_TRUE(listedAndHeard(*manager, ++listed));
    }

    // An unknown port first, as when a hub with the unit and another converter is pulled.
    watcher->reportDisconnected({unitPort("ttyUSB7"), unitPort("ttyUSB0"), plainPort("ttyS0"), unitPort("ttyUSB2")});
    // Three connects and two disconnects make five. ttyUSB7 and ttyS0 were never listed, so they
    // add no event and must not stop the handling of the names after them.
    ASSERT_TRUE(processUntil([&] { return heardSoFar().size() == 5; }));
    processFor(0.05);
    EXPECT_EQ(listedNames(*manager), std::vector<std::string>{"ttyUSB1"});
    const auto events = heardSoFar();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[3].device, units.at("ttyUSB0")->device);
    EXPECT_EQ(events[4].device, units.at("ttyUSB2")->device);
    for (size_t i = 3; i < 5; ++i) {
        EXPECT_EQ(events[i].state, DeviceConnectionState::Disconnected);
        EXPECT_EQ(events[i].thread, std::this_thread::get_id());
    }
    // Forgotten, not closed.
    EXPECT_TRUE(units.at("ttyUSB0")->device->isOpen());
}

// Watching starts before the first scan, so a port plugged in between the two is in both.
TEST_F(DeviceConnectionManagerTest, APortInTheFirstScanAndInAReportIsExaminedOnce) {
    unitAt("ttyUSB0");
    auto manager = makeManager({unitPort("ttyUSB0")});
    // This report can come while the check from the first scan is still running, and the one
    // further down comes when the unit is already listed. Neither may lead to a second device or a
    // second event.
    watcher->reportConnected({unitPort("ttyUSB0")});
    ASSERT_TRUE(listedAndHeard(*manager, 1));
    watcher->reportConnected({unitPort("ttyUSB0")});
    processFor(0.1);
    EXPECT_EQ(madeFor(), std::vector<std::string>{"ttyUSB0"});
    EXPECT_EQ(listedNames(*manager), std::vector<std::string>{"ttyUSB0"});
    EXPECT_EQ(heardSoFar().size(), 1u);
}

// The Device forgets its port as soon as the system reports it gone, usually before the
// watcher's report comes: the unit must leave the list all the same.
TEST_F(DeviceConnectionManagerTest, AUnitWhosePortIsAlreadyGoneLeavesTheList) {
    auto& unit = unitAt("ttyUSB0");
    auto manager = makeManager({unitPort("ttyUSB0")});
    ASSERT_TRUE(listedAndHeard(*manager, 1));
    unit.port->simulateRemoval();
    // The report is held back until the device has no name, so the manager cannot find the unit by
    // asking the device for its port.
    ASSERT_TRUE(eventually([&] { return !unit.device->portName(); }));
    watcher->reportDisconnected({unitPort("ttyUSB0")});
    ASSERT_TRUE(processUntil([&] { return manager->availableDevices().empty() && heardSoFar().size() == 2; }));
    EXPECT_EQ(heardSoFar()[1].state, DeviceConnectionState::Disconnected);
    // The unit has already left the list, so removing it again finds nothing and gives null.
    EXPECT_EQ(manager->removeDevice(unitPort("ttyUSB0")), nullptr);
}

TEST_F(DeviceConnectionManagerTest, ReportsHandledAtTheSameTimeListEveryUnit) {
    auto manager = makeManager();
    std::vector<std::thread> reporters;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "ttyUSB" + std::to_string(i);
        unitAt(name);
    }
    for (int i = 0; i < 6; ++i) {
        reporters.emplace_back([&, i] { watcher->reportConnected({unitPort("ttyUSB" + std::to_string(i))}); });
    }
    for (auto& t : reporters) t.join();
    ASSERT_TRUE(listedAndHeard(*manager, 6));  // reads the list while the checks append
    watcher->reportDisconnected({unitPort("ttyUSB2")});
    watcher->reportDisconnected({unitPort("ttyUSB4")});
    // Six units less two leaves four, and six connects plus two disconnects makes eight events.
    ASSERT_TRUE(processUntil([&] { return manager->availableDevices().size() == 4 && heardSoFar().size() == 8; }));
}

TEST_F(DeviceConnectionManagerTest, ARemovedListenerHearsNothingAndDestructionStopsWatching) {
    auto manager = makeManager();
    const QUuid id = QUuid::createUuid();
    std::atomic<int> calls{0};
    manager->setDeviceConnectionClosure(id, [&](const DeviceInterfacePtr&, DeviceConnectionState) { ++calls; });
    manager->removeDeviceConnectionClosure(id);
    unitAt("ttyUSB0");
    watcher->reportConnected({unitPort("ttyUSB0")});
    // The fixture's own listener has heard the connect at this point, so a count of zero means
    // that the removed listener was left out, not that the event is still to come.
    ASSERT_TRUE(listedAndHeard(*manager, 1));
    EXPECT_EQ(calls, 0);
    manager.reset();
    EXPECT_TRUE(eventually([&] { return watcher->stopped(); }));
}

class CheckPortSyncTest : public DeviceConnectionManagerTest {
protected:
    // Unlike the fixture's factory, this one neither records the port nor checks the baud rate; a
    // name without a unit gives null here too.
    DeviceConnectionManager::DeviceFactory factory = [this](const SerialPortDescription& port,
                                                            int32_t) -> DeviceInterfacePtr {
        auto it = units.find(port.name);
        return it == units.end() ? nullptr : it->second->device;
    };
    DeviceCompatibilityCheck check{loader};
};

// The command line's --port: no USB identity needed, graded as discovery grades.
TEST_F(CheckPortSyncTest, GradesANamedPortWithoutItsUsbIdentity) {
    auto& unit = unitAt("ttyS4");
    auto checked = DeviceConnectionManager::checkPortSync(plainPort("ttyS4"), factory, check);
    ASSERT_TRUE(checked.ok()) << describe(checked.error());
    EXPECT_EQ(checked.value().result.deviceStatus, DeviceStatus::Valid);
    EXPECT_EQ(checked.value().device, unit.device);
    EXPECT_TRUE(unit.device->isOpen());
    ASSERT_TRUE(unit.device->info());
    EXPECT_EQ(unit.device->info()->deviceStatus(), DeviceStatus::Valid);
}

TEST_F(CheckPortSyncTest, AnInvalidUnitIsClosedAndAnUnopenablePortIsAnError) {
    auto& other = unitAt("ttyS5");
    other.unit->setWhoAreYouAnswer({0x94});
    auto checked = DeviceConnectionManager::checkPortSync(plainPort("ttyS5"), factory, check);
    // A unit of the wrong kind is a successful check with the grade Invalid, not an error. The
    // device is closed and left without info, so a caller has to look at the grade as well as at
    // ok.
    ASSERT_TRUE(checked.ok());
    EXPECT_EQ(checked.value().result.deviceStatus, DeviceStatus::Invalid);
    EXPECT_EQ(checked.value().result.iAm, IAm::NotSure);
    EXPECT_FALSE(other.device->isOpen());
    EXPECT_FALSE(other.device->info());

    auto& busy = unitAt("ttyS6");
    // The port's own Busy error reaches the caller as a DeviceError of kind OpenError. The port
    // without any device, ttyS7 below, ends in the same kind.
    busy.port->failNextOpen(SerialPortError::make(SerialPortError::Case::Busy, "/dev/ttyS6"));
    auto failed = DeviceConnectionManager::checkPortSync(plainPort("ttyS6"), factory, check);
    ASSERT_FALSE(failed.ok());
    const auto* error = failed.errorAs<DeviceError>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->kind(), DeviceError::Case::OpenError);

    auto missing = DeviceConnectionManager::checkPortSync(plainPort("ttyS7"), factory, check);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.errorAs<DeviceError>()->kind(), DeviceError::Case::OpenError);
}

}  // namespace
