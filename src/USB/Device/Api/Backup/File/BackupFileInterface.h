#pragma once

#include <QString>
#include <cstdint>

#include "Support/Bytes.h"
#include "Support/Result.h"
#include "USB/Device/Api/Backup/File/ByteRuns.h"

namespace palmora {

// A copy of the unit's configuration memory, one byte per address. Not shared between threads
// while an operation runs: the processes use it from their own queue.
class BackupFileInterface {
public:
    virtual ~BackupFileInterface() = default;

    // The version number of the file's header line; always 1 for backups this system makes.
    virtual int64_t configVersion() const = 0;

    // Stores byte k of `bytes` at address + k, replacing what was there.
    virtual void addData(uint64_t address, const Bytes& bytes) = 0;

    // Writes the file atomically; a failed save leaves any previous file as it was.
    virtual VoidResult save(const QString& path) const = 0;

    // The byte at an address; BackupFileError.AddressNotFound when the backup has none.
    virtual Result<uint8_t> readByte(uint64_t address) const = 0;
    virtual void writeByte(uint64_t address, uint8_t value) = 0;

    // Every stored byte by address, ascending, held as runs of consecutive addresses.
    virtual const ByteRuns& hexDataRecords() const = 0;
};

}  // namespace palmora
