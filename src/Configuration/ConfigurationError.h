#pragma once

#include <string>

#include "Support/Error.h"

namespace palmora {

// The failures of finding, decoding and applying the memory layouts.
class ConfigurationError final : public Error {
public:
    enum class Case {
        DecodingError,                 // payload: innerError, why the file could not be read or decoded
        InvalidHeaderField,            // payload: field, "startAddress" or "endAddress"
        MissingConfigurationInBundle,  // no payload
        InvalidConfiguration,          // no payload
    };

    static ErrorPtr decodingError(ErrorPtr innerError);
    static ErrorPtr invalidHeaderField(std::string field);
    static ErrorPtr missingConfigurationInBundle();
    static ErrorPtr invalidConfiguration();

    explicit ConfigurationError(Case c) : _case(c) {}

    Case kind() const { return _case; }
    const ErrorPtr& innerError() const { return _innerError; }
    const std::string& field() const { return _field; }

    std::string typeName() const override { return "ConfigurationError"; }
    std::string caseDescription() const override;

private:
    Case _case;
    ErrorPtr _innerError;
    std::string _field;
};

}  // namespace palmora
