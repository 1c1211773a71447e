#include "USB/Device/Api/Update/Firmware/ExplicitArgumentHexFileContentResolver.h"

#include <QFileInfo>

#include "Support/AppLogger.h"
#include "USB/Device/Api/Update/Firmware/AsciiFileReader.h"

namespace palmora {

std::string ExplicitArgumentHexFileContentResolver::loadHexFileContent() {
    if (!_args.explicitHexFilePath) return {};
    const QString& path = *_args.explicitHexFilePath;
    if (path.isEmpty() || !QFileInfo::exists(path)) return {};
    std::string content = readAsciiFile(path).value_or(std::string());
    LOG_INFO("Loading hex-file " + path.toStdString());
    return content;
}

}  // namespace palmora
