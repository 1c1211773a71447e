#pragma once

#include <string>

#include "Configuration/Header_V001.h"
#include "Support/Result.h"
#include "USB/Device/Api/ProcessInterface.h"

namespace palmora {

// The backup's address range from a layout header: one leading "0x"/"0X" removed, the rest
// hexadecimal. ConfigurationError.InvalidHeaderField names the field that does not read.
struct AddressRange {
    uint32_t first = 0;
    uint32_t last = 0;
};
Result<AddressRange> readAddressRange(const Header_V001& header);

// Calls an optional callback.
inline void report(const ProcessInterface::ProgressCallback& progress, double value) {
    if (progress) progress(value);
}
// Reports the phase that begins, in the words of the caller's language.
inline void report(const ProcessInterface::StateCallback& state, const ProcessInterface::TextFunction& text,
                   const char* key) {
    if (state) state(text ? text(key) : std::string(key));
}

// Seconds as the log lines write them.
std::string seconds(double value);

}  // namespace palmora
