#pragma once

#include <map>
#include <vector>

#include "Configuration/MigratedBackupData.h"
#include "Support/Cancellation.h"
#include "USB/Device/Api/DeviceApiBase.h"
#include "USB/Device/Api/Hardware/DeviceSoftwareSwitchApi.h"
#include "USB/Device/ProtocolCodes.h"

namespace palmora {

// Writes migrated configuration data back into the unit (0x04) in blocks of at most 16 bytes.
class RestoreApi : public DeviceApiBase {
public:
    using DeviceApiBase::DeviceApiBase;
    static constexpr uint8_t kModId = ProtocolCodes::MemoryWrite;
    static constexpr size_t kBlockSize = 16;
    static constexpr uint64_t kMaximumAddress = 0xFFFFFF;

    // `fill` holds the bytes the padding takes where it has them (the backup's own memory);
    // FF elsewhere. An address above 24 bits is ConfigurationError.InvalidConfiguration before
    // anything is sent.
    VoidResult restoreSync(const MigratedBackupData& data, const CancellationTokenPtr& token,
                           const ProgressCallback& progress, const std::map<uint64_t, uint8_t>& fill = {});
    // Writes blocks as blocks() makes them, by ascending address; progress i / n after each.
    VoidResult restoreBlocksSync(const std::map<uint64_t, Bytes>& blocks, const CancellationTokenPtr& token,
                                 const ProgressCallback& progress);

    // Runs of consecutive addresses cut into blocks of at most 16 bytes, keyed by their first
    // address and padded to a multiple of 4 with the bytes of `fill`, FF where it has none.
    static std::map<uint64_t, Bytes> blocks(const MigratedBackupData& data,
                                            const std::map<uint64_t, uint8_t>& fill = {});
    // The cells the padding of each block covers, block by block in ascending order.
    static std::vector<uint64_t> paddingCells(const MigratedBackupData& data);
    // What the unit holds after the blocks of `data` are written, cell by cell: the entries and
    // the padding cells `fill` has a byte for (a later block overwrites an earlier one's padding).
    static MigratedBackupData writtenCells(const MigratedBackupData& data,
                                           const std::map<uint64_t, uint8_t>& fill = {});
    static DeviceCommandPtr writeCommand(uint64_t address, const Bytes& bytes);
};

// Sends one command through the command layer and waits Timing::syncWait for its end; no
// completion in time is DeviceError.TimeOut. Shared by the memory and firmware writers.
VoidResult sendAndWait(DeviceApiBase& api, const DeviceCommandPtr& command, const CancellationTokenPtr& token);

}  // namespace palmora
