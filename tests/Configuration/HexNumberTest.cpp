/*
 * Checks the two readers of hex text: hexNumber, which refuses the whole text if any part is
 * wrong, and hexBytes, which keeps the pairs it can read. Both accept one optional 0x or 0X
 * prefix.
 */
#include <gtest/gtest.h>

#include "Configuration/HexNumber.h"

using namespace palmora;

// The expected results of one text at two widths, where nullopt means refused.
struct HexNumberCase {
    const char* text;
    std::optional<uint64_t> as16;
    std::optional<uint64_t> as64;
};

class HexNumberTest : public ::testing::TestWithParam<HexNumberCase> {};

TEST_P(HexNumberTest, ParsesWithTheCallersWidth) {
    const auto& c = GetParam();
    const auto narrow = hexNumber<uint16_t>(c.text);
    // Widened so that both widths can be compared with the same column type.
    EXPECT_EQ(narrow ? std::optional<uint64_t>(*narrow) : std::nullopt, c.as16) << c.text;
    EXPECT_EQ(hexNumber<uint64_t>(c.text), c.as64) << c.text;
}

// The value decides whether a text fits, not its length: a long run of leading zeros is fine,
// while 10000000000000000 is 2^64 and too large even for 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Texts, HexNumberTest,
    ::testing::Values(HexNumberCase{"0x1A", 0x1A, 0x1A}, HexNumberCase{"0X1a", 0x1A, 0x1A},
                      HexNumberCase{"1a", 0x1A, 0x1A}, HexNumberCase{"0x0x12", std::nullopt, std::nullopt},
                      HexNumberCase{"0x", std::nullopt, std::nullopt}, HexNumberCase{"", std::nullopt, std::nullopt},
                      HexNumberCase{"0xFFFF", 0xFFFF, 0xFFFF}, HexNumberCase{"0x10000", std::nullopt, 0x10000},
                      HexNumberCase{"0x0000000000000000001", 1, 1},
                      HexNumberCase{"FFFFFFFFFFFFFFFF", std::nullopt, 0xFFFFFFFFFFFFFFFFull},
                      HexNumberCase{"10000000000000000", std::nullopt, std::nullopt},
                      HexNumberCase{"12G4", std::nullopt, std::nullopt},
                      HexNumberCase{" 12", std::nullopt, std::nullopt}, HexNumberCase{"-1", std::nullopt, std::nullopt},
                      HexNumberCase{"0", 0, 0}));

TEST(HexBytes, PairsFromTheStartSkippingInvalidOnesAndIgnoringALoneDigit) {
    EXPECT_EQ(hexBytes("0x1234A5"), (Bytes{0x12, 0x34, 0xA5}));
    EXPECT_EQ(hexBytes("0Xff00"), (Bytes{0xFF, 0x00}));
    // The bad pair is skipped as a whole, so 34 keeps its pairing.
    EXPECT_EQ(hexBytes("12zz34"), (Bytes{0x12, 0x34}));
    EXPECT_EQ(hexBytes("123"), (Bytes{0x12}));
    EXPECT_EQ(hexBytes(""), Bytes{});
    EXPECT_EQ(hexBytes("0x"), Bytes{});
    EXPECT_EQ(hexBytes("0x0x12"), (Bytes{0x12}));  // "0x" is not hex and is skipped as a pair
}
