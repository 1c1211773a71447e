/*
 * Turns an ErrorPtr into a sentence about the cause and a piece of advice. errorMessage() tests
 * the error's concrete type and passes it to the function for that type, which switches on the
 * error's kind; problems of the configuration, backup or firmware data are worded in
 * errorMessage() itself. The values in a sentence come from the error's own payload or, where it
 * has none, from the ErrorContext, so a caller must fill in the fields its errors can need. A kind
 * or type without a sentence of its own falls back to the technical describe() text with no
 * advice. No state is kept between calls.
 */
#include "ErrorMessages.h"

#include <QString>
#include <cerrno>

#include "Configuration/ConfigurationError.h"
#include "Configuration/JsonDecodingError.h"
#include "Console.h"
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
std::string listPorts() { return said("PALMORA_palmora ports lists the serial ports"); }
// Worded as a clause without a full stop, because it is used both as a whole piece of advice and
// as the tail put in for %1 after a semicolon.
std::string doctor() { return said("PALMORA_palmora doctor checks this machine for what stands in the way"); }
// Uses the task's name as a noun: with the task "backup" the sentence ends in "then run the backup
// again".
std::string retry(const Context& c) {
    return said("PALMORA_check the cable and the unit's power, then run the %1 again", {c.task});
}
std::string resourcesAdvice() { return said("PALMORA_name a complete resource directory with --resources"); }
// An empty firmware field means no --hex was given, so the sentence points to the resource
// directory instead of a file. The result is a noun phrase that opens a longer sentence, such as
// "... is damaged".
std::string firmwareName(const Context& c) {
    return c.firmware.empty() ? said("PALMORA_the firmware image in %1", {c.resources})
                              : said("PALMORA_the firmware image %1", {c.firmware});
}
std::string nameAFile() { return said("PALMORA_name a file instead"); }
// The leading space belongs to the result, so callers write "cannot be written%2" without a space
// before %2. A detail "read-only" gives " (read-only)", and an empty detail leaves neither a stray
// space nor empty parentheses.
std::string inParentheses(const std::string& text) { return text.empty() ? text : " (" + text + ")"; }

// The path comes from the error and not from the context, since a task can have several input
// files (backup, image, journal) and only the error knows which one failed.
ErrorMessage taskInput(const TaskInputError& e, const Context&) {
    const std::string path = displayPath(e.path());
    using C = TaskInputError::Case;
    switch (e.kind()) {
        case C::EmptyPath:
            return {said("PALMORA_no FILE named"), said("PALMORA_give the path of the backup file")};
        case C::PathIsFolder:
            return {said("PALMORA_%1 is a folder", {path}), nameAFile()};
        case C::PathNotWritable:
            // The cause is optional here; without one the sentence simply ends after "cannot be
            // written".
            return {
                said("PALMORA_%1 cannot be written%2", {path, inParentheses(e.cause() ? e.cause()->describe() : "")}),
                said("PALMORA_choose a file in a folder you may write to")};
        case C::BackupMissing:
            return {said("PALMORA_the backup %1 does not exist", {path}),
                    said("PALMORA_name an existing backup file (.k4t9)")};
        case C::FirmwareMissing:
            return {said("PALMORA_the firmware image %1 does not exist", {path}),
                    said("PALMORA_name an Intel HEX file with --hex")};
        case C::NotRegularFile:
            return {said("PALMORA_%1 is not a regular file (a device, FIFO or socket)", {path}), nameAFile()};
        case C::InputTooLarge:
            return {
                said("PALMORA_%1 is larger than the %2 an input may have", {path, std::string(kMaximumInputSizeText)}),
                said("PALMORA_name the right file")};
        // This case and ImageChanged concern files that an interrupted update depends on. The
        // advice is to put the same content back in the same place, because naming another file
        // would not satisfy the check that failed.
        case C::KeptBackupChanged:
            return {said("PALMORA_the backup %1 that the interrupted update kept has changed since", {path}),
                    said("PALMORA_put an intact copy of it back there")};
        case C::ImageChanged:
            return {said("PALMORA_the firmware image %1 that the interrupted update wrote has changed since", {path}),
                    said("PALMORA_put the same image back there")};
        // The detail goes through fileErrorText() here, unlike the describe() used for
        // PathNotWritable, and is again left out when there is no cause.
        case C::JournalNotWritable:
            // clang-format off
            return {said("PALMORA_the update journal %1 cannot be written%2, and an interrupted update could not be finished without it",
                         {path, inParentheses(e.cause() ? fileErrorText(e.cause()) : "")}),
                    said("PALMORA_make its folder writable (or set XDG_STATE_HOME to one that is), then run the command again")};
            // clang-format on
    }
    // Reached only by a value that matches no case. The switch has no default, so a compiler that
    // warns about unhandled enumerators can point here when a new kind is added.
    return {e.describe(), {}};
}

