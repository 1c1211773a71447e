// The decoders of the unit's answers on arbitrary answers: Version, WhoAreYou and the
// classification of error codes. Input: modId byte, then the answer's data (absent when empty).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "USB/Device/Api/Hardware/DeviceCompatibilityCheck.h"
#include "USB/Device/Api/Hardware/VersionApi.h"
#include "USB/Device/Api/Hardware/WhoAreYouApi.h"
#include "USB/Device/DeviceError.h"

using namespace palmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    DeviceCommandResponse response;
    response.modId = data[0];
    if (size > 1) response.data = Bytes(data + 1, data + size);

    auto version = VersionApi::interpret(response);
    if (version.ok()) {
        // Only an answer of the full length is read as versions.
        if (!response.data || response.data->size() != VersionApi::kAnswerLength) std::abort();
        Header_V001 header;
        (void)DeviceCompatibilityCheck::grade(version.value(), header);
    } else if (version.error()->describe().empty()) {
        std::abort();
    }

    auto iAm = WhoAreYouApi::interpret(response);
    if (iAm.ok() && iAm.value() == IAm::Q8M3 &&
        (!response.data || response.data->front() != WhoAreYouApi::kPalmoraType))
        std::abort();

    if (auto code = deviceCommunicationErrorFromByte(data[0])) (void)DeviceError::communicationError(*code)->describe();
    return 0;
}
