// The readers of the user's files on arbitrary file content: the text reader under the firmware
// image sources, the explicit image source with the HEX reader behind it, and the backup loader's
// header check. Checked: the text reader gives the file exactly when it is all ASCII.
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Experimentel/ExperimentelOptions.h"
#include "USB/Device/Api/Backup/File/BackupFileLoader.h"
#include "USB/Device/Api/Update/Firmware/AsciiFileReader.h"
#include "USB/Device/Api/Update/Firmware/ExplicitArgumentHexFileContentResolver.h"
#include "USB/Device/Api/Update/Firmware/HexFileLoadService.h"

using namespace palmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir directory;
    static const QString path = directory.filePath(QStringLiteral("input.hex"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    }
    bool ascii = true;
    for (size_t i = 0; i < size; ++i) ascii = ascii && data[i] < 0x80;

    const auto text = readAsciiFile(path);
    if (text.has_value() != ascii) std::abort();
    if (text && *text != std::string(reinterpret_cast<const char*>(data), size)) std::abort();

    ExperimentelOptions options;
    options.explicitHexFilePath = path;
    options.cleanHexFile = size % 2 == 0;
    HexFileLoadService service(std::make_shared<ExplicitArgumentHexFileContentResolver>(options), HexFileInterpreter(),
                               options);
    (void)service.loadHexFile();

    (void)BackupFileLoader::headerMatches(
        QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
