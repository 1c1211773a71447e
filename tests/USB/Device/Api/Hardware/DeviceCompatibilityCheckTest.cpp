/*
 * Checks how a unit is graded by comparing its Version answer with the newest configuration
 * layout. The layout is fetched first, then the unit is asked WhoAreYou and Version, and the
 * micro-controller is judged before the firmware build. A failure ahead of the grading ends as
 * Invalid, and the optional version and iAm in the result show how far the check came. The tests
 * use a simulated unit on a loopback port and a loader whose layouts they replace between calls.
 */
#include <gtest/gtest.h>

#include "Configuration/ConfigurationLoader.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Hardware/DeviceCompatibilityCheck.h"
#include "USB/Device/DeviceError.h"
#include "USB/Device/SerialPortError.h"
#include "USB/ServiceTestSupport.h"

using namespace palmora;
using namespace palmora::test;

namespace {

// A Version answer with the given firmware build and micro-controller byte (0: R5F104GL, 1: R5F104GK,
// anything else: UNKNOWN).
Bytes versionAnswer(uint8_t firmwareBuild, uint8_t controllerByte) {
    // Ten bytes, of which index 3 is the firmware build and index 9 the micro-controller; the
    // others stay fixed. One byte fewer makes the answer invalid, as the "short Version" case
    // shows.
    return {0x10, 0x00, 0x01, firmwareBuild, 0x00, 0x03, 0x02, 0x01, 0x01, controllerByte};
}

// The shared unit is opened in SetUp. Tests that need a different clock, port name or fault build
// their own unit beside it.
class DeviceCompatibilityCheckTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(loop.device->open().ok()); }

    // Captures from debug level up, because failed identifications are logged at debug and not as
    // errors.
    LogCapture log{spdlog::level::debug};
    UnitOnLoopback loop{"ttyUSB0"};
    // The check shares this loader, so a later set() decides the next grading. The start layout is
    // number 2 with mask 3, which accepts raw values 1 and 2, and firmware 0x1A, which is build
    // 26.
    std::shared_ptr<FixedConfigurationLoader> loader =
        std::make_shared<FixedConfigurationLoader>(std::vector<Configuration>{layout(2, 3, "0x1A")});
    DeviceCompatibilityCheck check{loader};
};

