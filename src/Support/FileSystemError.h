#pragma once

#include <QByteArray>
#include <QString>
#include <string>

#include "Support/Error.h"
#include "Support/Result.h"

namespace palmora {

// A file the operating system would not let us read or write, with its path and the reason
// the system gave.
class FileSystemError final : public Error {
public:
    enum class Case { ReadFailed, WriteFailed };

    FileSystemError(Case c, std::string path, std::string reason)
        : _case(c), _path(std::move(path)), _reason(std::move(reason)) {}
    static ErrorPtr readFailed(std::string path, std::string reason) {
        return makeError<FileSystemError>(Case::ReadFailed, std::move(path), std::move(reason));
    }
    static ErrorPtr writeFailed(std::string path, std::string reason) {
        return makeError<FileSystemError>(Case::WriteFailed, std::move(path), std::move(reason));
    }

    Case kind() const { return _case; }
    const std::string& path() const { return _path; }
    const std::string& reason() const { return _reason; }

    std::string typeName() const override { return "FileSystemError"; }
    std::string caseDescription() const override {
        return std::string(_case == Case::ReadFailed ? "ReadFailed" : "WriteFailed") + "(" + _path + ": " + _reason +
               ")";
    }

private:
    Case _case;
    std::string _path;
    std::string _reason;
};

// The whole content of a file; FileSystemError.ReadFailed with the system's reason otherwise.
Result<QByteArray> readWholeFile(const QString& path);

}  // namespace palmora
