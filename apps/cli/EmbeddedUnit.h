#pragma once

#include <memory>

#include "USB/Device/DeviceInterface.h"
#include "VirtualUnit.h"

namespace palmora::cli {

// The built-in simulated unit on an in-process loopback port, as a Device ready to open.
struct EmbeddedUnit {
    std::shared_ptr<VirtualUnit> unit;
    DeviceInterfacePtr device;
};

EmbeddedUnit makeEmbeddedUnit();

}  // namespace palmora::cli