// Builds the sentence in two halves: first what failed (read or write, with the path), then why. A
// failed write on a full disk becomes "PATH cannot be written: the disk is full". A kind other
// than ReadFailed is worded as a write.
ErrorMessage fileSystem(const FileSystemError& e, const Context&) {
    const bool reading = e.kind() == FileSystemError::Case::ReadFailed;
    const std::string what =
        reading ? said("PALMORA_%1 cannot be read", {e.path()}) : said("PALMORA_%1 cannot be written", {e.path()});
    // Prepared ahead because two causes share it: an input/output error and data that did not read
    // back the same.
    const std::string checkDisk = said("PALMORA_check the disk, then choose another one");
    using C = FileSystemError::Cause;
    switch (e.cause()) {
        case C::PermissionDenied:
            return {said("PALMORA_%1: permission denied (%2)", {what, e.reason()}),
                    said("PALMORA_check its permissions or choose another file")};
        case C::DiskFull:
            return {said("PALMORA_%1: the disk is full", {what}),
                    said("PALMORA_free some space or choose another disk")};
        // This is the system's limit on the size of a file, hence the ulimit advice. TooLarge
        // further down is a separate cause, explained by the error's own reason text and answered
        // by naming another file.
        case C::FileTooLarge:
            return {said("PALMORA_%1: the file is larger than this system allows (file-size limit)", {what}),
                    said("PALMORA_raise the limit (ulimit -f) or choose another disk")};
        case C::IOError:
            return {said("PALMORA_%1: an input/output error (%2)", {what, e.reason()}), checkDisk};
        case C::NotFound:
            return {said("PALMORA_%1: it does not exist", {what}), said("PALMORA_check the path")};
        case C::IsFolder:
            return {said("PALMORA_%1: it is a folder", {what}), nameAFile()};
        case C::NotRegularFile:
            return {said("PALMORA_%1: it is not a regular file (a device, FIFO or socket)", {what}), nameAFile()};
        case C::TooLarge:
            return {what + " (" + e.reason() + ")", said("PALMORA_name the right file")};
        case C::NameTooLong:
            return {said("PALMORA_%1: the name is too long for its file system", {what}),
                    said("PALMORA_choose a shorter name")};
        case C::Changed:
            return {said("PALMORA_%1: what was written did not read back the same", {what}), checkDisk};
        // Leaves the switch for the general sentence below, which shows the error's reason in
        // parentheses.
        case C::Other:
            break;
    }
    // Only the advice depends on the direction here: a file to be read must be that very file, so
    // its permissions are worth checking, while output can go to another file.
    return {what + " (" + e.reason() + ")",
            reading ? said("PALMORA_check the file and its permissions") : said("PALMORA_choose another file")};
}

