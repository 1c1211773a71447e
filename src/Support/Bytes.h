#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace palmora {

using Bytes = std::vector<uint8_t>;
using OptionalBytes = std::optional<Bytes>;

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
