#include "USB/SerialPortDescription.h"

#include <QSerialPortInfo>

namespace palmora {

SerialPortList QtSerialPortEnumerator::availablePorts() const {
    SerialPortList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialPortDescription port;
        port.path = info.systemLocation().toStdString();
        port.name = info.portName().toStdString();
        if (info.hasVendorIdentifier()) port.vendorID = info.vendorIdentifier();
        if (info.hasProductIdentifier()) port.productID = info.productIdentifier();
        ports.push_back(std::move(port));
    }
    return ports;
}

}  // namespace palmora
