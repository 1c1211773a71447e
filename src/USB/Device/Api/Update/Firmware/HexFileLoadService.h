#pragma once

#include <memory>
#include <optional>

#include "Experimentel/ExperimentelOptions.h"
#include "USB/Device/Api/Update/Firmware/HexFileContentResolverInterface.h"
#include "USB/Device/Api/Update/Firmware/HexFileInterpreter.h"
#include "USB/Device/Api/Update/Firmware/HexFileLoadServiceInterface.h"

namespace palmora {

// Loads the image text from a source and interprets it, dropping empty-flash records when the
// options ask for it (their cleanHexFile alone; `enabled` is not consulted).
class HexFileLoadService final : public HexFileLoadServiceInterface {
public:
    HexFileLoadService(std::shared_ptr<HexFileContentResolverInterface> hexFileContentResolver,
                       HexFileInterpreter hexFileInterpreter, std::optional<ExperimentelOptions> experimentelOptions)
        : _hexFileContentResolver(std::move(hexFileContentResolver)),
          _hexFileInterpreter(hexFileInterpreter),
          _experimentelOptions(std::move(experimentelOptions)) {}

    Result<HexFile> loadHexFile() override;

private:
    std::shared_ptr<HexFileContentResolverInterface> _hexFileContentResolver;
    HexFileInterpreter _hexFileInterpreter;
    std::optional<ExperimentelOptions> _experimentelOptions;
};

}  // namespace palmora
