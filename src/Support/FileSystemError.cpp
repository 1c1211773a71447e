#include "Support/FileSystemError.h"

#include <QFile>

namespace palmora {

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
