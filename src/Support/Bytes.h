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
// Bytes as "02 06 FC", for debug dumps.
std::string hexDump(const uint8_t* data, size_t size);
inline std::string hexDump(const Bytes& bytes) { return hexDump(bytes.data(), bytes.size()); }

}  // namespace palmora