// Also called by device() when a DeviceError carries a SerialPortError as its cause, so a port
// problem reads the same whether it arrives directly or wrapped.
ErrorMessage serialPort(const SerialPortError& e, const Context&) {
    const std::string& path = e.path();
    using C = SerialPortError::Case;
    switch (e.kind()) {
        case C::NotFound:
            return {said("PALMORA_there is no serial port %1", {path}),
                    said("PALMORA_check the path and the cable; %1", {listPorts()})};
        case C::PermissionDenied:
            // clang-format off
            return {said("PALMORA_this user may not open %1", {path}),
                    said("PALMORA_join the dialout group with `sudo usermod -aG dialout $USER` and log in again, or install the udev rule; %1",
                         {doctor()})};
            // clang-format on
        case C::Busy:
            return {said("PALMORA_%1 is in use by another program", {path}),
                    said("PALMORA_close the other program and try again; %1", {doctor()})};
        case C::NotExclusive:
            return {said("PALMORA_%1 could not be locked for this program alone", {path}),
                    said("PALMORA_close the other program that uses it and try again; %1", {doctor()})};
        case C::NotASerialPort:
            return {said("PALMORA_%1 is not a serial port", {path}),
                    said("PALMORA_name the unit's port with --port; %1", {listPorts()})};
        // The one case that shows the raw detail, because the sentence itself says nothing about
        // the reason.
        case C::Other:
            return {said("PALMORA_%1 could not be opened (%2)", {path, e.detail()}), doctor()};
    }
    return {e.describe(), {}};
}

// The unit's own error codes.
std::string unitCode(DeviceCommunicationError code) {
    using C = DeviceCommunicationError;
    // A number outside the enumerators matches no case and gets the same sentence as Unknown from
    // the return after the switch. device() adds the number itself, so such a code can still be
    // told apart.
    switch (code) {
        case C::Unknown:
            return said("PALMORA_the unit reported an error");
        case C::Erase:
            return said("PALMORA_the unit could not erase its memory");
        case C::Write:
            return said("PALMORA_the unit could not write its memory");
        case C::WriteOldDataAvailable:
            return said("PALMORA_the unit still held old data where it was to write");
        case C::WriteStartAddressMismatch:
            return said("PALMORA_the unit refused the data's start address");
        case C::WriteHeaderAddressMismatch:
            return said("PALMORA_the unit refused the data's header address");
        case C::WriteHeaderLengthMismatch:
            return said("PALMORA_the unit refused the data's header length");
        case C::WriteCrcInvalid:
            return said("PALMORA_the unit received damaged data");
        case C::WriteVerify:
            return said("PALMORA_the unit found its memory different after writing");
        case C::WriteInvalidAdr:
            return said("PALMORA_the unit refused an address it cannot write");
        case C::WriteHeaderUcDoNotFit:
            return said("PALMORA_the data was made for another microcontroller");
        case C::SwapFailed:
            return said("PALMORA_the unit could not switch to the new firmware");
        case C::MaxErr:
            return said("PALMORA_the unit reported too many errors");
    }
    return said("PALMORA_the unit reported an error");
}

