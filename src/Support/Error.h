#pragma once

#include <memory>
#include <string>

namespace palmora {

// The one base of every error value in the system. A receiver passes an ErrorPtr on
// unchanged and asks with `as<T>()` which concrete error it holds.
class Error {
public:
    virtual ~Error() = default;

    // The error's type name, e.g. "DeviceError".
    virtual std::string typeName() const = 0;
    // The case with its payload, e.g. "CommunicationError(WriteCrcInvalid)".
    virtual std::string caseDescription() const = 0;

    // "Type.Case(payload)", used in logs and in the command line's results.
    std::string describe() const { return typeName() + "." + caseDescription(); }

    template <class T>
    const T* as() const {
        return dynamic_cast<const T*>(this);
    }
};

using ErrorPtr = std::shared_ptr<const Error>;

template <class T, class... Args>
ErrorPtr makeError(Args&&... args) {
    return std::make_shared<const T>(std::forward<Args>(args)...);
}

// Text of an error for logs; "nil" for none.
inline std::string describe(const ErrorPtr& error) { return error ? error->describe() : std::string("nil"); }

}  // namespace palmora
