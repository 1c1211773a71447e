#include "UI/ErrorTexts.h"

#include <QDir>
#include <cerrno>

#include "Configuration/ConfigurationError.h"
#include "Configuration/JsonDecodingError.h"
#include "Support/FileSystemError.h"
#include "Tasks/TaskPreparation.h"
#include "UI/Localized.h"
#include "USB/Device/Api/Backup/File/BackupFileError.h"
#include "USB/Device/Api/Hardware/TimeApi.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigrationError.h"
#include "USB/Device/Api/Update/Firmware/HexFileInterpreterError.h"
#include "USB/Device/DeviceError.h"
#include "USB/Device/SerialPortError.h"

namespace palmora::ErrorTexts {

namespace {

// A key's text with its one "%@" replaced.
QString with(const char* key, const std::string& value) {
    return L(key).replace(QStringLiteral("%@"), QDir::toNativeSeparators(QString::fromStdString(value)));
}

const char* const kCheckCable = "ZODIDU_Check the cable and try again.";
const char* const kReplug = "ZODIDU_Unplug the unit, plug it in again and select it once more.";
// One line each: the translation test reads the keys from the source.
// clang-format off
const char* const kJoinDialout = "ZODIDU_Join the dialout group (sudo usermod -aG dialout $USER) and log in again, or install the udev rule. palmora doctor checks this computer.";
// clang-format on

Text stoppedAnswering() { return {L("ZODIDU_The unit stopped answering."), L(kCheckCable)}; }

Text serialPort(const SerialPortError& e) {
    using C = SerialPortError::Case;
    switch (e.kind()) {
        case C::NotFound:
            return {with("ZODIDU_The port %@ is gone.", e.path()), L(kCheckCable)};
        case C::PermissionDenied:
            return {with("ZODIDU_This user may not open the port %@.", e.path()), L(kJoinDialout)};
        case C::Busy:
        case C::NotExclusive:
            return {with("ZODIDU_The port %@ is in use by another program.", e.path()),
                    L("ZODIDU_Close the other program and try again.")};
        case C::NotASerialPort:
            return {with("ZODIDU_%@ is not a serial port.", e.path()), {}};
        case C::Other:
            return {with("ZODIDU_The port %@ could not be opened.", e.path()), L(kCheckCable)};
    }
    return {};
}

Text device(const DeviceError& e) {
    using C = DeviceError::Case;
    switch (e.kind()) {
        case C::OpenError:
            if (e.cause())
                if (const auto* port = e.cause()->as<SerialPortError>()) return serialPort(*port);
            switch (e.openReason()) {
                case DeviceError::OpenReason::BootLoaderNotStarted:
                    return {L("ZODIDU_The unit did not start its boot loader."), L(kCheckCable)};
                case DeviceError::OpenReason::ApplicationNotStarted:
                    return {L("ZODIDU_The unit did not start its application again."), L(kReplug)};
                case DeviceError::OpenReason::NoSuchPort:
                case DeviceError::OpenReason::AlreadyOpen:
                case DeviceError::OpenReason::PortRefused:
                    break;
            }
            return {L("ZODIDU_The connection to the unit could not be opened."), L(kCheckCable)};
        case C::CommunicationError:
            if (e.errorCode() == DeviceCommunicationError::WriteCrcInvalid)
                return {L("ZODIDU_The unit received damaged data."), L(kCheckCable)};
            return {with("ZODIDU_The unit reported the error %@.",
                         std::to_string(static_cast<int>(e.errorCode())) + " (" + toString(e.errorCode()) + ")"),
                    L("ZODIDU_Please try again.")};
        case C::InvalidModId:
            return {L("ZODIDU_The unit gave an unexpected answer."), L(kCheckCable)};
        case C::InvalidResponseData:
        case C::TimeOut:
            return stoppedAnswering();
        case C::CommandTooLong:
            return {};
        case C::Disconnected:
            return {L("ZODIDU_The unit was disconnected."), L("ZODIDU_Connect it again and try again.")};
    }
    return {};
}

Text fileSystem(const FileSystemError& e) {
    const bool reading = e.kind() == FileSystemError::Case::ReadFailed;
    switch (e.cause()) {
        case FileSystemError::Cause::DiskFull:
        case FileSystemError::Cause::FileTooLarge:
            return {L("ZODIDU_The disk is full."), L("ZODIDU_Free some space or choose another disk.")};
        case FileSystemError::Cause::PermissionDenied:
            return {with(reading ? "ZODIDU_The file %@ may not be read." : "ZODIDU_The file %@ may not be written.",
                         e.path()),
                    L("ZODIDU_Choose another file.")};
        default:
            break;
    }
    return {
        with(reading ? "ZODIDU_The file %@ could not be read." : "ZODIDU_The file %@ could not be written.", e.path()),
        L("ZODIDU_Choose another file.")};
}

}  // namespace

QString Text::joined() const {
    if (advice.isEmpty()) return cause;
    return cause + QLatin1Char(' ') + advice;
}

Text forError(const ErrorPtr& error) {
    if (!error) return {};
    if (const auto* e = error->as<SerialPortError>()) return serialPort(*e);
    if (const auto* e = error->as<DeviceError>()) return device(*e);
    if (const auto* e = error->as<DeviceApiError>()) {
        switch (e->kind()) {
            case DeviceApiError::Case::TimeOut:
                return stoppedAnswering();
            case DeviceApiError::Case::BootLoaderCouldNotStarted:
                return {L("ZODIDU_The unit did not start its boot loader."), L(kCheckCable)};
            case DeviceApiError::Case::ApplicationCouldNotStarted:
                return {L("ZODIDU_The unit did not start its application again."), L(kReplug)};
        }
    }
    if (const auto* e = error->as<FileSystemError>()) return fileSystem(*e);
    // clang-format off
    if (const auto* e = error->as<TaskInputError>(); e && e->kind() == TaskInputError::Case::JournalNotWritable)
        return {L("ZODIDU_The update journal %1 can not be written, so an interrupted update could not be finished later.")
                    .arg(QDir::toNativeSeparators(e->path())),
                L("ZODIDU_Make its folder writable and try again.")};
    // clang-format on
    // Problems of the data, not of the cable.
    if (error->as<ConfigurationError>() || error->as<JsonDecodingError>())
        return {L("ZODIDU_The product data of this installation is incomplete."), L("ZODIDU_Reinstall the program.")};
    if (error->as<BackupFileError>()) return {L("The backup was not recognized. Please use a different backup."), {}};
    if (error->as<BackupMigrationError>())
        return {L("ZODIDU_The backup does not fit this version of the program."), L("ZODIDU_Use a different backup.")};
    if (error->as<HexFileInterpreterError>())
        return {L("ZODIDU_The firmware image is damaged."), L("ZODIDU_Reinstall the program.")};
    if (error->as<TimeApiError>())
        return {L("ZODIDU_The computer's clock is wrong."), L("ZODIDU_Set the computer's clock and try again.")};
    return {};
}

}  // namespace palmora::ErrorTexts
