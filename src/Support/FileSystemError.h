#pragma once

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <string>

#include "Support/Error.h"
#include "Support/Result.h"

namespace palmora {

// A file the operating system would not let us read or write, with its path, the reason the
// system gave and, where it is known, the system's error number.
class FileSystemError final : public Error {
public:
    enum class Case { ReadFailed, WriteFailed };

    // `errorNumber` is kept only when it is the one the reason was made from (0 otherwise), so a
    // stale errno never names a wrong cause; by default it is errno at the caller's failure.
    FileSystemError(Case c, std::string path, std::string reason, int errorNumber = 0);
    static ErrorPtr readFailed(std::string path, std::string reason, int errorNumber = errno) {
        return makeError<FileSystemError>(Case::ReadFailed, std::move(path), std::move(reason), errorNumber);
    }
    static ErrorPtr writeFailed(std::string path, std::string reason, int errorNumber = errno) {
        return makeError<FileSystemError>(Case::WriteFailed, std::move(path), std::move(reason), errorNumber);
    }

    Case kind() const { return _case; }
    const std::string& path() const { return _path; }
    const std::string& reason() const { return _reason; }
    // ENOSPC, EACCES, ... or 0 when the system's number is not known.
    int errorNumber() const { return _errorNumber; }

    std::string typeName() const override { return "FileSystemError"; }
    std::string caseDescription() const override {
        return std::string(_case == Case::ReadFailed ? "ReadFailed" : "WriteFailed") + "(" + _path + ": " + _reason +
               ")";
    }

private:
    Case _case;
    std::string _path;
    std::string _reason;
    int _errorNumber = 0;
};

// The whole content of a file; FileSystemError.ReadFailed with the system's reason otherwise.
Result<QByteArray> readWholeFile(const QString& path);

}  // namespace palmora
