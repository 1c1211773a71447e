#pragma once

#include <string>

#include "Support/Error.h"

namespace palmora {

// Why a serial port could not be opened: the case a front end words for the user, with the serial
// port's own error and text kept for the log.
class SerialPortError final : public Error {
public:
    enum class Case {
        NotFound,          // no such port
        PermissionDenied,  // the user may not use serial ports
        Busy,              // another program holds the port
        NotExclusive,      // the port opened, but could not be locked for this program alone
        NotASerialPort,    // the path names a file or device that is no serial port
        Other,             // anything else; the detail says what the system reported
    };

    // `portError`: the QSerialPort::SerialPortError the port reported (0, NoError, when the case
    // was found another way); kept as a number so that only the port's adapter needs QtSerialPort.
    SerialPortError(Case c, std::string path, std::string detail = {}, int portError = 0)
        : _case(c), _path(std::move(path)), _detail(std::move(detail)), _portError(portError) {}

    static ErrorPtr make(Case c, std::string path, std::string detail = {}, int portError = 0) {
        return makeError<SerialPortError>(c, std::move(path), std::move(detail), portError);
    }

    Case kind() const { return _case; }
    const std::string& path() const { return _path; }
    const std::string& detail() const { return _detail; }
    // What the serial port reported (a QSerialPort::SerialPortError); 0 where the case was found another way.
    int portError() const { return _portError; }

    std::string typeName() const override { return "SerialPortError"; }
    std::string caseDescription() const override;

private:
    Case _case;
    std::string _path;
    std::string _detail;
    int _portError;
};

}  // namespace palmora
