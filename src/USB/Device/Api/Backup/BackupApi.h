#pragma once

#include <memory>

#include "Support/Cancellation.h"
#include "USB/Device/Api/Backup/File/BackupFile.h"
#include "USB/Device/Api/DeviceApiBase.h"
#include "USB/Device/Api/Hardware/DeviceSoftwareSwitchApi.h"
#include "USB/Device/ProtocolCodes.h"

namespace palmora {

// Reads the unit's configuration memory (0x05) block by block into a backup file.
class BackupApi : public DeviceApiBase {
public:
    using DeviceApiBase::DeviceApiBase;
    static constexpr uint8_t kModId = ProtocolCodes::MemoryRead;
    static constexpr uint32_t kBlockSize = 16;
    // Bytes before the memory content in every read answer.
    static constexpr size_t kAnswerPrefix = 3;

    // Reads first..last (both included) on the calling thread; progress is the share of the
    // range's bytes read so far, called after every block.
    Result<std::shared_ptr<BackupFile>> backupSync(uint32_t first, uint32_t last, const CancellationTokenPtr& token,
                                                   const ProgressCallback& progress);

    static DeviceCommandPtr readCommand(uint32_t address, uint8_t count);
};

}  // namespace palmora
