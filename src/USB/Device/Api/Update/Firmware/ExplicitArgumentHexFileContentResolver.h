#pragma once

#include "Experimentel/ExperimentelOptions.h"
#include "USB/Device/Api/Update/Firmware/HexFileContentResolverInterface.h"

namespace palmora {

// A firmware image at the path named by the experimental options. Never fails: a missing path,
// a missing file or an unreadable one give the empty text, which the interpreter refuses as
// EmptyContent before anything is written.
class ExplicitArgumentHexFileContentResolver final : public HexFileContentResolverInterface {
public:
    explicit ExplicitArgumentHexFileContentResolver(ExperimentelOptions args) : _args(std::move(args)) {}

    // Logs "Loading hex-file <path>" at info level when the file exists, read or not.
    std::string loadHexFileContent() override;

private:
    ExperimentelOptions _args;
};

}  // namespace palmora
