/*
 * Guards one port list with a mutex; readers get a copy, which later changes do not touch.
 */
#include "ScriptedSerialPortEnumerator.h"

namespace palmora {

SerialPortList ScriptedSerialPortEnumerator::availablePorts() const {
    std::lock_guard lock(_mutex);
    return _ports;
}

void ScriptedSerialPortEnumerator::setPorts(SerialPortList ports) {
    std::lock_guard lock(_mutex);
    _ports = std::move(ports);
}

}  // namespace palmora
