/*
 * Loads a firmware image from an optional path, folding each failure into an empty text.
 */
#include "USB/Device/Api/Update/Firmware/ExplicitArgumentHexFileContentResolver.h"

#include "Support/AppLogger.h"
#include "Support/FileAccess.h"
#include "Support/NativePath.h"
#include "USB/Device/Api/Update/Firmware/AsciiFileReader.h"

namespace palmora {

std::string ExplicitArgumentHexFileContentResolver::loadHexFileContent() {
    if (!_args.explicitHexFilePath) return {};
    const QString& path = *_args.explicitHexFilePath;
    // An empty or missing path returns before the log line, so the log names existing paths, even
    // when reading them fails.
    if (path.isEmpty() || pathKind(path) == PathKind::Missing) return {};
    std::string content = readAsciiFile(path).value_or(std::string());
    LOG_INFO("Loading hex-file " + displayPath(path));
    return content;
}

}  // namespace palmora
