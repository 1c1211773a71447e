#pragma once

#include "USB/Device/Api/Backup/File/BackupFileInterface.h"
#include "USB/Device/Api/Backup/File/ByteRuns.h"

namespace palmora {

// A backup seen through a layer of its own writes: reads fall through to the base backup, writes
// stay here. Lets a migration be tried without copying, or changing, a large backup.
class BackupOverlay final : public BackupFileInterface {
public:
    explicit BackupOverlay(const BackupFileInterface& base) : _base(base) {}

    int64_t configVersion() const override { return _base.configVersion(); }
    void addData(uint64_t address, const Bytes& bytes) override;
    // An overlay is never saved: it is a trial.
    VoidResult save(const QString& path) const override;
    Result<uint8_t> readByte(uint64_t address) const override;
    void writeByte(uint64_t address, uint8_t value) override { _written.set(address, value); }
    // The base's bytes with the overlay's writes over them, built when asked for.
    const ByteRuns& hexDataRecords() const override;

private:
    const BackupFileInterface& _base;
    ByteRuns _written;
    mutable ByteRuns _merged;
};

}  // namespace palmora
