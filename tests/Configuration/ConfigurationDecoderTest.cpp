/*
 * Feeds JSON text to ConfigurationDecoder::decode and checks either the Configuration it yields or
 * the error it reports. Layouts that should decode go through decodeLayout, which records a test
 * failure and hands back an empty Configuration if they don't. Layouts that should fail call
 * decode directly, so that the type and kind of the error can be examined; they form one table of
 * BadLayout rows run by a single parameterized test. Small builders wrap a fragment in
 * surroundings that decode, so that a row's error comes from the fragment itself.
 */
#include <gtest/gtest.h>

#include "Configuration/ConfigurationDecoder.h"
#include "Configuration/JsonDecodingError.h"
#include "LayoutFixtures.h"

using namespace palmora;
using palmora::test::decodeLayout;

namespace {

// A description using every member of the schema, plus members the schema does not name.
const char* fullLayout = R"({
  "Comment": "ignored", "Header": {"StartAdr": "0x0000", "EndAdr": "0x03FF", "Version_Config_File": 7,
             "uC_Valid": 255, "Firmware_BuildVersion": "0x1A", "Extra": [1, 2]},
  "Daten": [
    {"Key": "Timer", "Anz": 8, "Size": 6, "Adr": "0x0120", "Unknown": {"x": null},
     "Elemente": [
       {"Key": "On", "Anz": 1, "Size": 2, "Default": "0000", "Adr": null, "Operation": null},
       {"Key": "Mode", "Anz": 1, "Size": 1, "Adr": "0x0130", "Default": "00",
        "Operation": [{"Key": "Days", "Shift": 0, "Filter": "0x7F", "Note": 1},
                      {"Key": "Active", "Shift": -7, "Filter": "0x01"}]}]},
    {"Key": "Name", "Anz": 1, "Size": null, "Adr": null, "Elemente": null}
  ]})";

}  // namespace

// The unnamed members sit at the top level, in the header, in an item and in an operation, with a
// string, an array, an object and a number as values. Skipping must therefore work at each of
// these levels and must not depend on the value's type.
TEST(ConfigurationDecoder, DecodesEveryMemberInOrderAndIgnoresUnknownOnes) {
    const Configuration c = decodeLayout(fullLayout);
    EXPECT_EQ(c.header.startAddress, "0x0000");
    EXPECT_EQ(c.header.endAddress, "0x03FF");
    EXPECT_EQ(c.header.version, 7);
    EXPECT_EQ(c.header.ucValid, 255);
    EXPECT_EQ(c.header.firmwareVersion, "0x1A");
    // An ASSERT, because decodeLayout returns an empty Configuration after a failed decode and
    // c.data[0] below would then read past the end.
    ASSERT_EQ(c.data.size(), 2u);

    const ConfigData& timer = c.data[0];
    EXPECT_EQ(timer.key, "Timer");
    EXPECT_EQ(timer.count, 8);
    // Comparing with a whole optional makes an absent value a plain mismatch, where dereferencing
    // it would be undefined.
    EXPECT_EQ(timer.size, std::optional<uint16_t>(6));
    EXPECT_EQ(timer.address, std::optional<std::string>("0x0120"));
    ASSERT_TRUE(timer.elements.has_value());
    ASSERT_EQ(timer.elements->size(), 2u);
    const ConfigDataElement& on = (*timer.elements)[0];
    EXPECT_EQ(on.key, "On");
    EXPECT_EQ(on.size, std::optional<uint16_t>(2));
    EXPECT_FALSE(on.address.has_value());
    EXPECT_EQ(on.defaultValue, "0000");
    // A null Operation list becomes an empty vector, whereas a null Elemente list stays an absent
    // optional, as the checks on the second item show.
    EXPECT_TRUE(on.operations.empty());
    const ConfigDataElement& mode = (*timer.elements)[1];
    EXPECT_EQ(mode.address, std::optional<std::string>("0x0130"));
    ASSERT_EQ(mode.operations.size(), 2u);
    EXPECT_EQ(mode.operations[0].key, "Days");
    EXPECT_EQ(mode.operations[0].bitMaskFilter, "0x7F");
    EXPECT_EQ(mode.operations[1].key, "Active");
    // Shifts are signed: the minus sign has to survive decoding.
    EXPECT_EQ(mode.operations[1].shift, -7);

    // Optional members given as null count as absent.
    const ConfigData& name = c.data[1];
    EXPECT_FALSE(name.size.has_value());
    EXPECT_FALSE(name.address.has_value());
    EXPECT_FALSE(name.elements.has_value());
}

