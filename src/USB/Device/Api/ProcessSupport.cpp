/*
 * Supplies the steps that surround a maintenance run. Header texts become an address range, and an
 * error is sorted into stop or failure. After either, the unit's application can be started again
 * under a fresh token. For a restore, the padding bytes come from the backup first and from the
 * unit only where the backup has gaps.
 */
#include "USB/Device/Api/ProcessSupport.h"

#include <cstdio>

#include "Configuration/ConfigurationError.h"
#include "Configuration/HexNumber.h"
#include "Support/AppLogger.h"
#include "USB/Device/Api/Hardware/DeviceSoftwareSwitchApi.h"
#include "USB/Device/Api/Restore/Migrate/OriginalBytesBackup.h"
#include "USB/Device/Api/Restore/RestoreApi.h"
#include "USB/Device/Api/Verify/VerifyApi.h"

namespace palmora {

Result<AddressRange> readAddressRange(const Header_V001& header) {
    // The unit's addresses have 24 bits.
    const auto first = hexNumber(header.startAddress, 0xFFFFFF);
    if (!first) return ConfigurationError::invalidHeaderField("startAddress");
    const auto last = hexNumber(header.endAddress, 0xFFFFFF);
    if (!last) return ConfigurationError::invalidHeaderField("endAddress");
    return AddressRange{static_cast<uint32_t>(*first), static_cast<uint32_t>(*last)};
}

// A null error means success, so it is not a stop. The test is on the type: a CancellationError
// counts whatever its case.
bool isStop(const ErrorPtr& error) { return error && error->as<CancellationError>(); }

bool returnToApplicationAfterStop(const DeviceInterfacePtr& device) {
    CancellationTokenSource source;
    // This API object is new and has no stop token set, so the stop that ended the run does not
    // keep this command from being sent.
    auto started = DeviceSoftwareSwitchApi(device).startApplicationSync(source.token, nullptr);
    if (started.ok() && started.value()) {
        LOG_INFO("Stopped: the application was started again");
        return true;
    }
    LOG_WARNING("Stopped: the application could not be started again; the unit stays in its boot loader");
    return false;
}

bool returnToApplication(const DeviceInterfacePtr& device) {
    CancellationTokenSource source;
    auto started = DeviceSoftwareSwitchApi(device).startApplicationSync(source.token, nullptr);
    if (started.ok() && started.value()) {
        LOG_INFO("After the failure the application was started again");
        return true;
    }
    LOG_WARNING("After the failure the application could not be started again; the unit stays in its boot loader");
    return false;
}

Result<std::map<uint64_t, uint8_t>> paddingFill(const OriginalBytesBackup& backup, const MigratedBackupData& data,
                                                VerifyApi& reader, const CancellationTokenPtr& token) {
    const auto cells = RestoreApi::paddingCells(data);
    auto fill = backup.originalBytes(cells);
    MigratedBackupData missing;
    for (uint64_t cell : cells)
        if (!fill.count(cell)) missing.insert(Entry{cell, 0});
    // With cells 10, 11 and 12 and backup bytes for 10 and 12, only 11 is read. Without a gap the
    // unit is not touched.
    if (missing.empty()) return fill;
    LOG_INFO("Reading " + std::to_string(missing.size()) + " cells the backup has no byte for before writing");
    auto unit = reader.readCells(missing, token, nullptr);
    if (!unit.ok()) return unit.error();
    // emplace leaves an existing key alone, so a backup byte is never replaced by the unit's.
    for (const auto& [address, value] : unit.value()) fill.emplace(address, value);
    return fill;
}

// Rounds to thousandths, so 0.0004 reads as zero.
std::string seconds(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    return buffer;
}

}  // namespace palmora
