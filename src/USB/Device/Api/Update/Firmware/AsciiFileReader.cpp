#include "USB/Device/Api/Update/Firmware/AsciiFileReader.h"

#include <QFile>
#include <algorithm>

namespace palmora {

std::optional<std::string> readAsciiFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; }))
        return std::nullopt;
    return bytes.toStdString();
}

}  // namespace palmora
