#pragma once

#include <string>

#include "Support/Error.h"

namespace palmora {

// Why a layout description did not decode; carried inside ConfigurationError.DecodingError.
// The path names the member, e.g. "Daten[2].Elemente[0].Size".
class JsonDecodingError final : public Error {
public:
    enum class Case {
        DataCorrupted,    // not a JSON document; payload: the parser's message
        KeyNotFound,      // a required member is missing
        ValueNotFound,    // a required member is null
        TypeMismatch,     // payload: the expected JSON type
        ValueOutOfRange,  // a number outside what its field holds
    };

    JsonDecodingError(Case c, std::string path, std::string detail = {})
        : _case(c), _path(std::move(path)), _detail(std::move(detail)) {}
    static ErrorPtr make(Case c, std::string path, std::string detail = {}) {
        return makeError<JsonDecodingError>(c, std::move(path), std::move(detail));
    }

    Case kind() const { return _case; }
    const std::string& path() const { return _path; }
    const std::string& detail() const { return _detail; }

    std::string typeName() const override { return "JsonDecodingError"; }
    std::string caseDescription() const override;

private:
    Case _case;
    std::string _path;
    std::string _detail;
};

}  // namespace palmora
