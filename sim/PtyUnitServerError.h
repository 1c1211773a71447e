#pragma once

#include <string>

#include "Support/Error.h"

namespace palmora {

// Why the simulated unit could not be put on a pseudo-terminal.
class PtyUnitServerError final : public Error {
public:
    enum class Case { StartFailed };

    PtyUnitServerError(Case c, std::string message) : _case(c), _message(std::move(message)) {}
    static ErrorPtr startFailed(std::string message) {
        return makeError<PtyUnitServerError>(Case::StartFailed, std::move(message));
    }

    Case kind() const { return _case; }
    // The failed system call and the system's text, e.g. "grantpt: Permission denied".
    const std::string& message() const { return _message; }

    std::string typeName() const override { return "PtyUnitServerError"; }
    std::string caseDescription() const override { return "StartFailed(" + _message + ")"; }

private:
    Case _case;
    std::string _message;
};

}  // namespace palmora
