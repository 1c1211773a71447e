#pragma once

#include <string>

#include "Support/Error.h"

namespace palmora {

// Failures of loading or saving the experimental options.
class ExperimentelOptionsError final : public Error {
public:
    enum class Case {
        DecodingError,  // the stored bytes are not an options document; payload: what is wrong
        EncodingError,  // the options could not be encoded; payload: what is wrong
        StoreError,     // the settings store refused the write; the earlier value is kept
    };

    ExperimentelOptionsError(Case c, std::string detail) : _case(c), _detail(std::move(detail)) {}
    static ErrorPtr make(Case c, std::string detail = {}) {
        return makeError<ExperimentelOptionsError>(c, std::move(detail));
    }

    Case kind() const { return _case; }
    const std::string& detail() const { return _detail; }

    std::string typeName() const override { return "ExperimentelOptionsError"; }
    std::string caseDescription() const override;

private:
    Case _case;
    std::string _detail;
};

}  // namespace palmora
