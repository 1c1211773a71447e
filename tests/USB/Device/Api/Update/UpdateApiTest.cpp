/*
 * Checks that UpdateApi writes a HexFile to a unit in its boot loader, one command per record and
 * in file order. Commands pass through a RecordingDevice, which keeps them for inspection, to a
 * simulated unit whose flash is compared with the records afterwards. Progress is a fraction of
 * the records written, and the first failure ends the run. The unit has to be in boot loader mode
 * and the device open before updateSync is called.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Update/Firmware/HexFileInterpreter.h"
#include "USB/Device/Api/Update/UpdateApi.h"
#include "USB/Device/DeviceError.h"
#include "USB/ServiceTestSupport.h"

using namespace palmora;
using namespace palmora::test;

namespace {

HexDataRecord record(uint8_t extended, uint16_t address, Bytes data) { return {extended, address, std::move(data)}; }

// Counts upwards from the given byte: sixteen(0x20) gives 0x20 to 0x2F. Different starting values
// let a record written to the wrong address show up.
Bytes sixteen(uint8_t first) {
    Bytes out;
    for (int i = 0; i < 16; ++i) out.push_back(static_cast<uint8_t>(first + i));
    return out;
}

class UpdateApiTest : public ::testing::Test {
protected:
    // The mode is set before the device opens. A failed ASSERT here keeps the test body from
    // running against a closed device.
    void SetUp() override {
        loop.unit->setMode(VirtualUnit::Mode::BootLoader);
        ASSERT_TRUE(loop.device->open().ok());
    }

    // The order of these members matters: device wraps loop.device and api takes device, and
    // members are initialised in the order of their declaration.
    LogCapture log{spdlog::level::warn};
    UnitOnLoopback loop;
    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>(loop.device);
    UpdateApi api{device};
};

// The 16-bit address travels as the sub id with its low byte first, 0x2340 as 40 23, and the
// extended byte leads the data. For extended 0x01 and data 0A 0B the command thus carries 01 0A
// 0B.
TEST_F(UpdateApiTest, SendsEachRecordAsItIs) {
    struct Case {
        HexDataRecord record;
        Bytes subId;
        Bytes data;
        std::string title;
    } cases[] = {
        {record(0x01, 0x2340, {0x0A, 0x0B}), {0x40, 0x23}, {0x01, 0x0A, 0x0B}, "Update address 00-02 length: 2"},
        {record(0x00, 0x0100, sixteen(0x20)),
         {0x00, 0x01},
         concat({{0x00}, sixteen(0x20)}),
         "Update address 00-10 length: 16"},
        {record(0x00, 0x0203, {0x55, 0x66, 0x77}),
         {0x03, 0x02},
         {0x00, 0x55, 0x66, 0x77},
         "Update address 00-03 length: 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        HexFile image({c.record});
        // A new recorder for each case keeps the count at one command. The unit behind it is
        // shared, so the flash collects the records of earlier cases; their addresses differ.
        auto recorder = std::make_shared<RecordingDevice>(loop.device);
        auto written = UpdateApi(recorder).updateSync(image, nullptr, nullptr);
        ASSERT_TRUE(written.ok()) << describe(written.error());
        ASSERT_EQ(recorder->commands().size(), 1u);
        const auto command = recorder->commands()[0];
        EXPECT_EQ(command.modId, 0x04);
        EXPECT_EQ(command.subId, c.subId);
        EXPECT_EQ(command.data, c.data);
        EXPECT_EQ(command.title, c.title);
        // The flash is keyed by the full address, 0x012340 for the first case, and must hold the
        // data without the leading extended byte.
        EXPECT_EQ(loop.unit->flashRecords().at(c.record.fullAddress()), c.record.data);
    }
}

TEST_F(UpdateApiTest, WritesTheWholeImageFromItsFirstRecordWithProgress) {
    HexFile image({record(0, 0x0000, sixteen(0x00)), record(0, 0x0010, sixteen(0x10)), record(0, 0x0020, {1, 2, 3}),
                   record(1, 0x0000, sixteen(0x80))});
    // Moves the read position past the first record. If updateSync did not rewind, that record
    // would be missing and the flash would hold three entries instead of four.
    image.makeIterator();
    (void)image.next();  // a read position left behind by someone else
    ProgressLog progress;
    ASSERT_TRUE(api.updateSync(image, CancellationTokenSource().token, progress.callback()).ok());
    // One value after each of the four records, however long it is: the three-byte record counts
    // as much as the others. Quarters are exact in a double, so plain equality works.
    EXPECT_EQ(progress.values, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
    EXPECT_TRUE(progress.allOnThisThread());
    const auto flash = loop.unit->flashRecords();
    ASSERT_EQ(flash.size(), 4u);
    for (const auto& r : image.records()) EXPECT_EQ(flash.at(r.fullAddress()), r.data);
}

// Success without a single progress value: a caller must not wait for 1.0 to learn that an empty
// image is finished.
TEST_F(UpdateApiTest, AnImageWithoutRecordsSendsNothing) {
    HexFile empty;
    ProgressLog progress;
    EXPECT_TRUE(api.updateSync(empty, nullptr, progress.callback()).ok());
    EXPECT_TRUE(device->commands().empty());
    EXPECT_TRUE(progress.values.empty());
}

TEST_F(UpdateApiTest, TheFirstFailedRecordStopsTheUpdate) {
    struct Case {
        const char* name;
        // On the second record. Kept apart from the fault itself: GCC 12 at -O3 misreads a table
        // of faults (whose byte vectors it takes for uninitialised) and warns.
        VirtualUnit::Fault::Kind fault;
        uint8_t code;
        bool silent;  // the second record is left unanswered: its 5 s wait passes on the test's clock
        std::string expected;
    } cases[] = {
        {"erase error", VirtualUnit::Fault::Kind::ErrorAnswer, 1, false, "DeviceError.CommunicationError(Erase)"},
        {"no answer", VirtualUnit::Fault::Kind::NoResponse, 0, true, "DeviceError.TimeOut"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clock = FakeClock::create();
        UnitOnLoopback fresh("loopback", waitsOn(clock));
        fresh.unit->setMode(VirtualUnit::Mode::BootLoader);
        ASSERT_TRUE(fresh.device->open().ok());
        // The fault skips one command of module 0x04, so the first record is written and the
        // second one fails.
        fresh.unit->addFault({c.fault, 0x04, 1, 1, c.code});
        auto recorder = std::make_shared<RecordingDevice>(fresh.device);
        HexFile image(
            {record(0, 0x0000, sixteen(0)), record(0, 0x0010, sixteen(0x10)), record(0, 0x0020, sixteen(0x20))});
        ProgressLog progress;
        auto run = [&] { return UpdateApi(recorder).updateSync(image, nullptr, progress.callback()); };
        // In the silent case run blocks until its wait is over. The condition, two commands
        // counted by the unit, tells when the second record has arrived and the wait can be let
        // pass on the fake clock.
        auto written = c.silent
                           ? afterSilence(
                                 *clock, [&] { return fresh.unit->commandCount(0x04) == 2; }, Timing::kSyncWait, run)
                           : run();
        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.error()->describe(), c.expected);
        // The failed record is not sent again and the third is not sent at all. Progress stays at
        // 1/3, since a record counts only once it is written.
        EXPECT_EQ(recorder->commands().size(), 2u);
        EXPECT_EQ(progress.values, std::vector<double>{1.0 / 3});
    }
}

// The shipped sample image goes in record by record and the flash holds it afterwards.
TEST_F(UpdateApiTest, TheSampleFirmwareImage) {
    QFile file(QString::fromUtf8(PALMORA_TEST_RESOURCES) + "/palmora_firmware.hex");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The view points into text, which must outlive this call. Cleaning is off, so erased records
    // are sent as well and the command count below equals the number of records in the file.
    auto loaded = HexFileInterpreter().interpret(std::string_view(text.constData(), text.size()), false);
    ASSERT_TRUE(loaded.ok()) << describe(loaded.error());
    HexFile image = loaded.value();
    ASSERT_FALSE(image.records().empty());
    ASSERT_TRUE(api.updateSync(image, nullptr, nullptr).ok());
    EXPECT_EQ(device->commands().size(), image.records().size());
    for (const auto& r : image.records())
        EXPECT_EQ(loop.unit->readFlash(r.fullAddress(), r.data.size()), r.data) << r.fullAddress();
}

}  // namespace
