#include "USB/Device/Api/Update/Firmware/HexFileContentResolver.h"

#include <QDir>
#include <QStringList>

#include "Support/FatalStop.h"
#include "Support/ResourceDirectory.h"
#include "USB/Device/Api/Update/Firmware/AsciiFileReader.h"

namespace palmora {

std::string HexFileContentResolver::loadHexFileContent() {
    const QDir directory(_resourceDirectory.isEmpty() ? ResourceDirectory::path() : _resourceDirectory);
    // Case-sensitive like the build step that installs "*.hex" product data; sorted so that
    // the message lists the files in a stable order.
    const QStringList names =
        directory.entryList({QStringLiteral("*.hex")}, QDir::Files | QDir::CaseSensitive, QDir::Name);
    QStringList paths;
    for (const QString& name : names) paths << directory.absoluteFilePath(name);

    if (paths.isEmpty()) fatalStop(kMissingMessage);
    if (paths.size() > 1) fatalStop(kTooManyMessage + paths.join(QLatin1Char(',')).toStdString());

    auto content = readAsciiFile(paths.front());
    if (!content) fatalStop(kUnreadableMessage + paths.front().toStdString());
    return std::move(*content);
}

}  // namespace palmora
