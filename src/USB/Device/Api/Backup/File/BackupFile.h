#pragma once

#include <QByteArray>
#include <memory>

#include "USB/Device/Api/Backup/File/BackupFileInterface.h"

namespace palmora {

// The backup file: a "k4t9;01" header line, one "AAAAAADD" row per byte in ascending address
// order, an empty line and the upper-case SHA-1 of everything before the hash line. Lines end
// with CR LF, the hash line has no line end.
class BackupFile final : public BackupFileInterface {
public:
    BackupFile() = default;

    // Reads a file without looking at its header line (BackupFileLoader checks that first).
    static Result<std::shared_ptr<BackupFile>> load(const QString& path);
    // The same for the file's bytes, in one pass over them.
    static Result<std::shared_ptr<BackupFile>> decode(const QByteArray& bytes);
    // Checks the hash line and the rows without keeping them.
    static VoidResult verify(const QByteArray& bytes);

    // The file's bytes as `save` writes them. Addresses need 24 bits or fewer (InvalidData).
    Result<QByteArray> encode() const;

    int64_t configVersion() const override { return _configVersion; }
    void addData(uint64_t address, const Bytes& bytes) override;
    VoidResult save(const QString& path) const override;
    Result<uint8_t> readByte(uint64_t address) const override;
    void writeByte(uint64_t address, uint8_t value) override;
    const ByteRuns& hexDataRecords() const override { return _hexDataRecords; }

    // Highest address a row can name.
    static constexpr uint64_t maximumAddress = 0xFFFFFF;

private:
    int64_t _configVersion = 1;
    ByteRuns _hexDataRecords;
};

}  // namespace palmora
