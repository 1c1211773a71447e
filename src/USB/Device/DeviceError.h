#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Support/Error.h"

namespace palmora {

// The error codes the unit reports in the first data byte of an error answer.
enum class DeviceCommunicationError : uint8_t {
    Unknown = 0,
    Erase = 1,
    Write = 2,
    WriteOldDataAvailable = 3,
    WriteStartAddressMismatch = 4,
    WriteHeaderAddressMismatch = 5,
    WriteHeaderLengthMismatch = 6,
    WriteCrcInvalid = 7,
    WriteVerify = 8,
    WriteInvalidAdr = 9,
    WriteHeaderUcDoNotFit = 10,
    SwapFailed = 11,
    MaxErr = 12,
};

// The case of a code 0..12; nothing for 13..255.
std::optional<DeviceCommunicationError> deviceCommunicationErrorFromByte(uint8_t code);
std::string toString(DeviceCommunicationError error);

// Every device-link failure that reaches a caller.
class DeviceError final : public Error {
public:
    enum class Case {
        OpenError,            // payload: message
        CommunicationError,   // payload: errorCode
        InvalidModId,         // payload: modId
        InvalidResponseData,  // no payload
        TimeOut,              // no payload
        CommandTooLong,       // payload: length, the subId and data bytes that do not fit one frame
        Disconnected,         // no payload: the unit's port left the system (cable pulled) before the answer
    };

    // Why a connection could not be opened or a switch of the unit's program did not happen. The
    // message beside it is the system's own text; receivers decide by the reason.
    enum class OpenReason {
        PortRefused,            // the serial port would not open; its SerialPortError is the cause
        AlreadyOpen,            // the Device's port is open already
        NoSuchPort,             // no port by that name
        BootLoaderNotStarted,   // the unit did not switch to its boot loader
        ApplicationNotStarted,  // the unit did not start its application again
    };
    static constexpr std::array kOpenReasons{OpenReason::PortRefused, OpenReason::AlreadyOpen, OpenReason::NoSuchPort,
                                             OpenReason::BootLoaderNotStarted, OpenReason::ApplicationNotStarted};
    static_assert(kOpenReasons.size() == static_cast<size_t>(OpenReason::ApplicationNotStarted) + 1,
                  "every reason is in the list");

    // `cause`: the port's own error (a SerialPortError) when the port refused to open.
    static ErrorPtr openError(OpenReason reason, std::string message, ErrorPtr cause = nullptr);
    static ErrorPtr communicationError(DeviceCommunicationError code);
    static ErrorPtr invalidModId(uint8_t modId);
    static ErrorPtr invalidResponseData();
    static ErrorPtr timeOut();
    static ErrorPtr commandTooLong(size_t length);
    static ErrorPtr disconnected();
    // An error answer whose code has no case of its own keeps its number: Unknown(13).
    static ErrorPtr communicationErrorCode(uint8_t code);

    Case kind() const { return _case; }
    // OpenError: why, and the system's text of it.
    OpenReason openReason() const { return _openReason; }
    const std::string& message() const { return _message; }
    const ErrorPtr& cause() const { return _cause; }
    DeviceCommunicationError errorCode() const { return _errorCode; }
    // The unit's code as it came, also for codes beyond the known ones (errorCode() is Unknown then).
    uint8_t errorCodeValue() const { return _errorCodeValue; }
    uint8_t modId() const { return _modId; }
    size_t length() const { return _length; }

    std::string typeName() const override { return "DeviceError"; }
    std::string caseDescription() const override;

    explicit DeviceError(Case c) : _case(c) {}

private:
    Case _case;
    OpenReason _openReason = OpenReason::PortRefused;
    std::string _message;
    ErrorPtr _cause;
    DeviceCommunicationError _errorCode = DeviceCommunicationError::Unknown;
    uint8_t _errorCodeValue = 0;
    uint8_t _modId = 0;
    size_t _length = 0;
};

// Raised by the device services when their own wait for an answer ends without one.
class DeviceApiError final : public Error {
public:
    enum class Case { TimeOut, ApplicationCouldNotStarted, BootLoaderCouldNotStarted };

    DeviceApiError(Case c, std::string message) : _case(c), _message(std::move(message)) {}
    static ErrorPtr make(Case c, std::string message) { return makeError<DeviceApiError>(c, std::move(message)); }

    Case kind() const { return _case; }
    const std::string& message() const { return _message; }

    std::string typeName() const override { return "DeviceApiError"; }
    std::string caseDescription() const override;

private:
    Case _case;
    std::string _message;
};

}  // namespace palmora
