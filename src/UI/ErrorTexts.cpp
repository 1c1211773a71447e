/*
 * Turns a typed error into a localised cause and, where there is one, advice on what to do next.
 * The general entry point tests the error's type step by step and hands it to a helper, which
 * picks the sentences by the error's kind. An error with no sentence here gives an empty text, so
 * callers must expect one. For a backup that failed to load there is a second entry point, which
 * reads the file again to tell a foreign file from a damaged backup and otherwise falls back to
 * the general one.
 */
#include "UI/ErrorTexts.h"

#include <QDir>
#include <QStringList>
#include <cerrno>

#include "Configuration/ConfigurationError.h"
#include "Configuration/JsonDecodingError.h"
#include "Support/FileAccess.h"
#include "Support/FileSystemError.h"
#include "Tasks/TaskPreparation.h"
#include "UI/Localized.h"
#include "USB/Device/Api/Backup/File/BackupFileError.h"
#include "USB/Device/Api/Backup/File/BackupFileLoader.h"
#include "USB/Device/Api/Hardware/TimeApi.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigrationError.h"
#include "USB/Device/Api/Update/Firmware/HexFileInterpreterError.h"
#include "USB/Device/Api/Verify/VerifyError.h"
#include "USB/Device/DeviceError.h"
#include "USB/Device/SerialPortError.h"

