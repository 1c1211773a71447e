#pragma once

#include <string>

#include "Support/Error.h"

namespace palmora {

// Why a serial port could not be opened, in terms the user can act on.
class SerialPortError final : public Error {
public:
    enum class Case {
        NotFound,          // no such port
        PermissionDenied,  // the user may not use serial ports
        Busy,              // another program holds the port
        NotExclusive,      // the port opened, but could not be locked for this program alone
        Other,             // anything else; the message says what the system reported
    };

    SerialPortError(Case c, std::string path, std::string detail = {})
        : _case(c), _path(std::move(path)), _detail(std::move(detail)) {}

    static ErrorPtr make(Case c, std::string path, std::string detail = {}) {
        return makeError<SerialPortError>(c, std::move(path), std::move(detail));
    }

    Case kind() const { return _case; }
    const std::string& path() const { return _path; }
    const std::string& detail() const { return _detail; }

    // One sentence for the user: the cause and what to do about it.
    std::string message() const;

    std::string typeName() const override { return "SerialPortError"; }
    std::string caseDescription() const override;

private:
    Case _case;
    std::string _path;
    std::string _detail;
};

}  // namespace palmora