// Words a failure in talking to the unit. Where another try can help, the advice comes from
// retry(), which names the cable, the power and the task.
ErrorMessage device(const DeviceError& e, const Context& c) {
    using C = DeviceError::Case;
    switch (e.kind()) {
        case C::OpenError:
            // A wrapped serial port error goes first, because it knows the exact path and reason;
            // openReason() is consulted only when there is no such cause. Testing the reason first
            // would hide, for example, a missing permission behind a general sentence.
            if (e.cause())
                if (const auto* port = e.cause()->as<SerialPortError>()) return serialPort(*port, c);
            switch (e.openReason()) {
                case DeviceError::OpenReason::BootLoaderNotStarted:
                    return {said("PALMORA_the unit did not start its boot loader"), retry(c)};
                case DeviceError::OpenReason::ApplicationNotStarted:
                    return {said("PALMORA_the unit did not start its application again"),
                            said("PALMORA_unplug and replug the unit, then check it with palmora identify")};
                case DeviceError::OpenReason::NoSuchPort:
                    return {said("PALMORA_there is no serial port %1", {c.port}),
                            said("PALMORA_check the path and the cable; %1", {listPorts()})};
                // These two have no sentence of their own and share the general one below the
                // switch, which names the port and points to the doctor command.
                case DeviceError::OpenReason::AlreadyOpen:
                case DeviceError::OpenReason::PortRefused:
                    break;
            }
            return {said("PALMORA_the port %1 could not be opened", {c.port}), doctor()};
        case C::CommunicationError: {
            const auto code = e.errorCode();
            // Data damaged on its way may arrive intact next time, so this code gets the advice
            // about cable and power. For the other codes the unit itself refused or failed, and
            // the user is asked to note the number if it happens again.
            const bool damaged = code == DeviceCommunicationError::WriteCrcInvalid;
            return {said("PALMORA_%1 (code %2)", {unitCode(code), std::to_string(static_cast<int>(code))}),
                    damaged ? retry(c)
                            : said("PALMORA_run the %1 again; if the unit refuses again, note the code", {c.task})};
        }
        case C::InvalidModId:
            return {said("PALMORA_the unit gave an answer that does not belong to the request"), retry(c)};
        case C::InvalidResponseData:
        case C::TimeOut:
            return {said("PALMORA_the unit stopped answering"), retry(c)};
        // The advice is a report and not another try, since the length of a request does not
        // depend on the cable or the unit's power.
        case C::CommandTooLong:
            return {said("PALMORA_a request was too long for one frame"),
                    said("PALMORA_report this with palmora report")};
        case C::Disconnected:
            return {said("PALMORA_the unit was disconnected"),
                    said("PALMORA_plug it in again, then run the %1 again", {c.task})};
    }
    return {e.describe(), {}};
}

// Two of these sentences also stand in device(), where the same events arrive as open reasons, and
// the time-out sentence does too. Change both places together, or one event will be told in two
// ways.
ErrorMessage deviceApi(const DeviceApiError& e, const Context& c) {
    using C = DeviceApiError::Case;
    switch (e.kind()) {
        case C::TimeOut:
            return {said("PALMORA_the unit stopped answering"), retry(c)};
        case C::BootLoaderCouldNotStarted:
            return {said("PALMORA_the unit did not start its boot loader"), retry(c)};
        case C::ApplicationCouldNotStarted:
            return {said("PALMORA_the unit did not start its application again"),
                    said("PALMORA_unplug and replug the unit, then check it with palmora identify")};
    }
    return {e.describe(), {}};
}

ErrorMessage unit(const UnitError& e, const Context& c) {
    using C = UnitError::Case;
    switch (e.kind()) {
        case C::NotFoundInTime: {
            // QString::number() leaves out trailing zeros: a double of 5.0 reads "5" and 1.5 reads
            // "1.5", where std::to_string() would give "5.000000".
            const QString seconds = QString::number(e.seconds());
            // Only a value of exactly 1 takes the singular; 0, 0.5 and 1.5 take the plural. Two
            // whole sentences are used so that a translation can inflect each one freely.
            return {e.seconds() == 1 ? said("PALMORA_no unit found within %1 second", {seconds.toStdString()})
                                     : said("PALMORA_no unit found within %1 seconds", {seconds.toStdString()}),
                    said("PALMORA_connect the unit by USB, wait longer with --wait, or name its port with --port; %1",
                         {doctor()})};
        }
        case C::NoAnswer:
            return {
                said("PALMORA_no unit answers on %1", {e.port()}),
                said("PALMORA_check that this is the unit's port and that its cable is plugged in; %1", {listPorts()})};
        // The task's name is the third value, so the sentence ends in, for example, "which does
        // not allow restore", and the advice then lists which grades the tasks need.
        case C::GradeForbids:
            return {said("PALMORA_the unit on %1 is graded %2, which does not allow %3",
                         {e.port(), toString(e.status()), c.task}),
                    said("PALMORA_backup and verify need Valid or OnlyBackup, restore and update need Valid")};
    }
    return {e.describe(), {}};
}

}  // namespace