// The raw controller value is a single bit that must be set in ucValid. UNKNOWN is raw 4: 4 & 3 is
// 0, hence InvalidUc, while 4 & 4 is 4, hence Valid. Mask 0 accepts no controller, and 255 accepts
// even UNKNOWN.
TEST_F(DeviceCompatibilityCheckTest, GradesTheMicroControllerAgainstTheMask) {
    struct Case {
        int64_t ucValid;
        uint8_t controllerByte;
        DeviceStatus expected;
    } cases[] = {
        {3, 0, DeviceStatus::Valid},      // R5F104GL, raw 1
        {3, 1, DeviceStatus::Valid},      // R5F104GK, raw 2
        {3, 2, DeviceStatus::InvalidUc},  // UNKNOWN, raw 4
        {4, 0, DeviceStatus::InvalidUc}, {4, 1, DeviceStatus::InvalidUc},  {4, 7, DeviceStatus::Valid},
        {0, 0, DeviceStatus::InvalidUc}, {255, 0xFF, DeviceStatus::Valid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("ucValid " + std::to_string(c.ucValid) + " controller byte " + std::to_string(c.controllerByte));
        loader->set({layout(2, c.ucValid, "0x1A")});
        // The build equals the layout's 0x1A, so the micro-controller alone decides the grade.
        loop.unit->setVersionAnswer(versionAnswer(0x1A, c.controllerByte));
        const auto result = check.checkDeviceSync(loop.device);
        EXPECT_EQ(result.deviceStatus, c.expected);
        // The version is handed out even when the grade is InvalidUc, so a caller can still show
        // what the unit reported.
        ASSERT_TRUE(result.version);
        EXPECT_EQ(result.version->firmwareBuild, 0x1A);
        EXPECT_EQ(result.iAm, IAm::Q8M3);
    }
}

// A build up to the layout's is Valid and a newer one gets OnlyBackup. For 0x1A, which is 1 * 16 +
// 10 = 26, builds 25 and 26 pass and 27 does not.
TEST_F(DeviceCompatibilityCheckTest, GradesTheFirmwareBuildAgainstTheLayout) {
    // The firmware text is read as hex with or without 0x or 0X, in either letter case and with
    // leading zeros. 0xFFFF must be accepted too; at 65535 it lies above every build a byte can
    // hold.
    struct Case {
        const char* firmwareVersion;
        uint8_t build;
        DeviceStatus expected;
    } cases[] = {
        {"0x1A", 25, DeviceStatus::Valid},        {"0x1A", 26, DeviceStatus::Valid},
        {"0x1A", 27, DeviceStatus::OnlyBackup},   {"0X1A", 25, DeviceStatus::Valid},
        {"0X1A", 26, DeviceStatus::Valid},        {"0X1A", 27, DeviceStatus::OnlyBackup},
        {"1a", 25, DeviceStatus::Valid},          {"1a", 26, DeviceStatus::Valid},
        {"1a", 27, DeviceStatus::OnlyBackup},     {"1A", 25, DeviceStatus::Valid},
        {"1A", 26, DeviceStatus::Valid},          {"1A", 27, DeviceStatus::OnlyBackup},
        {"0x001A", 27, DeviceStatus::OnlyBackup}, {"0xFFFF", 255, DeviceStatus::Valid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firmwareVersion) + " build " + std::to_string(c.build));
        loader->set({layout(2, 3, c.firmwareVersion)});
        // Controller byte 0 is raw 1 and passes mask 3, which leaves the build as the only thing
        // judged.
        loop.unit->setVersionAnswer(versionAnswer(c.build, 0));
        const auto result = check.checkDeviceSync(loop.device);
        EXPECT_EQ(result.deviceStatus, c.expected);
        ASSERT_TRUE(result.version);
        EXPECT_EQ(result.version->firmwareBuild, c.build);
    }
}

TEST_F(DeviceCompatibilityCheckTest, AnUnreadableLayoutGradesInvalidWithItsLog) {
    // The limits sit just past what is accepted: 0x10000 is one more than 0xFFFF. The masks would
    // mislead if cut to a byte: 259 would become 3 and accept this unit, -1 would become 255 and
    // accept any, and 256 would become 0 and give InvalidUc in place of Invalid. In the InvalidUc
    // case the bad firmware text is never reached, so no error is logged.
    struct Case {
        int64_t ucValid;
        const char* firmwareVersion;
        uint8_t controllerByte;
        DeviceStatus expected;
        std::string logged;  // error log, "" for none
    } cases[] = {
        {3, "0x0x1A", 0, DeviceStatus::Invalid, "Invalid configuration firmwareVersion 0x0x1A"},
        {3, "zz", 0, DeviceStatus::Invalid, "Invalid configuration firmwareVersion zz"},
        {3, "", 0, DeviceStatus::Invalid, "Invalid configuration firmwareVersion "},
        {3, "0x10000", 0, DeviceStatus::Invalid, "Invalid configuration firmwareVersion 0x10000"},
        // The micro-controller is judged first.
        {3, "zz", 2, DeviceStatus::InvalidUc, ""},
        // A mask outside a byte is no layout a unit can be judged by.
        {256, "0x1A", 0, DeviceStatus::Invalid, "Invalid configuration uC_Valid 256"},
        {259, "0x1A", 0, DeviceStatus::Invalid, "Invalid configuration uC_Valid 259"},
        {-1, "0x1A", 0, DeviceStatus::Invalid, "Invalid configuration uC_Valid -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ucValid) + " " + c.firmwareVersion);
        // The log keeps growing over the cases, so only lines from this index on belong to the
        // current one.
        const size_t before = log.lines().size();
        loader->set({layout(2, c.ucValid, c.firmwareVersion)});
        loop.unit->setVersionAnswer(versionAnswer(0x1A, c.controllerByte));
        const auto result = check.checkDeviceSync(loop.device);
        EXPECT_EQ(result.deviceStatus, c.expected);
        EXPECT_TRUE(result.version);  // the unit did answer
        std::vector<std::string> errors;
        const auto lines = log.lines();
        for (size_t i = before; i < lines.size(); ++i)
            if (lines[i].level == spdlog::level::err) errors.push_back(lines[i].message);
        // Compares the whole list, so a second error line fails the case just as a missing one
        // does.
        EXPECT_EQ(errors, c.logged.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.logged});
    }
}

