#pragma once

#include "Support/Result.h"
#include "USB/Device/Api/Update/Firmware/HexFile.h"

namespace palmora {

// Gives the firmware update its image.
class HexFileLoadServiceInterface {
public:
    virtual ~HexFileLoadServiceInterface() = default;
    // The image, or the HexFileInterpreterError that refuses it.
    virtual Result<HexFile> loadHexFile() = 0;
};

}  // namespace palmora
