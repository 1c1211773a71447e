// The services through the real serial code: QSerialPort on a pseudo-terminal served by the
// simulated unit.
#include <gtest/gtest.h>

#include "Configuration/ConfigurationLoader.h"
#include "PtyUnitServer.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Backup/BackupApi.h"
#include "USB/Device/Api/Hardware/DeviceCompatibilityCheck.h"
#include "USB/Device/Api/Hardware/DeviceSoftwareSwitchApi.h"
#include "USB/Device/Device.h"
#include "USB/DeviceConnectionManager.h"

using namespace palmora;
using namespace palmora::test;

namespace {

class PtyServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on with an
        // empty path.
        auto started = server.start();
        ASSERT_TRUE(started.ok()) << describe(started.error());
        path = started.value();
    }

    // Members are destroyed in reverse order, so the capture is in place before the server exists
    // and outlasts it.
    LogCapture log{spdlog::level::err};
    PtyUnitServer server;
    std::string path;
    DeviceCompatibilityCheck check{std::make_shared<ConfigurationLoader>(QString::fromUtf8(PALMORA_TEST_RESOURCES))};
};

TEST_F(PtyServicesTest, IdentifiesTheUnitOnANamedPort) {
    const SerialPortDescription port{path, "pty", std::nullopt, std::nullopt};
    // The caller supplies the baud rate; only that and the path reach the Device.
    auto factory = [](const SerialPortDescription& p, int32_t baud) -> DeviceInterfacePtr {
        return Device::create(p.path, baud);
    };
    auto checked = DeviceConnectionManager::checkPortSync(port, factory, check);
    ASSERT_TRUE(checked.ok()) << describe(checked.error());
    const auto& result = checked.value().result;
    EXPECT_EQ(result.deviceStatus, DeviceStatus::Valid);
    EXPECT_EQ(result.iAm, IAm::Q8M3);
    ASSERT_TRUE(result.version);
    EXPECT_EQ(result.version->firmwareBuild, 0x1A);
    EXPECT_EQ(result.version->bootLoaderBuild, 0x10);
    // The check hands back the device still open, so closing it is left to the test.
    EXPECT_TRUE(checked.value().device->isOpen());
    EXPECT_TRUE(checked.value().device->close().ok());
}

TEST_F(PtyServicesTest, BacksUpAShortRangeInTheBootLoader) {
    auto device = Device::create(path, 1000000);
    ASSERT_TRUE(device->open().ok());
    DeviceSoftwareSwitchApi switches(device);
    CancellationTokenSource source;
    auto bootLoader = switches.startBootLoaderSync(source.token, nullptr);
    ASSERT_TRUE(bootLoader.ok()) << describe(bootLoader.error());

    // The end address is inclusive: 0x0000 to 0x004F is 0x50, or 80, bytes, the same stretch that
    // readMemory(0, 0x50) takes from the unit below.
    auto file = BackupApi(device).backupSync(0x0000, 0x004F, source.token, nullptr);
    ASSERT_TRUE(file.ok()) << describe(file.error());
    const Bytes memory = server.unit()->readMemory(0, 0x50);
    const auto& bytes = file.value()->hexDataRecords();
    // The loop walks only the addresses the backup holds, so a byte left out would be noticed by
    // this size check alone.
    ASSERT_EQ(bytes.size(), memory.size());
    for (const auto& [address, value] : bytes) EXPECT_EQ(value, memory[address]) << address;

    auto application = switches.startApplicationSync(source.token, nullptr);
    ASSERT_TRUE(application.ok()) << describe(application.error());
    // Asks the simulated unit itself, since a good result from the switch tells only what the tool
    // believes.
    EXPECT_EQ(server.unit()->mode(), VirtualUnit::Mode::Application);
    EXPECT_TRUE(device->close().ok());
}

}  // namespace
