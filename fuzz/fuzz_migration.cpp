// A migration over a folder of arbitrary layouts and an arbitrary backup, as a broken install or
// a user's file would give them. Input: sections separated by NUL bytes; every section but the
// last is a layout file, the last one the backup: a .k4t9 file when it reads as one, otherwise
// three bytes of start address and the memory content from there. Repetition counts are left as
// the layout gives them.
// Checked: no crash, and a migration that succeeds gives bytes inside the address range.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Configuration/ConfigurationLoader.h"
#include "USB/Device/Api/Backup/File/BackupFile.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigration.h"

using namespace palmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir directory;
    if (!directory.isValid()) std::abort();
    std::vector<QByteArray> sections;
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            sections.emplace_back(reinterpret_cast<const char*>(data + start), static_cast<qsizetype>(i - start));
            start = i + 1;
        }
    }
    if (sections.size() > 5) return 0;  // a handful of layouts says as much as many

    QDir folder(directory.path());
    for (const QString& old : folder.entryList({QStringLiteral("*.json")}, QDir::Files)) folder.remove(old);
    for (size_t i = 0; i + 1 < sections.size(); ++i) {
        QFile file(folder.filePath(QStringLiteral("layout_%1.json").arg(i)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(sections[i]);
    }

    const QByteArray& last = sections.back();
    std::shared_ptr<BackupFile> backup;
    if (auto decoded = BackupFile::decode(last); decoded.ok()) {
        backup = decoded.value();
    } else {
        backup = std::make_shared<BackupFile>();
        if (last.size() >= 3) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(last.constData());
            uint64_t address = (uint64_t{bytes[0]} << 16) | (uint64_t{bytes[1]} << 8) | bytes[2];
            for (qsizetype i = 3; i < last.size() && address <= BackupFile::maximumAddress; ++i, ++address)
                backup->writeByte(address, bytes[i]);
        }
    }

    BackupMigration migration(std::make_shared<ConfigurationLoader>(directory.path()));
    auto migrated = migration.migrateToNewest(*backup);
    if (migrated.ok() && migrated.value()) {
        for (const auto& [address, entry] : migrated.value()->entries())
            if (address != entry.address || address > BackupFile::maximumAddress) std::abort();
    } else if (!migrated.ok() && migrated.error()->describe().empty()) {
        std::abort();
    }
    return 0;
}
