#pragma once

#include "Support/Error.h"
#include "USB/Device/Api/Verify/MemoryDifference.h"

namespace palmora {

// The unit does not hold what was written; the cells that differ, by address.
class VerifyError final : public Error {
public:
    enum class Case { Differences };

    explicit VerifyError(MemoryDifferences differences) : _differences(std::move(differences)) {}
    static ErrorPtr differences(MemoryDifferences differences) {
        return makeError<VerifyError>(std::move(differences));
    }

    Case kind() const { return Case::Differences; }
    const MemoryDifferences& differences() const { return _differences; }

    std::string typeName() const override { return "VerifyError"; }
    std::string caseDescription() const override { return "Differences(" + std::to_string(_differences.size()) + ")"; }

private:
    MemoryDifferences _differences;
};

}  // namespace palmora
