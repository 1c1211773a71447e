/*
 * Builds the failures of the layout code as shared error objects and puts them into words. Each
 * factory creates the object with its case and then fills in the payload that belongs to it.
 */
#include "Configuration/ConfigurationError.h"

namespace palmora {

ErrorPtr ConfigurationError::decodingError(ErrorPtr innerError) {
    auto e = std::make_shared<ConfigurationError>(Case::DecodingError);
    e->_innerError = std::move(innerError);
    return e;
}

ErrorPtr ConfigurationError::invalidHeaderField(std::string field) {
    auto e = std::make_shared<ConfigurationError>(Case::InvalidHeaderField);
    e->_field = std::move(field);
    return e;
}

ErrorPtr ConfigurationError::missingConfigurationInBundle() {
    return std::make_shared<ConfigurationError>(Case::MissingConfigurationInBundle);
}

ErrorPtr ConfigurationError::invalidConfiguration() {
    return std::make_shared<ConfigurationError>(Case::InvalidConfiguration);
}

std::string ConfigurationError::caseDescription() const {
    switch (_case) {
        case Case::DecodingError:
            // The inner error's own description is nested in the brackets, so the cause stays
            // visible in the outer text.
            return "DecodingError(" + palmora::describe(_innerError) + ")";
        case Case::InvalidHeaderField:
            return "InvalidHeaderField(" + _field + ")";
        case Case::MissingConfigurationInBundle:
            return "MissingConfigurationInBundle";
        case Case::InvalidConfiguration:
            return "InvalidConfiguration";
    }
    // Reached only with a value outside the enumeration; each listed case returns above.
    return "Unknown";
}

}  // namespace palmora