namespace palmora::ErrorTexts {

namespace {

// A key's text with its one "%@" replaced.
QString with(const char* key, const std::string& value) {
    // The value goes in after the lookup, so the key stays a constant that a translation can match
    // whatever the path is.
    return L(key).replace(QStringLiteral("%@"), QDir::toNativeSeparators(QString::fromStdString(value)));
}

// These constants hold keys, not texts: each use passes them through the lookup, so the advice
// follows the language in force at that moment.
const char* const kCheckCable = "ZODIDU_Check the cable and try again.";
const char* const kReplug = "ZODIDU_Unplug the unit, plug it in again and select it once more.";
// One line each: the translation test reads the keys from the source.
// clang-format off
const char* const kJoinDialout = "ZODIDU_Join the dialout group (sudo usermod -aG dialout $USER) and log in again, or install the udev rule. palmora doctor checks this computer.";
// clang-format on

Text stoppedAnswering() { return {L("ZODIDU_The unit stopped answering."), L(kCheckCable)}; }

// A sentence for each code the unit reports; the code itself stays in the details.
// clang-format off
Text unitCode(DeviceCommunicationError code) {
    using U = DeviceCommunicationError;
    // Most codes share this advice. The exceptions are damaged data, which points to the cable,
    // and an image for another processor, where repeating would not help.
    const QString again = L("ZODIDU_Please try again.");
    switch (code) {
        case U::Unknown: return {L("ZODIDU_The unit reported an error without naming it."), again};
        case U::Erase: return {L("ZODIDU_The unit could not erase its memory."), again};
        case U::Write: return {L("ZODIDU_The unit could not write its memory."), again};
        case U::WriteOldDataAvailable: return {L("ZODIDU_The unit found old data where it was to write: its memory was not erased first."), again};
        case U::WriteStartAddressMismatch: return {L("ZODIDU_The unit refused the data: they did not begin where it expected them."), again};
        case U::WriteHeaderAddressMismatch: return {L("ZODIDU_The unit refused the data: the address in their header does not fit."), again};
        case U::WriteHeaderLengthMismatch: return {L("ZODIDU_The unit refused the data: the length in their header does not fit."), again};
        case U::WriteCrcInvalid: return {L("ZODIDU_The unit received damaged data."), L(kCheckCable)};
        case U::WriteVerify: return {L("ZODIDU_The unit read back other data than it had written."), again};
        case U::WriteInvalidAdr: return {L("ZODIDU_The unit refused to write outside its memory."), again};
        case U::WriteHeaderUcDoNotFit: return {L("ZODIDU_The firmware image is made for another processor than the unit's."), L("ZODIDU_Use the firmware image made for this unit.")};
        case U::SwapFailed: return {L("ZODIDU_The unit could not switch to the newly written firmware."), again};
        // Leaves the switch for the fallback below, which also catches a number outside the
        // enumeration. There is no default label, so a compiler can warn when a new code has no
        // sentence.
        case U::MaxErr: break;
    }
    return {L("ZODIDU_The unit reported an error code this program does not know."), again};
}
// clang-format on

Text serialPort(const SerialPortError& e) {
    using C = SerialPortError::Case;
    // Each sentence names the port by the path the error carries; the advice depends on whether
    // the cable, the user's rights or another program is in the way.
    switch (e.kind()) {
        case C::NotFound:
            return {with("ZODIDU_The port %@ is gone.", e.path()), L(kCheckCable)};
        case C::PermissionDenied:
            return {with("ZODIDU_This user may not open the port %@.", e.path()), L(kJoinDialout)};
        case C::Busy:
        // Both kinds mean the same to the user, that something else holds the port, so they share
        // one sentence.
        case C::NotExclusive:
            return {with("ZODIDU_The port %@ is in use by another program.", e.path()),
                    L("ZODIDU_Close the other program and try again.")};
        case C::NotASerialPort:
            // Empty advice is allowed: the joined form then shows the cause alone, without a
            // trailing space.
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
            // A serial port error kept as the cause says more than the open reason, for example
            // that the port is busy, so it is tried first. Only without one does the reason
            // decide.
            if (e.cause())
                if (const auto* port = e.cause()->as<SerialPortError>()) return serialPort(*port);
            switch (e.openReason()) {
                case DeviceError::OpenReason::BootLoaderNotStarted:
                    return {L("ZODIDU_The unit did not start its boot loader."), L(kCheckCable)};
                case DeviceError::OpenReason::ApplicationNotStarted:
                    return {L("ZODIDU_The unit did not start its application again."), L(kReplug)};
                // These three reasons have no sentence of their own and take the general one after
                // the switch.
                case DeviceError::OpenReason::NoSuchPort:
                case DeviceError::OpenReason::AlreadyOpen:
                case DeviceError::OpenReason::PortRefused:
                    break;
            }
            return {L("ZODIDU_The connection to the unit could not be opened."), L(kCheckCable)};
        case C::CommunicationError:
            // The unit itself reported this failure, so the sentence comes from its code rather
            // than from the kind of error.
            return unitCode(e.errorCode());
        case C::InvalidModId:
            return {L("ZODIDU_The unit gave an unexpected answer."), L(kCheckCable)};
        case C::InvalidResponseData:
        case C::TimeOut:
            return stoppedAnswering();
        case C::CommandTooLong:
            // Gives an empty text on purpose of the same form as an unknown error: the caller
            // receives neither cause nor advice.
            return {};
        case C::Disconnected:
            return {L("ZODIDU_The unit was disconnected."), L("ZODIDU_Connect it again and try again.")};
    }
    return {};
}

Text fileSystem(const FileSystemError& e) {
    // Reading or writing only changes the wording of the sentences that name the file; which
    // sentence is used depends on the cause. Every kind other than a failed read is worded as a
    // write.
    const bool reading = e.kind() == FileSystemError::Case::ReadFailed;
    switch (e.cause()) {
        case FileSystemError::Cause::DiskFull:
        case FileSystemError::Cause::FileTooLarge:
            return {L("ZODIDU_The disk is full."), L("ZODIDU_Free some space or choose another disk.")};
        case FileSystemError::Cause::PermissionDenied:
            return {with(reading ? "ZODIDU_The file %@ may not be read." : "ZODIDU_The file %@ may not be written.",
                         e.path()),
                    L("ZODIDU_Choose another file.")};
        // Causes without a sentence of their own end in the general one below, which still names
        // the file.
        default:
            break;
    }
    return {
        with(reading ? "ZODIDU_The file %@ could not be read." : "ZODIDU_The file %@ could not be written.", e.path()),
        L("ZODIDU_Choose another file.")};
}

// The settings the read-back found other than written, by the layout's names, each once; cells
// no layout names are counted.
Text readBack(const VerifyError& e) {
    // Names keep the order in which they first differ. Differences in A, A, an unnamed cell and B
    // give the names A and B and an unnamed count of 1.
    QStringList names;
    int unnamed = 0;
    for (const auto& d : e.differences()) {
        // An unnamed cell is counted and skipped before the name check, so no blank entry gets
        // into the list.
        if (d.item.empty()) {
            ++unnamed;
            continue;
        }
        const QString name = QString::fromStdString(d.item);
        // One setting can account for several differences; without this test its name would be
        // repeated for each. The limit below therefore counts settings, not differences.
        if (!names.contains(name)) names << name;
    }
    QStringList lines{L("ZODIDU_Reading back found other data in the unit than was written.")};
    if (!names.isEmpty()) {
        // A list shorter than the limit is taken whole. A longer one is cut, and the number left
        // out is added as a last entry: three names beyond the limit give "and 3 more".
        QStringList listed = names.mid(0, kListedSettings);
        if (names.size() > kListedSettings) listed << L("ZODIDU_… and %1 more").arg(names.size() - kListedSettings);
        lines << L("ZODIDU_Settings that differ: %1").arg(listed.join(QStringLiteral(", ")));
    }
    // Independent of the names above: when only unnamed cells differ, this line directly follows
    // the opening sentence.
    if (unnamed > 0) lines << L("ZODIDU_Differing cells that no setting names: %1").arg(unnamed);
    return {lines.join(QLatin1Char('\n')),
            L("ZODIDU_If the same settings differ again, the unit's memory may be faulty.")};
}

// Has only the error to go by, so its sentences can't name the file. When the path is known,
// forBackupFile gives the more exact text.
Text backupFile(const BackupFileError& e) {
    switch (e.kind()) {
        case BackupFileError::Case::CanNotFindOrOpenFile:
            return {L("The backup was not found or could not be opened."),
                    L("ZODIDU_Choose another backup of this unit.")};
        case BackupFileError::Case::InvalidHash:
            return {L("ZODIDU_The backup is damaged: its check sum does not match its contents."),
                    L("ZODIDU_Use a different backup.")};
        // The remaining kinds share the text below, whose single sentence already holds the
        // advice, so the advice field stays empty.
        default:
            break;
    }
    return {L("The backup was not recognized. Please use a different backup."), {}};
}

}  // namespace

// An empty text stays empty here, so a caller can test the result to see whether there was
// anything to say.
QString Text::joined() const {
    if (advice.isEmpty()) return cause;
    return cause + QLatin1Char(' ') + advice;
}

// The first branch that returns decides the text. A null error and a type without a branch both
// give an empty text, which is not a sign of success.
Text forError(const ErrorPtr& error) {
    if (!error) return {};
    if (const auto* e = error->as<SerialPortError>()) return serialPort(*e);
    if (const auto* e = error->as<DeviceError>()) return device(*e);
    if (const auto* e = error->as<DeviceApiError>()) {
        // There is no default label: a kind not listed would run on through the tests below and
        // end as an empty text.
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
    if (const auto* e = error->as<TaskInputError>()) {
        // Converted once for the sentences that use the "%@" placeholder. The journal's sentence
        // uses "%1" instead and takes the path directly.
        const std::string path = e->path().toStdString();
        switch (e->kind()) {
            case TaskInputError::Case::BackupMissing:
                return {with("ZODIDU_The backup %@ is missing.", path),
                        L("ZODIDU_Choose another backup of this unit.")};
            case TaskInputError::Case::KeptBackupChanged:
                return {with("ZODIDU_The backup %@ that the interrupted update kept was changed since.", path),
                        L("ZODIDU_Choose another backup of this unit.")};
            // A changed image and a missing one call for the same remedy, so one sentence covers
            // both.
            case TaskInputError::Case::ImageChanged:
            case TaskInputError::Case::FirmwareMissing:
                return {L("ZODIDU_The firmware image of the interrupted update is missing or was changed."),
                        L("ZODIDU_Reinstall the program.")};
            case TaskInputError::Case::JournalNotWritable:
                // clang-format off
                return {L("ZODIDU_The update journal %1 can not be written, so an interrupted update could not be finished later.")
                            .arg(QDir::toNativeSeparators(e->path())),
                        L("ZODIDU_Make its folder writable and try again.")};
                // clang-format on
            default:
                // Other kinds leave the switch, match none of the later types and end in the empty
                // text.
                break;
        }
    }
    // Problems of the data, not of the cable.
    if (error->as<ConfigurationError>() || error->as<JsonDecodingError>())
        return {L("ZODIDU_The product data of this installation is incomplete."), L("ZODIDU_Reinstall the program.")};
    if (const auto* e = error->as<VerifyError>()) return readBack(*e);
    if (const auto* e = error->as<BackupFileError>()) return backupFile(*e);
    if (error->as<BackupMigrationError>())
        return {L("ZODIDU_The backup does not fit this version of the program."), L("ZODIDU_Use a different backup.")};
    if (error->as<HexFileInterpreterError>())
        return {L("ZODIDU_The firmware image is damaged."), L("ZODIDU_Reinstall the program.")};
    if (error->as<TimeApiError>())
        return {L("ZODIDU_The computer's clock is wrong."), L("ZODIDU_Set the computer's clock and try again.")};
    // The caller has to supply its own wording for whatever gets this far.
    return {};
}

// Meant for a file that has already failed to load: a header match is reported as damaged without
// checking the rest, so an intact backup would be called damaged too.
BackupFileKind backupFileKind(const QString& path) {
    // Read again only after a failed load, so the cost of a large file is paid once at most.
    auto read = readInputFile(path);
    // A file that can't be read and an empty one count as no backup, since neither can show a
    // header.
    if (!read.ok() || read.value().isEmpty()) return BackupFileKind::NotABackup;
    // One header match anywhere the loader looks is enough to treat the file as a backup that was
    // harmed later.
    return BackupFileLoader::headerMatchesInBytes(read.value()).isEmpty() ? BackupFileKind::NotABackup
                                                                          : BackupFileKind::Damaged;
}

Text forBackupFile(const ErrorPtr& error, const QString& path) {
    // Stays null both for a missing error and for one of another type; either way the general
    // texts answer.
    const auto* e = error ? error->as<BackupFileError>() : nullptr;
    // A file that could not be found or opened is not read again, as its contents could tell
    // nothing more.
    if (!e || e->kind() == BackupFileError::Case::CanNotFindOrOpenFile) return forError(error);
    const std::string file = path.toStdString();
    // Asked before the kind of error is looked at: without a header line the file is called
    // foreign, even if the loader complained of its check sum.
    if (backupFileKind(path) == BackupFileKind::NotABackup)
        return {with("ZODIDU_The file %@ is not a backup: it lacks a backup's header line.", file),
                L("ZODIDU_Choose a backup file (.k4t9) that this program wrote.")};
    // From here on a header was found, so the file counts as a backup, and the kind only separates
    // a wrong check sum from unreadable contents.
    if (e->kind() == BackupFileError::Case::InvalidHash)
        return {with("ZODIDU_The backup %@ is damaged: its check sum does not match its contents.", file),
                L("ZODIDU_Use a different backup.")};
    return {with("ZODIDU_The backup %@ is damaged: its header or some of its rows can not be read.", file),
            L("ZODIDU_Use a different backup.")};
}

}  // namespace palmora::ErrorTexts
