#pragma once

#include <string>

#include "Support/Error.h"

namespace palmora {

// The failures of reading, checking and writing a backup file, and of a byte the value codec
// needs but the backup does not hold.
class BackupFileError final : public Error {
public:
    enum class Case {
        CanNotFindOrOpenFile,
        AddressNotFound,
        InvalidSizeParameter,  // declared for completeness; no operation raises it
        InvalidData,
        InvalidHash,
    };

    explicit BackupFileError(Case c) : _case(c) {}
    static ErrorPtr make(Case c) { return makeError<BackupFileError>(c); }

    Case kind() const { return _case; }

    std::string typeName() const override { return "BackupFileError"; }
    std::string caseDescription() const override;

private:
    Case _case;
};

}  // namespace palmora
