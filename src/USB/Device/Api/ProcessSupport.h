#pragma once

#include <map>
#include <string>

#include "Configuration/Header_V001.h"
#include "Configuration/MigratedBackupData.h"
#include "Support/Result.h"
#include "USB/Device/Api/ProcessInterface.h"
#include "USB/Device/DeviceInterface.h"

namespace palmora {

class OriginalBytesBackup;
class VerifyApi;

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
// Reports the phase that begins, with the text of `key` in the words of the caller's language.
inline void report(const ProcessInterface::StateCallback& state, const ProcessInterface::TextFunction& text,
                   ProcessStep step, const char* key) {
    if (state) state({step, text ? text(key) : std::string(key)});
}

// Whether a run ended because it was asked to stop.
bool isStop(const ErrorPtr& error);

// After a stop that left the unit in its boot loader: start its application again, with a token
// of its own (the run's may be cancelled). Logs what happened; true when the application runs.
bool returnToApplicationAfterStop(const DeviceInterfacePtr& device);

// After a failure outside the firmware phase that may have left the unit in its boot loader: start
// its application again with a token of its own. Logs what happened; true when the application runs.
bool returnToApplication(const DeviceInterfacePtr& device);

// The bytes the padding of the restore blocks of `data` takes: the backup's own, as they were before
// the migration changed any; where the backup has none, the unit's own, read first (boot loader,
// read, application), so that padding never changes a cell. Fails with the read's error.
Result<std::map<uint64_t, uint8_t>> paddingFill(const OriginalBytesBackup& backup, const MigratedBackupData& data,
                                                VerifyApi& reader, const CancellationTokenPtr& token);

// Seconds as the log lines write them.
std::string seconds(double value);

}  // namespace palmora
