/*
 * Checks how Intel HEX text becomes a HexFile: which lines yield data records, how type 04 records
 * supply the upper address byte, and which damage is refused with which case and line. Images are
 * put together with hexLines from literal lines or from hexRecord and go to
 * HexFileInterpreter::interpret, whose second argument turns cleaning on. Tests of good images
 * mostly go through interpretOk, while tests of refusals call interpret themselves to look at the
 * error. The shared state is constant strings, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include "USB/Device/Api/Update/Firmware/HexFileInterpreter.h"
#include "USB/Device/Api/Update/Firmware/HexText.h"

using namespace palmora;
using test::hexLines;
using test::hexRecord;
using Case = HexFileInterpreterError::Case;

namespace {
const std::string kWorkedExample =
    hexLines({":020000040003F7", ":04100000AABBCCDDDE", ":04100400FFFFFFFFEC", ":00000001FF"});
const std::string kExtended03 = ":020000040003F7";
const std::string kEnd = ":00000001FF";

// Uses EXPECT because ASSERT cannot return from a function that has a value. A refused image
// therefore marks the test as failed and continues with an empty HexFile.
HexFile interpretOk(const std::string& text, bool clean = false) {
    auto result = HexFileInterpreter().interpret(text, clean);
    EXPECT_TRUE(result.ok()) << describe(result.error());
    return result.ok() ? result.value() : HexFile();
}
}  // namespace

TEST(HexFileInterpreter, WorkedExampleWithAndWithoutCleaning) {
    const HexDataRecord first{0x03, 0x1000, {0xAA, 0xBB, 0xCC, 0xDD}};
    const HexDataRecord erased{0x03, 0x1004, {0xFF, 0xFF, 0xFF, 0xFF}};
    EXPECT_EQ(interpretOk(kWorkedExample, false).records(), (std::vector<HexDataRecord>{first, erased}));
    EXPECT_EQ(interpretOk(kWorkedExample, true).records(), (std::vector<HexDataRecord>{first}));
    // The extended value goes above the 16-bit address: 0x03 << 16 plus 0x1000 gives 0x031000.
    EXPECT_EQ(first.fullAddress(), 0x031000u);
}

TEST(HexFileInterpreter, EveryLineEndIsALineEnd) {
    for (const char* end : {"\n", "\r", "\r\n"}) {
        const std::string text = hexLines({kExtended03, ":04100000AABBCCDDDE", kEnd}, end);
        // One record is expected because the address record and the end record steer the reading
        // but are not stored. Were "\r\n" taken as two line ends, an empty line would appear and
        // the image would be refused.
        EXPECT_EQ(interpretOk(text).records().size(), 1u) << "line end " << int(end[0]);
    }
    // A final record without a line end, and lower-case digits.
    EXPECT_EQ(interpretOk(":020000040003f7\n:04100000aabbccddde\n:00000001ff").records().size(), 1u);
}

// The second type 04 record replaces the first for the data after it, so the two data records end
// up under 0x03 and 0x07. The records of types 02, 03, 05 and 06 must neither fail nor add an
// entry of their own.
TEST(HexFileInterpreter, AddressRecordsAndIgnoredTypes) {
    const std::string text = hexLines({
        hexRecord(0x04, 0, {0x00, 0x03}),
        hexRecord(0x00, 0xFFF0, {0x01}),
        hexRecord(0x02, 0, {0x00, 0x00}),              // a zero segment moves nothing
        hexRecord(0x03, 0, {0x00, 0x00, 0x12, 0x34}),  // start segment address
        hexRecord(0x05, 0, {0x00, 0x03, 0x10, 0x00}),  // start linear address
        hexRecord(0x06, 0, {0x42}),                    // unknown type
        hexRecord(0x04, 0, {0x00, 0x07}),              // bits 31..24 zero, as objcopy writes them
        hexRecord(0x00, 0x0000, {0x02, 0x03}),
        kEnd,
    });
    EXPECT_EQ(interpretOk(text).records(),
              (std::vector<HexDataRecord>{{0x03, 0xFFF0, {0x01}}, {0x07, 0x0000, {0x02, 0x03}}}));
}

TEST(HexFileInterpreter, AddressesBeyondTheUnitsAreRefusedWithTheirLine) {
    // The unit has 24 address bits and no segments: such records would send data elsewhere.
    const struct {
        std::string record;
        Case expected;
    } cases[] = {
        {hexRecord(0x02, 0, {0x10, 0x00}), Case::UnsupportedAddress},
        {hexRecord(0x02, 0, {0x00, 0x01}), Case::UnsupportedAddress},
        {hexRecord(0x04, 0, {0x01, 0x03}), Case::UnsupportedAddress},
        {hexRecord(0x04, 0, {0x80, 0x00}), Case::UnsupportedAddress},
        {hexRecord(0x02, 0, {0x00}), Case::InvalidDataLength},
    };
    for (const auto& c : cases) {
        const auto result = HexFileInterpreter().interpret(
            hexLines({kExtended03, ":04100000AABBCCDDDE", c.record, ":04100000AABBCCDDDE", kEnd}), false);
        ASSERT_FALSE(result.ok()) << c.record;
        const auto* error = result.error()->as<HexFileInterpreterError>();
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->kind(), c.expected) << c.record;
        EXPECT_EQ(error->line(), 3) << c.record;
    }
}

TEST(HexFileInterpreter, CleaningDropsEmptyAndErasedRecordsOnly) {
    // The record FF FE holds one byte that is not FF and must survive with both bytes: cleaning
    // drops whole records and does not trim them.
    const std::string text = hexLines({kExtended03, hexRecord(0, 0x10, {}), hexRecord(0, 0x20, {0xFF, 0xFF}),
                                       hexRecord(0, 0x30, {0xFF, 0xFE}), kEnd});
    EXPECT_EQ(interpretOk(text, false).records(),
              (std::vector<HexDataRecord>{{3, 0x10, {}}, {3, 0x20, {0xFF, 0xFF}}, {3, 0x30, {0xFF, 0xFE}}}));
    EXPECT_EQ(interpretOk(text, true).records(), (std::vector<HexDataRecord>{{3, 0x30, {0xFF, 0xFE}}}));
}

// An end record alone is a valid image without records, unlike empty text, which is refused as
// EmptyContent.
TEST(HexFileInterpreter, EndRecordAloneGivesNoRecordsAndStopsReading) {
    EXPECT_TRUE(interpretOk(kEnd).records().empty());
    // Whatever follows the end record is not read, however broken.
    const std::string text = hexLines({kExtended03, ":04100000AABBCCDDDE", kEnd, "", "garbage", ":04100000AABB"});
    EXPECT_EQ(interpretOk(text).records().size(), 1u);
}

TEST(HexFileInterpreter, IteratorHandsOutRecordsInOrderAndRestarts) {
    HexFile file = interpretOk(kWorkedExample);
    // The second round shows that makeIterator rewinds. It returns the file itself, so a file has
    // a single read position, and two loops over the same object would disturb each other.
    for (int round = 0; round < 2; ++round) {
        HexFile& it = file.makeIterator();
        EXPECT_EQ(&it, &file);
        EXPECT_EQ(it.next()->address, 0x1000);
        EXPECT_EQ(it.next()->address, 0x1004);
        EXPECT_FALSE(it.next());
        // Asking again after the end must stay empty and not wrap round to the first record.
        EXPECT_FALSE(it.next());
    }
}

TEST(HexFileInterpreter, RefusesDamagedAndMalformedImagesNamingTheLine) {
    struct Bad {
        const char* what;
        std::string text;
        Case expected;
        // Counted from 1; 0 stands for faults of the text as a whole, such as a missing end
        // record, which belong to no line.
        int line;
    };
    const std::string data = ":04100000AABBCCDDDE";
    // A row should break one rule, or the order of the checks decides the case. The two byte count
    // rows carry checksums that fit their altered counts, 05 with DD and 03 with DF, so that the
    // mismatch is the sole fault. Ten characters is one short of the smallest record,
    // ":00000001FF". A trailing blank is not trimmed: it leaves five characters between type and
    // checksum, hence OddDataLength.
    const Bad cases[] = {
        {"nothing", "", Case::EmptyContent, 0},
        {"only line ends", "\r\n\n\r", Case::EmptyContent, 0},
        {"no end record", hexLines({kExtended03, data}), Case::MissingEndRecord, 0},
        {"empty line", hexLines({kExtended03, "", data, kEnd}), Case::LineTooShort, 2},
        {"ten characters", hexLines({":000000010", kEnd}), Case::LineTooShort, 1},
        {"no start code", hexLines({"X020000040003F7", kEnd}), Case::MissingStartCode, 1},
        {"odd data field", hexLines({kExtended03, ":04100000AABBCCDDDDE", kEnd}), Case::OddDataLength, 2},
        {"bad byte count digit", hexLines({kExtended03, ":0G100000AABBCCDDDE", kEnd}), Case::InvalidHexDigit, 2},
        {"bad load offset", hexLines({kExtended03, ":04100G00AABBCCDDDE", kEnd}), Case::InvalidLoadOffset, 2},
        {"bad record type", hexLines({kExtended03, ":041000G0AABBCCDDDE", kEnd}), Case::InvalidHexDigit, 2},
        {"bad data pair", hexLines({kExtended03, ":04100000AABBCGDDDE", kEnd}), Case::InvalidHexDigit, 2},
        {"non-ASCII data",
         hexLines({kExtended03,
                   ":04100000AABB\xC3\x9C"
                   "DDDE",
                   kEnd}),
         Case::InvalidHexDigit, 2},
        {"trailing blank", hexLines({kExtended03 + " ", kEnd}), Case::OddDataLength, 1},
        {"bad checksum digit", hexLines({kExtended03, ":04100000AABBCCDDDZ", kEnd}), Case::InvalidHexDigit, 2},
        {"count above data", hexLines({kExtended03, ":05100000AABBCCDDDD", kEnd}), Case::ByteCountMismatch, 2},
        {"count below data", hexLines({kExtended03, ":03100000AABBCCDDDF", kEnd}), Case::ByteCountMismatch, 2},
        {"wrong checksum", hexLines({kExtended03, ":04100000AABBCCDDDD", kEnd}), Case::ChecksumMismatch, 2},
        {"flipped data bit", hexLines({kExtended03, ":04100000AABBCCDCDE", kEnd}), Case::ChecksumMismatch, 2},
        {"damaged end record", hexLines({kExtended03, data, ":00000001FE"}), Case::ChecksumMismatch, 3},
        {"end record with data", hexLines({kExtended03, hexRecord(1, 0, {0x00})}), Case::InvalidDataLength, 2},
        {"short type 04", hexLines({hexRecord(4, 0, {0x03}), data, kEnd}), Case::InvalidDataLength, 1},
        {"empty type 04", hexLines({hexRecord(4, 0, {}), data, kEnd}), Case::InvalidDataLength, 1},
        {"long type 04", hexLines({hexRecord(4, 0, {0, 3, 0}), data, kEnd}), Case::InvalidDataLength, 1},
        {"data before type 04", hexLines({data, kExtended03, kEnd}), Case::MissingExtendedLinearAddress, 1},
        {"erased data before type 04", hexLines({":04100400FFFFFFFFEC", kEnd}), Case::MissingExtendedLinearAddress, 1},
        // One write frame carries at most 250 data bytes: such a record could never be written.
        {"251 data bytes", hexLines({kExtended03, hexRecord(0, 0, Bytes(251, 0x12)), kEnd}), Case::RecordTooLong, 2},
    };
    for (const Bad& c : cases) {
        // Cleaning must not hide a fault. Erased data before the type 04 record is refused with
        // cleaning on too, although cleaning would have dropped that record.
        for (bool clean : {false, true}) {
            auto result = HexFileInterpreter().interpret(c.text, clean);
            ASSERT_FALSE(result.ok()) << c.what;
            const auto* error = result.errorAs<HexFileInterpreterError>();
            ASSERT_NE(error, nullptr) << c.what;
            // The expected error is built from case and line alone; the detail text is covered by
            // the test of the messages.
            EXPECT_EQ(*error, HexFileInterpreterError(c.expected, c.line)) << c.what << ": " << error->describe();
        }
    }
}

// The upper limit itself: 250 bytes pass here and stay one record, while the table above has 251
// refused.
TEST(HexFileInterpreter, ARecordOf250DataBytesFitsOneWrite) {
    const auto image = interpretOk(hexLines({kExtended03, hexRecord(0, 0, Bytes(250, 0x12)), kEnd}));
    ASSERT_EQ(image.records().size(), 1u);
    EXPECT_EQ(image.records()[0].data.size(), 250u);
}

TEST(HexFileInterpreter, MessagesSayTheLineAndWhatIsWrong) {
    auto describeOf = [](const std::string& text) {
        return describe(HexFileInterpreter().interpret(text, false).error());
    };
    // The message gives the checksum found and the one worked out: the bytes sum to 0x322, so DE
    // is needed where the line has DD.
    EXPECT_EQ(describeOf(hexLines({kExtended03, ":04100000AABBCCDDDD", kEnd})),
              "HexFileInterpreterError.ChecksumMismatch(line 2: checksum DD, the record needs DE)");
    // The column counts from 1 at the colon: nine characters for start code, count, offset and
    // type, then AABBC, puts the G at 15.
    EXPECT_EQ(describeOf(hexLines({kExtended03, ":04100000AABBCGDDDE", kEnd})),
              "HexFileInterpreterError.InvalidHexDigit(line 2: 'G' at column 15 of the data is not a hexadecimal "
              "digit)");
    // The byte count is shown as it stands in the record, in two hexadecimal digits, and the size
    // found in decimal.
    EXPECT_EQ(describeOf(hexLines({kExtended03, ":05100000AABBCCDDDD", kEnd})),
              "HexFileInterpreterError.ByteCountMismatch(line 2: byte count 05, the data field holds 4 bytes)");
    // Errors without a line are described by their case name alone, without parentheses.
    EXPECT_EQ(describeOf(""), "HexFileInterpreterError.EmptyContent");
    EXPECT_EQ(describeOf(kExtended03), "HexFileInterpreterError.MissingEndRecord");
}
