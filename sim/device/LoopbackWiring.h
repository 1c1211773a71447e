#pragma once

#include <memory>

#include "USB/Device/LoopbackSerialPort.h"
#include "VirtualUnit.h"

namespace palmora {

// Puts a simulated unit behind an in-process loopback port: what the tool writes reaches the
// unit, what the unit sends arrives at the port. Each side holds the other weakly, so either may
// go first. The one wiring that tests, benchmarks and the simulated port system share.
void connectToLoopback(const std::shared_ptr<VirtualUnit>& unit, const std::shared_ptr<LoopbackSerialPort>& port);

}  // namespace palmora
