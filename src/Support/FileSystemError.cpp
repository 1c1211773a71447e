/*
 * Maps errno values to errors that carry a path, a cause and the system's text, and turns such
 * errors back into text. fromErrno takes its cause from causeOf, and caseDescription puts that
 * cause's name before the path. The functions share no mutable state.
 */
#include "Support/FileSystemError.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "Support/FileAccess.h"

namespace palmora {

FileSystemError::Cause FileSystemError::causeOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return Cause::NotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return Cause::PermissionDenied;
        case EISDIR:
            return Cause::IsFolder;
        case ENOSPC:
        case EDQUOT:
            return Cause::DiskFull;
        case EFBIG:
            return Cause::FileTooLarge;
        case EIO:
            return Cause::IOError;
        case ENAMETOOLONG:
            return Cause::NameTooLong;
        // An errno without a cause of its own still keeps its system text, since fromErrno stores
        // the message beside the cause.
        default:
            return Cause::Other;
    }
}

ErrorPtr FileSystemError::fromErrno(Case c, std::string path, int error) {
    return makeError<FileSystemError>(c, std::move(path), std::generic_category().message(error), causeOf(error));
}

std::string FileSystemError::causeName(Cause cause) {
    switch (cause) {
        case Cause::Other:
            return "Other";
        case Cause::NotFound:
            return "NotFound";
        case Cause::PermissionDenied:
            return "PermissionDenied";
        case Cause::IsFolder:
            return "IsFolder";
        case Cause::NotRegularFile:
            return "NotRegularFile";
        case Cause::TooLarge:
            return "TooLarge";
        case Cause::DiskFull:
            return "DiskFull";
        case Cause::FileTooLarge:
            return "FileTooLarge";
        case Cause::IOError:
            return "IOError";
        case Cause::NameTooLong:
            return "NameTooLong";
        case Cause::Changed:
            return "Changed";
    }
    // Reached only by a value that is no enumerator; the switch has no default, so compilers can
    // warn when a new cause lacks a name.
    return "Other";
}

std::string FileSystemError::caseDescription() const {
    std::string text = _case == Case::ReadFailed ? "ReadFailed(" : "WriteFailed(";
    // Other adds nothing to the text, so it is left out: "ReadFailed(/tmp/a: reason)".
    if (_cause != Cause::Other) text += causeName(_cause) + ", ";
    return text + _path + ": " + _reason + ")";
}

// A null error skips the cast and goes to describe, as errors of other types do.
std::string fileErrorText(const ErrorPtr& error) {
    if (const auto* file = error ? error->as<FileSystemError>() : nullptr) return file->path() + ": " + file->reason();
    return describe(error);
}

Result<QByteArray> readWholeFile(const QString& path) { return readInputFile(path); }

}  // namespace palmora
