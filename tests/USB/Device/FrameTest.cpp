/*
 * Checks the pure building blocks of the protocol without port or threads: the checksum, the
 * request frame made from a command, the sequence of packet ids, and the texts of errors and hex
 * numbers. Expected frames are written out byte by byte, so a change of layout or byte order fails
 * here first.
 */
#include <gtest/gtest.h>

#include <string>

#include "USB/Device/CRC16.h"
#include "USB/Device/DeviceCommand.h"
#include "USB/Device/DeviceError.h"

using namespace palmora;

TEST(CRC16, KnownValues) {
    EXPECT_EQ(CRC16::checksum(Bytes{}), 0xFFFF);
    const std::string text = "123456789";
    const Bytes ascii(text.begin(), text.end());
    EXPECT_EQ(CRC16::checksum(ascii), 0x6F91);
    // The two bytes are low byte first: 0x6F91 becomes 0x91, 0x6F.
    EXPECT_EQ(CRC16::checksumBytes(ascii), (std::array<uint8_t, 2>{0x91, 0x6F}));
}

// The data grows by one byte per round, so the table version is compared with the bitwise one at
// each length from 1 to 1024.
TEST(CRC16, TableAgreesWithBitwiseRule) {
    Bytes data;
    for (int i = 0; i < 1024; ++i) {
        data.push_back(static_cast<uint8_t>((i * 37 + 11) ^ (i >> 3)));
        ASSERT_EQ(CRC16::checksum(data), CRC16::checksumBitwise(data.data(), data.size())) << i;
    }
}

TEST(Frame, BuildsRequestFrames) {
    // In the second frame the length 0x06 counts module id, packet id, two sub id bytes and two
    // data bytes.
    struct Case {
        DeviceCommand command;
        uint8_t packetId;
        Bytes expected;
    } cases[] = {
        {DeviceCommand(0xFC, std::nullopt, std::nullopt, "WhoAreYou"), 1, {0x02, 0x02, 0xFC, 0x01, 0xCE, 0x4B}},
        {DeviceCommand(0x05, uint16_t{0x1234}, Bytes{0x00, 0x10}, "read"),
         1,
         {0x02, 0x06, 0x05, 0x01, 0x34, 0x12, 0x00, 0x10, 0x5F, 0x2E}},
    };
    for (const auto& c : cases) {
        auto frame = c.command.buildFrame(c.packetId);
        ASSERT_TRUE(frame.ok());
        EXPECT_EQ(frame.value(), c.expected) << c.command.title;
    }
}

TEST(Frame, SixteenBitSubIdIsLowByteFirst) {
    DeviceCommand command(0x05, uint16_t{0x1234}, std::nullopt, "t");
    EXPECT_EQ(command.subId, (Bytes{0x34, 0x12}));
}

TEST(Frame, RefusesPayloadThatDoesNotFitTheLengthByte) {
    // The largest payload: 3 + 250 bytes plus module id and packet id give 255. Start byte, length
    // byte and two checksum bytes bring the frame to 259.
    DeviceCommand fits(0x04, Bytes(3, 0), Bytes(250, 0xAA), "fits");
    auto ok = fits.buildFrame(7);
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.value()[1], 255);
    EXPECT_EQ(ok.value().size(), 259u);

    DeviceCommand tooLong(0x04, Bytes(3, 0), Bytes(251, 0xAA), "too long");
    auto refused = tooLong.buildFrame(7);
    ASSERT_FALSE(refused.ok());
    ASSERT_NE(refused.errorAs<DeviceError>(), nullptr);
    EXPECT_EQ(refused.error()->describe(), "DeviceError.CommandTooLong(254)");
}

TEST(Frame, PacketIdsSkipZero) {
    uint8_t id = 1;
    // 254 steps lead from 1 to 255; the next one wraps to 1.
    for (int i = 0; i < 254; ++i) id = Frame::nextPacketId(id);
    EXPECT_EQ(id, 255);
    EXPECT_EQ(Frame::nextPacketId(id), 1);
}

TEST(DeviceErrors, CommunicationCodesAndDescriptions) {
    EXPECT_EQ(deviceCommunicationErrorFromByte(7), DeviceCommunicationError::WriteCrcInvalid);
    EXPECT_EQ(deviceCommunicationErrorFromByte(12), DeviceCommunicationError::MaxErr);
    // Code 0 has a value of its own, Unknown, whereas 13 and above give no value.
    EXPECT_EQ(deviceCommunicationErrorFromByte(0), DeviceCommunicationError::Unknown);
    EXPECT_FALSE(deviceCommunicationErrorFromByte(13).has_value());
    EXPECT_FALSE(deviceCommunicationErrorFromByte(255).has_value());

    EXPECT_EQ(DeviceError::communicationError(DeviceCommunicationError::WriteCrcInvalid)->describe(),
              "DeviceError.CommunicationError(WriteCrcInvalid)");
    EXPECT_EQ(DeviceError::invalidModId(0x10)->describe(), "DeviceError.InvalidModId(10)");
    EXPECT_EQ(DeviceError::openError(DeviceError::OpenReason::NoSuchPort, "Device not found")->describe(),
              "DeviceError.OpenError(Device not found)");
    EXPECT_EQ(DeviceApiError::make(DeviceApiError::Case::TimeOut, "Backup runs in timeout")->describe(),
              "DeviceApiError.TimeOut(Backup runs in timeout)");
}

TEST(Hex, AtLeastTwoUpperCaseDigits) {
    // Small values are padded to two digits; longer ones are neither cut nor padded.
    const std::pair<uint64_t, std::string> cases[] = {{0, "00"},      {0xF, "0F"},        {0xAB, "AB"},
                                                      {0x1F0, "1F0"}, {0x10000, "10000"}, {~0ULL, "FFFFFFFFFFFFFFFF"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(palmora::hex2(value), text) << value;
}