// Tests the types one after the other and returns at the first match. A null error is accepted and
// gives "no error" without advice, so a caller need not check first.
ErrorMessage errorMessage(const ErrorPtr& error, const ErrorContext& c) {
    if (!error) return {said("PALMORA_no error"), {}};
    // The untranslated description. The data errors below put it in parentheses, so that a general
    // sentence still shows the exact problem.
    const std::string technical = error->describe();
    if (const auto* e = error->as<TaskInputError>()) return taskInput(*e, c);
    if (const auto* e = error->as<FileSystemError>()) return fileSystem(*e, c);
    if (const auto* e = error->as<SerialPortError>()) return serialPort(*e, c);
    if (const auto* e = error->as<DeviceError>()) return device(*e, c);
    if (const auto* e = error->as<DeviceApiError>()) return deviceApi(*e, c);
    if (const auto* e = error->as<UnitError>()) return unit(*e, c);
    // Problems of the data, not of the cable: retrying the same task would not help.
    if (error->as<ConfigurationError>() || error->as<JsonDecodingError>())
        return {said("PALMORA_the layout descriptions in %1 cannot be used (%2)", {c.resources, technical}),
                resourcesAdvice()};
    // Must stand before the general BackupFileError test, which would otherwise catch this case
    // too and call the file invalid, though it may only be incomplete for the installed layouts.
    if (const auto* e = error->as<BackupFileError>(); e && e->kind() == BackupFileError::Case::AddressNotFound)
        return {said("PALMORA_%1 lacks addresses the installed layouts need (%2)", {c.file, technical}),
                said("PALMORA_use a complete backup file made by this tool")};
    if (error->as<BackupFileError>())
        return {said("PALMORA_%1 is not a valid backup (%2)", {c.file, technical}),
                said("PALMORA_use another backup file made by this tool")};
    // The missing layout is recognised by its kind together with a phrase in the description. If
    // the phrase "no layout of version" is reworded where the error is described, this test stops
    // matching and the user is told that the backup file is at fault.
    if (const auto* e = error->as<BackupMigrationError>()) {
        // --from-layout named a layout that is not installed: the file may be fine.
        if (e->kind() == BackupMigrationError::Case::InvalidConfiguration &&
            technical.find("no layout of version") != std::string::npos)
            return {said("PALMORA_the layout asked for with --from-layout is not installed in %1 (%2)",
                         {c.resources, technical}),
                    said("PALMORA_name an installed layout version with --from-layout, or leave it out")};
        return {said("PALMORA_%1 does not fit the installed layouts (%2)", {c.file, technical}),
                said("PALMORA_use another backup file")};
    }
    if (error->as<HexFileInterpreterError>())
        return {said("PALMORA_%1 is damaged (%2)", {firmwareName(c), technical}),
                said("PALMORA_use an intact Intel HEX image")};
    // The year comes from the error, so the user sees what the clock actually says. The advice
    // names the clock and not the unit, because the value refused is the computer's.
    if (const auto* e = error->as<TimeApiError>())
        return {said("PALMORA_the computer's clock reads the year %1, which the unit cannot hold",
                     {std::to_string(e->year)}),
                said("PALMORA_set the computer's clock, then run the %1 again", {c.task})};
    // A stop is not a fault, so there is no advice, and text() then returns the cause alone
    // without a colon.
    if (error->as<DisposedError>()) return {said("PALMORA_the %1 was stopped", {c.task}), {}};
    // A type not tested above still gives a usable message: its own description, untranslated and
    // without advice.
    return {technical, {}};
}

}  // namespace palmora::cli
