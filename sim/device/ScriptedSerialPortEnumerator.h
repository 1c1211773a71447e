#pragma once

#include <mutex>

#include "USB/SerialPortDescription.h"

namespace palmora {

// A port list that its owner sets: what "the system" lists while a test or a demo runs.
class ScriptedSerialPortEnumerator final : public SerialPortEnumeratorInterface {
public:
    SerialPortList availablePorts() const override;
    void setPorts(SerialPortList ports);

private:
    mutable std::mutex _mutex;
    SerialPortList _ports;
};

}  // namespace palmora
