// Feeds arbitrary bytes to the backup file loader through a real file, as a user's file arrives.
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "USB/Device/Api/Backup/File/BackupFile.h"
#include "USB/Device/Api/Backup/File/BackupFileLoader.h"

using namespace palmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir directory;
    static const QString path = directory.filePath(QStringLiteral("input.k4t9"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    auto loaded = BackupFileLoader::loadBackup(path);
    if (loaded.ok()) {
        // What loads must save again and come back the same.
        auto bytes = static_cast<const BackupFile&>(*loaded.value()).encode();
        if (bytes.ok()) {
            auto again = BackupFile::decode(bytes.value());
            if (!again.ok() || again.value()->hexDataRecords() != loaded.value()->hexDataRecords()) __builtin_trap();
        }
    }
    // The reader on its own, without the header check first.
    (void)BackupFile::decode(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