TEST_F(DeviceCompatibilityCheckTest, TheNewestLayoutIsTheMeasure) {
    // Against layout 1 (firmware 0x19) the unit's build 0x1A would be newer: OnlyBackup.
    loader->set({layout(1, 3, "0x19"), layout(2, 3, "0x1A")});
    EXPECT_EQ(check.checkDeviceSync(loop.device).deviceStatus, DeviceStatus::Valid);
    // The firmware versions change places: layout 2 now says 25 and the unit's 26 is newer,
    // although layout 1 would still have passed it.
    loader->set({layout(1, 3, "0x1A"), layout(2, 3, "0x19")});
    EXPECT_EQ(check.checkDeviceSync(loop.device).deviceStatus, DeviceStatus::OnlyBackup);
}

// Uses the real ConfigurationLoader on the test resources and the unit's default answers, so the
// sample layouts and the simulated unit have to be kept in step.
TEST_F(DeviceCompatibilityCheckTest, TheSampleLayoutsGradeTheSimulatedUnitValid) {
    DeviceCompatibilityCheck sample(std::make_shared<ConfigurationLoader>(QString::fromUtf8(PALMORA_TEST_RESOURCES)));
    const auto result = sample.checkDeviceSync(loop.device);
    EXPECT_EQ(result.deviceStatus, DeviceStatus::Valid);
    ASSERT_TRUE(result.version);
    EXPECT_EQ(result.version->integratedMicroController, IntegratedMicroController::UC_ID_R5F104GL);
}

