/*
 * Creates the errors of the device layer and renders them as text for logs and messages. Each
 * DeviceError factory makes a shared object for one case and fills only the fields that belong to
 * that case; caseDescription later switches on the same case and reads back just those fields. A
 * new case with details therefore needs both a factory that stores them and a branch that prints
 * them. Communication errors keep the raw byte beside the enum value, so a code without a name can
 * still be reported.
 */
#include "USB/Device/DeviceError.h"

#include "Support/Bytes.h"

namespace palmora {

// Only the upper bound is checked, and it is inclusive: MaxErr itself converts, and the first byte
// above it gives nullopt.
std::optional<DeviceCommunicationError> deviceCommunicationErrorFromByte(uint8_t code) {
    if (code > static_cast<uint8_t>(DeviceCommunicationError::MaxErr)) return std::nullopt;
    return static_cast<DeviceCommunicationError>(code);
}

std::string toString(DeviceCommunicationError error) {
    switch (error) {
        case DeviceCommunicationError::Unknown:
            return "Unknown";
        case DeviceCommunicationError::Erase:
            return "Erase";
        case DeviceCommunicationError::Write:
            return "Write";
        case DeviceCommunicationError::WriteOldDataAvailable:
            return "WriteOldDataAvailable";
        case DeviceCommunicationError::WriteStartAddressMismatch:
            return "WriteStartAddressMismatch";
        case DeviceCommunicationError::WriteHeaderAddressMismatch:
            return "WriteHeaderAddressMismatch";
        case DeviceCommunicationError::WriteHeaderLengthMismatch:
            return "WriteHeaderLengthMismatch";
        case DeviceCommunicationError::WriteCrcInvalid:
            return "WriteCrcInvalid";
        case DeviceCommunicationError::WriteVerify:
            return "WriteVerify";
        case DeviceCommunicationError::WriteInvalidAdr:
            return "WriteInvalidAdr";
        case DeviceCommunicationError::WriteHeaderUcDoNotFit:
            return "WriteHeaderUcDoNotFit";
        case DeviceCommunicationError::SwapFailed:
            return "SwapFailed";
        case DeviceCommunicationError::MaxErr:
            return "MaxErr";
    }
    // Reached only by a value cast to the enum without matching an enumerator; it then reads the
    // same as a real Unknown.
    return "Unknown";
}

// The cause may be null; the text then ends after the message.
ErrorPtr DeviceError::openError(OpenReason reason, std::string message, ErrorPtr cause) {
    auto e = std::make_shared<DeviceError>(Case::OpenError);
    e->_openReason = reason;
    e->_message = std::move(message);
    e->_cause = std::move(cause);
    return e;
}
ErrorPtr DeviceError::communicationError(DeviceCommunicationError code) {
    auto e = std::make_shared<DeviceError>(Case::CommunicationError);
    e->_errorCode = code;
    e->_errorCodeValue = static_cast<uint8_t>(code);
    return e;
}
// Accepts any byte. One above MaxErr is stored as Unknown in the enum field, while the raw value
// survives in _errorCodeValue for the description.
ErrorPtr DeviceError::communicationErrorCode(uint8_t code) {
    auto e = std::make_shared<DeviceError>(Case::CommunicationError);
    e->_errorCode = deviceCommunicationErrorFromByte(code).value_or(DeviceCommunicationError::Unknown);
    e->_errorCodeValue = code;
    return e;
}
ErrorPtr DeviceError::disconnected() { return std::make_shared<DeviceError>(Case::Disconnected); }
ErrorPtr DeviceError::invalidModId(uint8_t modId) {
    auto e = std::make_shared<DeviceError>(Case::InvalidModId);
    e->_modId = modId;
    return e;
}
ErrorPtr DeviceError::invalidResponseData() { return std::make_shared<DeviceError>(Case::InvalidResponseData); }
ErrorPtr DeviceError::timeOut() { return std::make_shared<DeviceError>(Case::TimeOut); }
ErrorPtr DeviceError::commandTooLong(size_t length) {
    auto e = std::make_shared<DeviceError>(Case::CommandTooLong);
    e->_length = length;
    return e;
}

std::string DeviceError::caseDescription() const {
    switch (_case) {
        case Case::OpenError:
            return "OpenError(" + _message + (_cause ? ": " + _cause->describe() : std::string()) + ")";
        case Case::CommunicationError:
            // Tests the raw byte, because _errorCode is Unknown both for the genuine code and for
            // an out-of-range one. If 200 lies above MaxErr, the text is
            // CommunicationError(Unknown(200)); the genuine code gives
            // CommunicationError(Unknown).
            if (!deviceCommunicationErrorFromByte(_errorCodeValue))
                return "CommunicationError(Unknown(" + std::to_string(_errorCodeValue) + "))";
            return "CommunicationError(" + toString(_errorCode) + ")";
        case Case::InvalidModId:
            return "InvalidModId(" + hex2(_modId) + ")";
        case Case::InvalidResponseData:
            return "InvalidResponseData";
        case Case::TimeOut:
            return "TimeOut";
        case Case::CommandTooLong:
            return "CommandTooLong(" + std::to_string(_length) + ")";
        case Case::Disconnected:
            return "Disconnected";
    }
    return "Unknown";
}

std::string DeviceApiError::caseDescription() const {
    // The initial value keeps the pointer valid for the string built below even if no case
    // matches.
    const char* name = "TimeOut";
    switch (_case) {
        case Case::TimeOut:
            name = "TimeOut";
            break;
        case Case::ApplicationCouldNotStarted:
            name = "ApplicationCouldNotStarted";
            break;
        case Case::BootLoaderCouldNotStarted:
            name = "BootLoaderCouldNotStarted";
            break;
    }
    return std::string(name) + "(" + _message + ")";
}

}  // namespace palmora