// 9007199254740993 is 2^53 + 1, the first positive integer a double cannot hold. A decoder that
// passed numbers through double would deliver 9007199254740992 here.
TEST(ConfigurationDecoder, KeepsSixtyFourBitIntegersExactly) {
    const Configuration c = decodeLayout(
        palmora::test::layoutJson(9007199254740993LL, "0x19", R"([{"Key": "A", "Anz": -9223372036854775808}])"));
    EXPECT_EQ(c.header.version, 9007199254740993LL);
    // The lowest int64_t has no positive counterpart, so reading the digits first and negating
    // afterwards would overflow.
    EXPECT_EQ(c.data[0].count, std::numeric_limits<int64_t>::min());
}

// One layout that must be refused. The name becomes the suffix of the generated test's name, so it
// has to be unique within the table and made of letters and digits.
struct BadLayout {
    const char* name;
    std::string json;
    JsonDecodingError::Case expected;
};

class ConfigurationDecoderRejects : public ::testing::TestWithParam<BadLayout> {};

// Besides failing, the decoder must report a JsonDecodingError of the expected kind. The null
// check is an ASSERT because kind() is called through that pointer next.
TEST_P(ConfigurationDecoderRejects, TheWholeFile) {
    auto decoded = ConfigurationDecoder::decode(QByteArray::fromStdString(GetParam().json));
    ASSERT_FALSE(decoded.ok());
    const auto* error = decoded.errorAs<JsonDecodingError>();
    ASSERT_NE(error, nullptr) << describe(decoded.error());
    EXPECT_EQ(error->kind(), GetParam().expected) << describe(decoded.error());
}

namespace {
// Fixes the header to version 1 and build 0x19, so that a row varies just the Daten array.
std::string withItems(const std::string& items) { return palmora::test::layoutJson(1, "0x19", items); }
// Places the text inside the Elemente array of one valid item. The text may hold several elements
// separated by commas, which the test of the size bounds makes use of.
std::string withElement(const std::string& element) {
    std::string items = R"([{"Key": "I", "Anz": 1, "Adr": "0", "Elemente": [)";
    items += element;
    items += "]}]";
    return withItems(items);
}
// Appended piece by piece: GCC 12 sees a false overlap (-Wrestrict) in "..." + std::string&&.
std::string inBraces(const std::string& inner) {
    // layoutHeader returns a bare member without enclosing braces. Closing it here gives an object
    // that has a header but lacks Daten, which layoutJson cannot produce.
    std::string text = "{";
    text += inner;
    text += "}";
    return text;
}
using K = JsonDecodingError::Case;
}  // namespace

