#pragma once

#include "Support/Cancellation.h"
#include "USB/Device/Api/DeviceApiBase.h"
#include "USB/Device/Api/Hardware/DeviceSoftwareSwitchApi.h"
#include "USB/Device/Api/Update/Firmware/HexFile.h"
#include "USB/Device/ProtocolCodes.h"

namespace palmora {

// Writes a firmware image into the unit's boot loader, one record per write command (0x04),
// records as they are: no filling, splitting or merging.
class UpdateApi : public DeviceApiBase {
public:
    using DeviceApiBase::DeviceApiBase;
    static constexpr uint8_t kModId = ProtocolCodes::MemoryWrite;

    VoidResult updateSync(HexFile& image, const CancellationTokenPtr& token, const ProgressCallback& progress);

    static DeviceCommandPtr recordCommand(const HexDataRecord& record);
};

}  // namespace palmora
