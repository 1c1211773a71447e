/*
 * Builds the errors for a task that gets no usable unit; each factory sets the case and only the
 * payload fields that case carries, leaving the others at their defaults.
 */
#include "Tasks/UnitError.h"

#include <QString>

#include "USB/Device/Api/Hardware/DeviceCompatibilityCheck.h"

namespace palmora {

ErrorPtr UnitError::notFoundInTime(double seconds) {
    auto e = std::make_shared<UnitError>(Case::NotFoundInTime);
    e->_seconds = seconds;
    return e;
}

ErrorPtr UnitError::noAnswer(std::string port) {
    auto e = std::make_shared<UnitError>(Case::NoAnswer);
    e->_port = std::move(port);
    return e;
}

ErrorPtr UnitError::gradeForbids(std::string port, DeviceStatus status, TaskKind task) {
    auto e = std::make_shared<UnitError>(Case::GradeForbids);
    e->_port = std::move(port);
    e->_status = status;
    e->_task = task;
    return e;
}

std::string UnitError::caseDescription() const {
    switch (_case) {
        case Case::NotFoundInTime:
            return "NotFoundInTime(" + QString::number(_seconds).toStdString() + ")";
        case Case::NoAnswer:
            return "NoAnswer(" + _port + ")";
        case Case::GradeForbids:
            // Pairs with typeName(), which gives "DeviceStatus" for this case, so change both
            // together. Port and task stay out of the text.
            return toString(_status);
    }
    return "Unknown";
}

}  // namespace palmora
