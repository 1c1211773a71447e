#pragma once

#include <string_view>

#include "Support/Result.h"
#include "USB/Device/Api/Update/Firmware/HexFile.h"
#include "USB/Device/Api/Update/Firmware/HexFileInterpreterError.h"

namespace palmora {

// Turns an Intel HEX text into the data records the boot loader is sent.
//
// Every record before the end record is checked whole (start code, hex digits, byte count,
// checksum, the fixed lengths of types 01 and 04), so that a damaged image is refused before
// anything reaches the unit. Data records (00) need an extended linear address record (04)
// before them; segment address records (02) of zero and start address records (03, 05) and
// unknown types are skipped. Reading stops at the end record (01); what follows is not read.
class HexFileInterpreter {
public:
    // The most data bytes one record may hold: one write frame carries them with its address byte.
    static constexpr size_t kMaximumRecordData = 250;

    // cleanHexFile drops data records that are empty or hold only FF bytes (empty flash).
    // Fails with a HexFileInterpreterError that names the offending line.
    Result<HexFile> interpret(std::string_view content, bool cleanHexFile) const;
};

}  // namespace palmora
