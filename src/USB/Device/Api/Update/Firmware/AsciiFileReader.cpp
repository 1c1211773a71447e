/*
 * Reads a file in full and accepts it as text if each byte is ASCII; an empty file gives an empty
 * text, not an absent one.
 */
#include "USB/Device/Api/Update/Firmware/AsciiFileReader.h"

#include <algorithm>

#include "Support/FileSystemError.h"

namespace palmora {

std::optional<std::string> readAsciiFile(const QString& path) {
    auto read = readWholeFile(path);
    if (!read) return std::nullopt;
    const QByteArray& bytes = read.value();
    // Without the cast, a signed char would make bytes from 0x80 up negative and let them pass.
    if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; }))
        return std::nullopt;
    return bytes.toStdString();
}

}  // namespace palmora