// An empty list and a failing loader end alike but log different errors. Since the layout is
// fetched before the unit is contacted, neither case costs a request.
TEST_F(DeviceCompatibilityCheckTest, WithoutLayoutsNothingIsSentAndTheUnitIsInvalid) {
    struct Case {
        std::function<void(FixedConfigurationLoader&)> prepare;
        std::string logged;
    } cases[] = {
        {[](FixedConfigurationLoader& l) { l.set({}); },
         "Can not load the last configuration ConfigurationError.MissingConfigurationInBundle"},
        {[](FixedConfigurationLoader& l) { l.fail(ConfigurationError::invalidConfiguration()); },
         "Can not load the last configuration ConfigurationError.InvalidConfiguration"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        c.prepare(*loader);
        const auto result = check.checkDeviceSync(loop.device);
        EXPECT_EQ(result.deviceStatus, DeviceStatus::Invalid);
        EXPECT_FALSE(result.version);
        EXPECT_TRUE(log.contains(spdlog::level::err, c.logged));
    }
    // Checked after the loop, so it covers both cases at once.
    EXPECT_EQ(loop.unit->receivedRequests().size(), 0u);
}

// A unit that answers WhoAreYou with something unexpected yields NotSure, unlike one that fails to
// answer, which leaves iAm empty. SetUp opened the Device, so it is the check that closes it.
TEST_F(DeviceCompatibilityCheckTest, AnotherKindOfDeviceIsClosed) {
    loop.unit->setWhoAreYouAnswer({0x94});
    const auto result = check.checkDeviceSync(loop.device);
    EXPECT_EQ(result.deviceStatus, DeviceStatus::Invalid);
    EXPECT_FALSE(result.version);
    EXPECT_EQ(result.iAm, IAm::NotSure);
    EXPECT_FALSE(loop.device->isOpen());
    EXPECT_EQ(loop.unit->commandCount(0xFE), 0u);  // no Version asked
}

TEST_F(DeviceCompatibilityCheckTest, IdentificationFailuresAreLoggedAndInvalid) {
    // iAm tells the stages apart: it is empty if WhoAreYou failed and Q8M3 if only Version did.
    struct Case {
        const char* name;
        std::function<void(VirtualUnit&)> fault;
        uint8_t silentModId;  // the command left unanswered (its 5 s wait passes on the test's clock); 0: none
        std::optional<IAm> iAm;
        std::string logged;  // debug line
    } cases[] = {
        {"silent on WhoAreYou", [](VirtualUnit& u) { u.setNoResponse(0xFC); }, 0xFC, std::nullopt,
         "Device communication error when calling WhoAreYou on port ttyUSB1 "
         "error:DeviceApiError.TimeOut(WhoAreYou return no result)"},
        {"error on WhoAreYou", [](VirtualUnit& u) { u.setErrorAnswer(0xFC, 0); }, 0, std::nullopt,
         "Device communication error when calling WhoAreYou on port ttyUSB1 "
         "error:DeviceError.CommunicationError(Unknown)"},
        {"silent on Version", [](VirtualUnit& u) { u.setNoResponse(0xFE); }, 0xFE, IAm::Q8M3,
         "Device communication error when calling WhoAreYou on port ttyUSB1 "
         "error:DeviceApiError.TimeOut(Version return no result)"},
        {"short Version",
         [](VirtualUnit& u) {
             u.setVersionAnswer({1, 2, 3, 4, 5, 6, 7, 8, 9});
         },
         0, IAm::Q8M3,
         "Device communication error when calling WhoAreYou on port ttyUSB1 error:DeviceError.InvalidResponseData"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own clock and unit, because a fault stays set on the unit and the
        // clock is moved on.
        auto clock = FakeClock::create();
        UnitOnLoopback fresh("ttyUSB1", waitsOn(clock));
        c.fault(*fresh.unit);
        auto run = [&] { return check.checkDeviceSync(fresh.device); };  // opens the unit itself
        // A silent unit needs the clock pushed past the wait once its command has arrived; run
        // directly, the call would block on a clock nobody moves. The other faults are answered,
        // so they run straight through.
        const auto result = c.silentModId ? afterSilence(
                                                *clock, [&] { return fresh.unit->commandCount(c.silentModId) == 1; },
                                                Timing::kSyncWait, run)
                                          : run();
        EXPECT_EQ(result.deviceStatus, DeviceStatus::Invalid);
        EXPECT_FALSE(result.version);
        EXPECT_EQ(result.iAm, c.iAm);
        EXPECT_TRUE(log.contains(spdlog::level::debug, c.logged));
    }
}

// The command layer's own TimeOut (here from a negative time-out) is the "not responding" case.
TEST_F(DeviceCompatibilityCheckTest, ATimeOutOfTheCommandLayerIsNotResponding) {
    // With a negative limit the command fails before it is sent, which is why the unit has
    // received no request at the end.
    auto negative = std::make_shared<Timing>();
    negative->commandTimeout = -1;
    negative->syncWait = -1;  // the command's own time-out is the caller's wait
    UnitOnLoopback fresh("ttyUSB3", negative);
    ASSERT_TRUE(fresh.device->open().ok());
    const auto result = check.checkDeviceSync(fresh.device);
    EXPECT_EQ(result.deviceStatus, DeviceStatus::Invalid);
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Device not responding on WhoAreYou on port ttyUSB3"));
    EXPECT_EQ(fresh.unit->receivedRequests().size(), 0u);
}

TEST_F(DeviceCompatibilityCheckTest, APortThatCannotBeOpenedIsLogged) {
    UnitOnLoopback fresh("ttyUSB2");
    // The Device is left closed, so the check opens it itself and meets this failure. The port's
    // error reaches the log wrapped in a DeviceError.OpenError.
    fresh.port->failNextOpen(SerialPortError::make(SerialPortError::Case::Busy, "/dev/ttyUSB2"));
    const auto result = check.checkDeviceSync(fresh.device);
    EXPECT_EQ(result.deviceStatus, DeviceStatus::Invalid);
    EXPECT_TRUE(
        log.containsText("Cannot connect to port ttyUSB2 error: DeviceError.OpenError(Device ttyUSB2 can not be open"));
}

}  // namespace