// The rows separate four kinds of failure. A required member that is missing, or spelled in
// another case, is KeyNotFound, while one present as null is ValueNotFound. A value of the wrong
// JSON type is TypeMismatch, and so is 1.5 for an integer. An integer the field cannot hold is
// ValueOutOfRange: 1e19 exceeds the int64_t maximum of about 9.22e18, and 65536 is one more than a
// uint16_t takes. Text that is not complete JSON is DataCorrupted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigurationDecoderRejects,
    ::testing::Values(
        BadLayout{"NotJson", "{\"Header\": ", K::DataCorrupted}, BadLayout{"TopLevelArray", "[]", K::TypeMismatch},
        BadLayout{"NoHeader", R"({"Daten": []})", K::KeyNotFound},
        BadLayout{"NoDaten", inBraces(palmora::test::layoutHeader(1, "0x19")), K::KeyNotFound},
        BadLayout{"NullDaten", inBraces(palmora::test::layoutHeader(1, "0x19") + R"(, "Daten": null)"),
                  K::ValueNotFound},
        BadLayout{"KeyInOtherCase", R"({"header": {}, "Daten": []})", K::KeyNotFound},
        BadLayout{"HeaderMissingEndAdr",
                  R"({"Header": {"StartAdr": "0", "Version_Config_File": 1, "uC_Valid": 3,
                      "Firmware_BuildVersion": "19"}, "Daten": []})",
                  K::KeyNotFound},
        BadLayout{"VersionAsText",
                  R"({"Header": {"StartAdr": "0", "EndAdr": "1", "Version_Config_File": "1", "uC_Valid": 3,
                      "Firmware_BuildVersion": "19"}, "Daten": []})",
                  K::TypeMismatch},
        BadLayout{"VersionWithFraction",
                  R"({"Header": {"StartAdr": "0", "EndAdr": "1", "Version_Config_File": 1.5, "uC_Valid": 3,
                      "Firmware_BuildVersion": "19"}, "Daten": []})",
                  K::TypeMismatch},
        BadLayout{"VersionTooLarge",
                  R"({"Header": {"StartAdr": "0", "EndAdr": "1", "Version_Config_File": 1e19, "uC_Valid": 3,
                      "Firmware_BuildVersion": "19"}, "Daten": []})",
                  K::ValueOutOfRange},
        BadLayout{"FirmwareAsNumber",
                  R"({"Header": {"StartAdr": "0", "EndAdr": "1", "Version_Config_File": 1, "uC_Valid": 3,
                      "Firmware_BuildVersion": 25}, "Daten": []})",
                  K::TypeMismatch},
        BadLayout{"ItemNotObject", withItems("[1]"), K::TypeMismatch},
        BadLayout{"ItemWithoutAnz", withItems(R"([{"Key": "I"}])"), K::KeyNotFound},
        BadLayout{"ItemSizeAbove65535", withItems(R"([{"Key": "I", "Anz": 1, "Size": 65536}])"), K::ValueOutOfRange},
        BadLayout{"ItemAdrAsNumber", withItems(R"([{"Key": "I", "Anz": 1, "Adr": 16}])"), K::TypeMismatch},
        BadLayout{"ElementsNotArray", withItems(R"([{"Key": "I", "Anz": 1, "Elemente": {}}])"), K::TypeMismatch},
        BadLayout{"ElementWithoutDefault", withElement(R"({"Key": "E", "Anz": 1, "Size": 1})"), K::KeyNotFound},
        BadLayout{"ElementWithOperationsWithoutDefault", withElement(R"({"Key": "E", "Anz": 1, "Size": 1,
                                  "Operation": [{"Key": "O", "Shift": 0, "Filter": "1"}]})"),
                  K::KeyNotFound},
        BadLayout{"ElementNullDefault", withElement(R"({"Key": "E", "Anz": 1, "Default": null})"), K::ValueNotFound},
        BadLayout{"ElementSizeNegative", withElement(R"({"Key": "E", "Anz": 1, "Size": -1, "Default": ""})"),
                  K::ValueOutOfRange},
        BadLayout{"ElementSizeAbove65535", withElement(R"({"Key": "E", "Anz": 1, "Size": 70000, "Default": ""})"),
                  K::ValueOutOfRange},
        BadLayout{"ElementSizeAsText", withElement(R"({"Key": "E", "Anz": 1, "Size": "2", "Default": ""})"),
                  K::TypeMismatch},
        BadLayout{"OperationWithoutFilter",
                  withElement(R"({"Key": "E", "Anz": 1, "Default": "", "Operation": [{"Key": "O", "Shift": 0}]})"),
                  K::KeyNotFound},
        BadLayout{
            "OperationShiftAsBool",
            withElement(
                R"({"Key": "E", "Anz": 1, "Default": "", "Operation": [{"Key": "O", "Shift": true, "Filter": "1"}]})"),
            K::TypeMismatch}),
    [](const auto& info) { return std::string(info.param.name); });

// The accepted side of the limits whose refused neighbours, 65536 and -1, are rows in the table
// above. A size of 0 must also stay a present value, since an optional holding 0 differs from an
// empty one.
TEST(ConfigurationDecoder, SizeBoundsAreInclusive) {
    const Configuration c = decodeLayout(withElement(R"({"Key": "E", "Anz": 1, "Size": 65535, "Default": ""},
                                                       {"Key": "F", "Anz": 1, "Size": 0, "Default": ""})"));
    EXPECT_EQ((*c.data[0].elements)[0].size, std::optional<uint16_t>(65535));
    EXPECT_EQ((*c.data[0].elements)[1].size, std::optional<uint16_t>(0));
}

// The text gives the error's kind and then the path from the root to the member, with array
// indexes counted from zero. The missing member itself ends the path, so
// Daten[0].Elemente[0].Default points into the first element of the first item.
TEST(ConfigurationDecoder, ErrorTextNamesTheMember) {
    auto decoded =
        ConfigurationDecoder::decode(QByteArray::fromStdString(withElement(R"({"Key": "E", "Anz": 1, "Size": 1})")));
    ASSERT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.error()->describe(), "JsonDecodingError.KeyNotFound(Daten[0].Elemente[0].Default)");
}
