#pragma once

#include <cstdint>
#include <string>

namespace palmora {

// Identifies a layout: its memory range, its version and what it fits.
struct Header_V001 {
    std::string startAddress;     // hex text, first address a backup reads
    std::string endAddress;       // hex text, last address (inclusive)
    int64_t version = 0;          // orders the layouts, newest highest
    int64_t ucValid = 0;          // mask of the accepted micro-controller kinds
    std::string firmwareVersion;  // hex text, the 16-bit firmware build this layout belongs to
};

}  // namespace palmora
