/*
 * Helpers for the maintenance tasks that parse a layout's address range and format durations for
 * the log.
 */
#include "USB/Device/Api/ProcessSupport.h"

#include <cstdio>

#include "Configuration/ConfigurationError.h"
#include "Configuration/HexNumber.h"

namespace palmora {

Result<AddressRange> readAddressRange(const Header_V001& header) {
    // The unit's addresses have 24 bits.
    const auto first = hexNumber(header.startAddress, 0xFFFFFF);
    // The start is checked first, so when both fields are unreadable the error names startAddress.
    if (!first) return ConfigurationError::invalidHeaderField("startAddress");
    const auto last = hexNumber(header.endAddress, 0xFFFFFF);
    if (!last) return ConfigurationError::invalidHeaderField("endAddress");
    return AddressRange{static_cast<uint32_t>(*first), static_cast<uint32_t>(*last)};
}

std::string seconds(double value) {
    char buffer[32];
    // Three decimals, so 1.5 becomes "1.500"; snprintf cuts off text that would overrun the
    // buffer.
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    return buffer;
}

}  // namespace palmora
