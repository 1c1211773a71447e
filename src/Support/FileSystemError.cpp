#include "Support/FileSystemError.h"

#include <QFile>
#include <cstring>

namespace palmora {

FileSystemError::FileSystemError(Case c, std::string path, std::string reason, int errorNumber)
    : _case(c), _path(std::move(path)), _reason(std::move(reason)) {
    if (errorNumber != 0 && _reason == std::strerror(errorNumber)) _errorNumber = errorNumber;
}

Result<QByteArray> readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileSystemError::readFailed(path.toStdString(), file.errorString().toStdString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return FileSystemError::readFailed(path.toStdString(), file.errorString().toStdString());
    return bytes;
}

}  // namespace palmora
