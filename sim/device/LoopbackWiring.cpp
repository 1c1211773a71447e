/*
 * Crosses two callbacks, so that what one side sends the other receives; strong captures would let
 * unit and port keep each other alive for ever.
 */
#include "LoopbackWiring.h"

namespace palmora {

void connectToLoopback(const std::shared_ptr<VirtualUnit>& unit, const std::shared_ptr<LoopbackSerialPort>& port) {
    std::weak_ptr<VirtualUnit> weakUnit = unit;
    std::weak_ptr<LoopbackSerialPort> weakPort = port;
    port->setPeer([weakUnit](const Bytes& bytes) {
        if (auto u = weakUnit.lock()) u->receive(bytes);
    });
    unit->setOutput([weakPort](const Bytes& bytes) {
        if (auto p = weakPort.lock()) p->deliverFromPeer(bytes);
    });
}

}  // namespace palmora
