#include "USB/Device/SerialPortError.h"

namespace palmora {

std::string SerialPortError::message() const {
    switch (_case) {
        case Case::NotFound:
            return "no such port " + _path;
        case Case::PermissionDenied:
            return "permission denied for " + _path +
                   ": the user must be allowed to use serial ports (for example as a member of the dialout "
                   "group, or through the udev rule shipped with palmora-tool)";
        case Case::Busy:
            return "port " + _path + " is busy: another program holds it; close that program and try again";
        case Case::NotExclusive:
            return "port " + _path + " could not be locked for exclusive use" +
                   (_detail.empty() ? std::string() : " (" + _detail + ")");
        case Case::Other:
            break;
    }
    return "port " + _path + " could not be opened" + (_detail.empty() ? std::string() : ": " + _detail);
}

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
        case Case::Other:
            name = "Other";
            break;
    }
    std::string text = std::string(name) + "(" + _path;
    if (!_detail.empty()) text += ", " + _detail;
    return text + ")";
}

}  // namespace palmora
