/*
 * Joins a virtual unit and a loopback port back to back: bytes sent to the port's peer go to the
 * unit, and the unit's output is delivered back through the port, which a Device wraps.
 */
#include "EmbeddedUnit.h"

#include "USB/Device/Device.h"
#include "USB/Device/LoopbackSerialPort.h"
#include "USB/GlobalConstants.h"

namespace palmora::cli {

EmbeddedUnit makeEmbeddedUnit() {
    auto unit = std::make_shared<VirtualUnit>();
    auto port = LoopbackSerialPort::create("simulated", "simulated");
    // Each side's callback refers to the other side, so shared pointers in both would form a cycle
    // that is never freed; once a side is gone, lock() yields null and the bytes are dropped.
    std::weak_ptr<LoopbackSerialPort> weakPort = port;
    std::weak_ptr<VirtualUnit> weakUnit = unit;
    port->setPeer([weakUnit](const Bytes& bytes) {
        if (auto u = weakUnit.lock()) u->receive(bytes);
    });
    unit->setOutput([weakPort](const Bytes& bytes) {
        if (auto p = weakPort.lock()) p->deliverFromPeer(bytes);
    });
    return {unit, Device::create(port, GlobalConstants::baudRate)};
}

}  // namespace palmora::cli
