#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace palmora {

using Bytes = std::vector<uint8_t>;
using OptionalBytes = std::optional<Bytes>;

// The uppercase hexadecimal digits, by value.
inline constexpr char kHexDigits[] = "0123456789ABCDEF";

// The value of each character as a hexadecimal digit, -1 for any other: the file readers look up
// every character of their input here, a table being cheaper than comparisons.
inline constexpr std::array<int8_t, 256> kHexDigitValues = [] {
    std::array<int8_t, 256> table{};
    table.fill(-1);
    for (int c = '0'; c <= '9'; ++c) table[c] = static_cast<int8_t>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) table[c] = static_cast<int8_t>(c - 'A' + 10);
    for (int c = 'a'; c <= 'f'; ++c) table[c] = static_cast<int8_t>(c - 'a' + 10);
    return table;
}();
inline int hexDigitValue(char c) { return kHexDigitValues[static_cast<unsigned char>(c)]; }

// "%02X" of one byte, as in files, command titles and log texts.
std::string hex2(uint64_t value);
// Bytes as two uppercase hexadecimal digits each, joined by `separator`: "02-06-FC" with "-".
std::string joinedHex(const uint8_t* data, size_t size, const char* separator);
inline std::string joinedHex(const Bytes& bytes, const char* separator) {
    return joinedHex(bytes.data(), bytes.size(), separator);
}
// Bytes as "02 06 FC", for debug dumps.
inline std::string hexDump(const uint8_t* data, size_t size) { return joinedHex(data, size, " "); }
inline std::string hexDump(const Bytes& bytes) { return hexDump(bytes.data(), bytes.size()); }

}  // namespace palmora
