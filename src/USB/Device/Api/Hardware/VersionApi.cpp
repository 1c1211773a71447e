#include "USB/Device/Api/Hardware/VersionApi.h"

#include "USB/Device/Api/SyncCall.h"
#include "USB/Device/DeviceError.h"

namespace palmora {

Result<VersionInfo> VersionApi::interpret(const Result<DeviceCommandResponse>& answer) {
    if (!answer.ok()) return answer.error();
    const auto& data = answer.value().data;
    if (!data || data->size() != kAnswerLength) return DeviceError::invalidResponseData();
    const Bytes& d = *data;
    VersionInfo info;
    // The build numbers are one byte each on the wire; bytes 1 and 4 are not part of them.
    info.bootLoaderBuild = d[0];
    info.bootLoader = d[2];
    info.firmwareBuild = d[3];
    info.firmware = d[5];
    info.dataStructure = d[6];
    info.dataStructureEE = d[7];
    info.hardwareRevision = d[8];
    switch (d[9]) {
        case 0:
            info.integratedMicroController = IntegratedMicroController::UC_ID_R5F104GL;
            break;
        case 1:
            info.integratedMicroController = IntegratedMicroController::UC_ID_R5F104GK;
            break;
        default:
            info.integratedMicroController = IntegratedMicroController::UNKNOWN;
            break;
    }
    return info;
}

void VersionApi::versionAsync(const CancellationTokenPtr& token, std::function<void(Result<VersionInfo>)> completion) {
    auto command = std::make_shared<DeviceCommand>(kModId, std::nullopt, std::nullopt, "Version");
    device->sendCommandAsync(
        command, token,
        [completion = std::move(completion)](Result<DeviceCommandResponse> answer) { completion(interpret(answer)); });
}

Result<VersionInfo> VersionApi::versionSync(const CancellationTokenPtr& token) {
    // The request has no time-out of its own and the Device serves nothing else while it waits:
    // when the wait gives up, the token is cancelled so that the Device drops the request.
    const CancellationTokenPtr own = token ? token : CancellationToken::create();
    return waitForCompletion<VersionInfo>(
        *device->timing(), [&](auto done) { versionAsync(own, std::move(done)); },
        [&] {
            (void)own->cancel();
            return Result<VersionInfo>(DeviceApiError::make(DeviceApiError::Case::TimeOut, "Version return no result"));
        });
}

}  // namespace palmora
