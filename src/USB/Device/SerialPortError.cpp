/*
 * Builds the text form of a port-opening error: the case's name, then the path and any detail in
 * brackets; the numeric port error is left out.
 */
#include "USB/Device/SerialPortError.h"

namespace palmora {

std::string SerialPortError::caseDescription() const {
    const char* name = "Other";
    switch (_case) {
        case Case::NotFound:
            name = "NotFound";
            break;
        case Case::PermissionDenied:
            name = "PermissionDenied";
            break;
        case Case::Busy:
            name = "Busy";
            break;
        case Case::NotExclusive:
            name = "NotExclusive";
            break;
        case Case::NotASerialPort:
            name = "NotASerialPort";
            break;
        case Case::Other:
            name = "Other";
            break;
    }
    std::string text = std::string(name) + "(" + _path;
    // Busy on /dev/ttyUSB0 gives "Busy(/dev/ttyUSB0)", and with the detail "locked"
    // "Busy(/dev/ttyUSB0, locked)".
    if (!_detail.empty()) text += ", " + _detail;
    return text + ")";
}

}  // namespace palmora
