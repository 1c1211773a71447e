/*
 * Identifies a connected unit and grades it against the newest layout. checkDeviceSync loads the
 * layouts before it touches the port, opens the port if needed, asks WhoAreYou and then Version,
 * and hands the answer to grade, which needs no device. The first step that fails ends the check
 * with Invalid, and iAm shows how far it got. Both queries block the calling thread in turn, so
 * the check must not run on the reader's working queue.
 */
#include "USB/Device/Api/Hardware/DeviceCompatibilityCheck.h"

#include "Configuration/ConfigurationError.h"
#include "Configuration/HexNumber.h"
#include "Support/AppLogger.h"
#include "USB/Device/Api/Hardware/VersionApi.h"
#include "USB/Device/Api/Hardware/WhoAreYouApi.h"
#include "USB/Device/DeviceError.h"

namespace palmora {

std::string toString(DeviceStatus status) {
    switch (status) {
        case DeviceStatus::Invalid:
            return "Invalid";
        case DeviceStatus::Valid:
            return "Valid";
        case DeviceStatus::InvalidUc:
            return "InvalidUc";
        case DeviceStatus::OnlyBackup:
            return "OnlyBackup";
    }
    // Reached only by a value cast from outside the enumerators; without a default case the
    // compiler can still warn about a new one.
    return "Invalid";
}

std::string toString(IntegratedMicroController controller) {
    switch (controller) {
        case IntegratedMicroController::UC_ID_R5F100GL:
            return "UC_ID_R5F100GL";
        case IntegratedMicroController::UC_ID_R5F104GL:
            return "UC_ID_R5F104GL";
        case IntegratedMicroController::UC_ID_R5F104GK:
            return "UC_ID_R5F104GK";
        case IntegratedMicroController::UC_ID_R5F104GJ:
            return "UC_ID_R5F104GJ";
        case IntegratedMicroController::UNKNOWN:
            return "UNKNOWN";
    }
    return "UNKNOWN";
}

// The micro-controller is judged before the firmware, so a unit that fits neither gets InvalidUc.
// The version is in the result even when a bad layout field makes it Invalid.
DeviceCompatiblityResult DeviceCompatibilityCheck::grade(const VersionInfo& version, const Header_V001& header) {
    // A mask outside a byte is not a layout we can judge a unit by.
    if (header.ucValid < 0 || header.ucValid > 0xFF) {
        LOG_ERROR("Invalid configuration uC_Valid " + std::to_string(header.ucValid));
        return {version, DeviceStatus::Invalid, std::nullopt};
    }
    const auto mask = static_cast<uint8_t>(header.ucValid);
    // With mask 3, raw value 2 gives 2 and passes; with mask 1 it gives 0 and the unit is
    // InvalidUc.
    if ((mask & rawValue(version.integratedMicroController)) == 0)
        return {version, DeviceStatus::InvalidUc, std::nullopt};
    const auto firmware = hexNumber<uint16_t>(header.firmwareVersion);
    if (!firmware) {
        LOG_ERROR("Invalid configuration firmwareVersion " + header.firmwareVersion);
        return {version, DeviceStatus::Invalid, std::nullopt};
    }
    // A layout firmware of 0x12 (18) accepts builds up to 18; a unit that reports 19 is newer than
    // the layout and gets OnlyBackup.
    return {version, *firmware >= version.firmwareBuild ? DeviceStatus::Valid : DeviceStatus::OnlyBackup, std::nullopt};
}

namespace {
void logIdentificationFailure(const ErrorPtr& error, const std::string& portName) {
    const auto* deviceError = error->as<DeviceError>();
    if (deviceError && deviceError->kind() == DeviceError::Case::TimeOut) {
        LOG_DEBUG("Device not responding on WhoAreYou on port " + portName);
    } else {
        LOG_DEBUG("Device communication error when calling WhoAreYou on port " + portName +
                  " error:" + error->describe());
    }
}
}  // namespace

DeviceCompatiblityResult DeviceCompatibilityCheck::checkDeviceSync(const std::shared_ptr<DeviceInterface>& device) {
    const DeviceCompatiblityResult invalid{std::nullopt, DeviceStatus::Invalid, std::nullopt};
    auto configurations = _configurationLoader->loadConfigurations();
    if (!configurations.ok() || configurations.value().empty()) {
        const ErrorPtr error =
            configurations.ok() ? ConfigurationError::missingConfigurationInBundle() : configurations.error();
        LOG_ERROR("Can not load the last configuration " + error->describe());
        return invalid;
    }
    // Taking the last entry relies on the loader returning the layouts oldest first.
    const Configuration newest = configurations.value().back();
    const std::string portName = device->portName().value_or("(gone)");

    if (!device->isOpen()) {
        auto opened = device->open();
        if (!opened.ok()) {
            LOG_ERROR("Cannot connect to port " + portName + " error: " + opened.error()->describe());
            return invalid;
        }
    }

    // Each query gets a fresh token: VersionApi cancels its token when its wait gives up, and that
    // must not reach another request.
    auto iAm = WhoAreYouApi(device).whoAreYouSync(CancellationTokenSource().token);
    if (!iAm.ok()) {
        logIdentificationFailure(iAm.error(), portName);
        return invalid;
    }
    // The unit answered but is of another type, so the port is released. A failed close is only
    // logged and leaves the result as it is.
    if (iAm.value() == IAm::NotSure) {
        auto closed = device->close();
        if (!closed.ok()) logIdentificationFailure(closed.error(), portName);
        return {std::nullopt, DeviceStatus::Invalid, IAm::NotSure};
    }
    auto version = VersionApi(device).versionSync(CancellationTokenSource().token);
    if (!version.ok()) {
        logIdentificationFailure(version.error(), portName);
        // Keeping Q8M3 here lets the caller tell a recognised unit without readable versions from
        // one that never answered.
        return {std::nullopt, DeviceStatus::Invalid, IAm::Q8M3};
    }
    auto result = grade(version.value(), newest.header);
    // grade sees only versions and leaves iAm empty, so the identity is filled in here.
    result.iAm = IAm::Q8M3;
    return result;
}

}  // namespace palmora
