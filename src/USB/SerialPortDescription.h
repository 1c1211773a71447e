#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace palmora {

// One serial port as the system lists it.
struct SerialPortDescription {
    std::string path;  // e.g. "/dev/ttyUSB0"
    std::string name;  // e.g. "ttyUSB0"
    std::optional<uint16_t> vendorID;
    std::optional<uint16_t> productID;

    bool operator==(const SerialPortDescription&) const = default;
};

using SerialPortList = std::vector<SerialPortDescription>;

// Lists the serial ports of the system with their USB identity.
class SerialPortEnumeratorInterface {
public:
    virtual ~SerialPortEnumeratorInterface() = default;
    virtual SerialPortList availablePorts() const = 0;
};

// QSerialPortInfo's list: path, name and USB vendor and product ids where the port has them.
class QtSerialPortEnumerator final : public SerialPortEnumeratorInterface {
public:
    SerialPortList availablePorts() const override;
};

}  // namespace palmora
