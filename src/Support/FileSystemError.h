#pragma once

#include <QByteArray>
#include <QString>
#include <string>

#include "Support/Error.h"
#include "Support/Result.h"

namespace palmora {

// A file the operating system would not let us read or write, with its path, what went wrong
// (so that a front end can give advice) and the reason the system gave.
class FileSystemError final : public Error {
public:
    enum class Case { ReadFailed, WriteFailed };
    enum class Cause {
        Other,
        NotFound,          // ENOENT: no such file, or a folder on the way is missing
        PermissionDenied,  // EACCES, EPERM, EROFS
        IsFolder,          // the path names a folder
        NotRegularFile,    // a device node, FIFO or socket
        TooLarge,          // an input over the size bound that the reason names
        DiskFull,          // ENOSPC, EDQUOT
        FileTooLarge,      // EFBIG: over the file-size limit (ulimit -f) or the file system's
        IOError,           // EIO
        NameTooLong,       // ENAMETOOLONG
        Changed,           // what was written did not read back the same
    };

    FileSystemError(Case c, std::string path, std::string reason, Cause cause = Cause::Other)
        : _case(c), _cause(cause), _path(std::move(path)), _reason(std::move(reason)) {}
    static ErrorPtr readFailed(std::string path, std::string reason, Cause cause = Cause::Other) {
        return makeError<FileSystemError>(Case::ReadFailed, std::move(path), std::move(reason), cause);
    }
    static ErrorPtr writeFailed(std::string path, std::string reason, Cause cause = Cause::Other) {
        return makeError<FileSystemError>(Case::WriteFailed, std::move(path), std::move(reason), cause);
    }
    // The error for a failed system call, its cause taken from errno's value.
    static ErrorPtr fromErrno(Case c, std::string path, int error);
    static Cause causeOf(int error);
    static std::string causeName(Cause cause);

    Case kind() const { return _case; }
    Cause cause() const { return _cause; }
    const std::string& path() const { return _path; }
    const std::string& reason() const { return _reason; }

    std::string typeName() const override { return "FileSystemError"; }
    // "WriteFailed(DiskFull, /tmp/a.k4t9: No space left on device)"
    std::string caseDescription() const override;

private:
    Case _case;
    Cause _cause;
    std::string _path;
    std::string _reason;
};

// "PATH: reason" for a FileSystemError (what a message to the user names), the error's
// description otherwise.
std::string fileErrorText(const ErrorPtr& error);

// The whole content of a regular file of at most the input bound; FileSystemError.ReadFailed with
// its cause otherwise (see readInputFile).
Result<QByteArray> readWholeFile(const QString& path);

}  // namespace palmora
