#include "ErrorMessages.h"

#include <QString>
#include <cerrno>

#include "Configuration/ConfigurationError.h"
#include "Configuration/JsonDecodingError.h"
#include "Support/Cancellation.h"
#include "Support/FileAccess.h"
#include "Support/FileSystemError.h"
#include "Support/NativePath.h"
#include "Tasks/TaskPreparation.h"
#include "Tasks/UnitError.h"
#include "USB/Device/Api/Backup/File/BackupFileError.h"
#include "USB/Device/Api/Hardware/DeviceCompatibilityCheck.h"
#include "USB/Device/Api/Hardware/TimeApi.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigrationError.h"
#include "USB/Device/Api/Update/Firmware/HexFileInterpreterError.h"
#include "USB/Device/DeviceError.h"
#include "USB/Device/SerialPortError.h"

namespace palmora::cli {

namespace {

using Context = ErrorContext;

// The advice shared by several sentences.
const std::string kListPorts = "palmora ports lists the serial ports";
const std::string kDoctor = "palmora doctor checks this machine for what stands in the way";
std::string retry(const Context& c) {
    return "check the cable and the unit's power, then run the " + c.task + " again";
}
std::string resourcesAdvice() { return "name a complete resource directory with --resources"; }
std::string firmwareName(const Context& c) {
    return c.firmware.empty() ? "the firmware image in " + c.resources : "the firmware image " + c.firmware;
}

ErrorMessage taskInput(const TaskInputError& e, const Context&) {
    const std::string path = displayPath(e.path());
    using C = TaskInputError::Case;
    switch (e.kind()) {
        case C::EmptyPath:
            return {"no FILE named", "give the path of the backup file"};
        case C::PathIsFolder:
            return {path + " is a folder", "name a file instead"};
        case C::PathNotWritable:
            return {path + " cannot be written" + (e.cause() ? " (" + e.cause()->describe() + ")" : ""),
                    "choose a file in a folder you may write to"};
        case C::BackupMissing:
            return {"the backup " + path + " does not exist", "name an existing backup file (.k4t9)"};
        case C::FirmwareMissing:
            return {"the firmware image " + path + " does not exist", "name an Intel HEX file with --hex"};
        case C::NotRegularFile:
            return {path + " is not a regular file (a device, FIFO or socket)", "name a file instead"};
        case C::InputTooLarge:
            return {path + " is larger than the " + std::string(kMaximumInputSizeText) + " an input may have",
                    "name the right file"};
        case C::KeptBackupChanged:
            return {"the backup " + path + " that the interrupted update kept has changed since",
                    "put an intact copy of it back there"};
        case C::ImageChanged:
            return {"the firmware image " + path + " that the interrupted update wrote has changed since",
                    "put the same image back there"};
    }
    return {e.describe(), {}};
}

ErrorMessage fileSystem(const FileSystemError& e, const Context&) {
    const bool reading = e.kind() == FileSystemError::Case::ReadFailed;
    const std::string what = e.path() + (reading ? " cannot be read" : " cannot be written");
    using C = FileSystemError::Cause;
    switch (e.cause()) {
        case C::PermissionDenied:
            return {what + ": permission denied (" + e.reason() + ")", "check its permissions or choose another file"};
        case C::DiskFull:
            return {what + ": the disk is full", "free some space or choose another disk"};
        case C::FileTooLarge:
            return {what + ": the file is larger than this system allows (file-size limit)",
                    "raise the limit (ulimit -f) or choose another disk"};
        case C::IOError:
            return {what + ": an input/output error (" + e.reason() + ")", "check the disk, then choose another one"};
        case C::NotFound:
            return {what + ": it does not exist", "check the path"};
        case C::IsFolder:
            return {what + ": it is a folder", "name a file instead"};
        case C::NotRegularFile:
            return {what + ": it is not a regular file (a device, FIFO or socket)", "name a file instead"};
        case C::TooLarge:
            return {what + " (" + e.reason() + ")", "name the right file"};
        case C::NameTooLong:
            return {what + ": the name is too long for its file system", "choose a shorter name"};
        case C::Changed:
            return {what + ": what was written did not read back the same", "check the disk, then choose another one"};
        case C::Other:
            break;
    }
    return {what + " (" + e.reason() + ")", reading ? "check the file and its permissions" : "choose another file"};
}

ErrorMessage serialPort(const SerialPortError& e, const Context&) {
    const std::string& path = e.path();
    using C = SerialPortError::Case;
    switch (e.kind()) {
        case C::NotFound:
            return {"there is no serial port " + path, "check the path and the cable; " + kListPorts};
        case C::PermissionDenied:
            return {"this user may not open " + path,
                    "join the dialout group with `sudo usermod -aG dialout $USER` and log in again, or install the "
                    "udev rule; " +
                        kDoctor};
        case C::Busy:
            return {path + " is in use by another program", "close the other program and try again; " + kDoctor};
        case C::NotExclusive:
            return {path + " could not be locked for this program alone",
                    "close the other program that uses it and try again; " + kDoctor};
        case C::NotASerialPort:
            return {path + " is not a serial port", "name the unit's port with --port; " + kListPorts};
        case C::Other:
            return {path + " could not be opened (" + e.detail() + ")", kDoctor};
    }
    return {e.describe(), {}};
}

// The unit's own error codes.
std::string unitCode(DeviceCommunicationError code) {
    using C = DeviceCommunicationError;
    switch (code) {
        case C::Unknown:
            return "the unit reported an error";
        case C::Erase:
            return "the unit could not erase its memory";
        case C::Write:
            return "the unit could not write its memory";
        case C::WriteOldDataAvailable:
            return "the unit still held old data where it was to write";
        case C::WriteStartAddressMismatch:
            return "the unit refused the data's start address";
        case C::WriteHeaderAddressMismatch:
            return "the unit refused the data's header address";
        case C::WriteHeaderLengthMismatch:
            return "the unit refused the data's header length";
        case C::WriteCrcInvalid:
            return "the unit received damaged data";
        case C::WriteVerify:
            return "the unit found its memory different after writing";
        case C::WriteInvalidAdr:
            return "the unit refused an address it cannot write";
        case C::WriteHeaderUcDoNotFit:
            return "the data was made for another microcontroller";
        case C::SwapFailed:
            return "the unit could not switch to the new firmware";
        case C::MaxErr:
            return "the unit reported too many errors";
    }
    return "the unit reported an error";
}

ErrorMessage device(const DeviceError& e, const Context& c) {
    using C = DeviceError::Case;
    switch (e.kind()) {
        case C::OpenError:
            if (e.cause())
                if (const auto* port = e.cause()->as<SerialPortError>()) return serialPort(*port, c);
            switch (e.openReason()) {
                case DeviceError::OpenReason::BootLoaderNotStarted:
                    return {"the unit did not start its boot loader", retry(c)};
                case DeviceError::OpenReason::ApplicationNotStarted:
                    return {"the unit did not start its application again",
                            "unplug and replug the unit, then check it with palmora identify"};
                case DeviceError::OpenReason::NoSuchPort:
                    return {"there is no serial port " + c.port, "check the path and the cable; " + kListPorts};
                case DeviceError::OpenReason::AlreadyOpen:
                case DeviceError::OpenReason::PortRefused:
                    break;
            }
            return {"the port " + c.port + " could not be opened", kDoctor};
        case C::CommunicationError: {
            const auto code = e.errorCode();
            const bool damaged = code == DeviceCommunicationError::WriteCrcInvalid;
            return {unitCode(code) + " (code " + std::to_string(static_cast<int>(code)) + ")",
                    damaged ? retry(c) : "run the " + c.task + " again; if the unit refuses again, note the code"};
        }
        case C::InvalidModId:
            return {"the unit gave an answer that does not belong to the request", retry(c)};
        case C::InvalidResponseData:
        case C::TimeOut:
            return {"the unit stopped answering", retry(c)};
        case C::CommandTooLong:
            return {"a request was too long for one frame", "report this with palmora report"};
        case C::Disconnected:
            return {"the unit was disconnected", "plug it in again, then run the " + c.task + " again"};
    }
    return {e.describe(), {}};
}

ErrorMessage deviceApi(const DeviceApiError& e, const Context& c) {
    using C = DeviceApiError::Case;
    switch (e.kind()) {
        case C::TimeOut:
            return {"the unit stopped answering", retry(c)};
        case C::BootLoaderCouldNotStarted:
            return {"the unit did not start its boot loader", retry(c)};
        case C::ApplicationCouldNotStarted:
            return {"the unit did not start its application again",
                    "unplug and replug the unit, then check it with palmora identify"};
    }
    return {e.describe(), {}};
}

ErrorMessage unit(const UnitError& e, const Context& c) {
    using C = UnitError::Case;
    switch (e.kind()) {
        case C::NotFoundInTime: {
            const QString seconds = QString::number(e.seconds());
            return {"no unit found within " + seconds.toStdString() + (e.seconds() == 1 ? " second" : " seconds"),
                    "connect the unit by USB, wait longer with --wait, or name its port with --port; " + kDoctor};
        }
        case C::NoAnswer:
            return {"no unit answers on " + e.port(),
                    "check that this is the unit's port and that its cable is plugged in; " + kListPorts};
        case C::GradeForbids:
            return {
                "the unit on " + e.port() + " is graded " + toString(e.status()) + ", which does not allow " + c.task,
                "backup and verify need Valid or OnlyBackup, restore and update need Valid"};
    }
    return {e.describe(), {}};
}

}  // namespace

ErrorMessage errorMessage(const ErrorPtr& error, const ErrorContext& c) {
    if (!error) return {"no error", {}};
    const std::string technical = error->describe();
    if (const auto* e = error->as<TaskInputError>()) return taskInput(*e, c);
    if (const auto* e = error->as<FileSystemError>()) return fileSystem(*e, c);
    if (const auto* e = error->as<SerialPortError>()) return serialPort(*e, c);
    if (const auto* e = error->as<DeviceError>()) return device(*e, c);
    if (const auto* e = error->as<DeviceApiError>()) return deviceApi(*e, c);
    if (const auto* e = error->as<UnitError>()) return unit(*e, c);
    // Problems of the data, not of the cable: retrying the same task would not help.
    if (error->as<ConfigurationError>() || error->as<JsonDecodingError>())
        return {"the layout descriptions in " + c.resources + " cannot be used (" + technical + ")", resourcesAdvice()};
    if (const auto* e = error->as<BackupFileError>(); e && e->kind() == BackupFileError::Case::AddressNotFound)
        return {c.file + " lacks addresses the installed layouts need (" + technical + ")",
                "use a complete backup file made by this tool"};
    if (error->as<BackupFileError>())
        return {c.file + " is not a valid backup (" + technical + ")", "use another backup file made by this tool"};
    if (error->as<BackupMigrationError>())
        return {c.file + " does not fit the installed layouts (" + technical + ")", "use another backup file"};
    if (error->as<HexFileInterpreterError>())
        return {firmwareName(c) + " is damaged (" + technical + ")", "use an intact Intel HEX image"};
    if (const auto* e = error->as<TimeApiError>())
        return {"the computer's clock reads the year " + std::to_string(e->year) + ", which the unit cannot hold",
                "set the computer's clock, then run the " + c.task + " again"};
    if (error->as<DisposedError>()) return {"the " + c.task + " was stopped", {}};
    return {technical, {}};
}

}  // namespace palmora::cli
