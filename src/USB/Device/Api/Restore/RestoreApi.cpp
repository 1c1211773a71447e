#include "USB/Device/Api/Restore/RestoreApi.h"

#include "Configuration/ConfigurationError.h"
#include "USB/Device/Api/SyncCall.h"
#include "USB/Device/DeviceError.h"

namespace palmora {

// Entries at 0x100 to 0x111 give a full block at 0x100 and one at 0x110 with two bytes, padded
// with the fill for 0x112 and 0x113. The cutting relies on the entries coming in ascending address
// order.
std::map<uint64_t, Bytes> RestoreApi::blocks(const MigratedBackupData& data, const std::map<uint64_t, uint8_t>& fill) {
    std::map<uint64_t, Bytes> result;
    uint64_t key = 0;
    Bytes* current = nullptr;
    std::optional<uint64_t> previous;
    for (const auto& [address, entry] : data.entries()) {
        const bool continues = previous && address == *previous + 1;
        // The first entry never continues a run, so current is set before its size is read.
        if (!continues || current->size() == kBlockSize) {
            key = address;
            current = &result[key];
        }
        current->push_back(entry.data);
        previous = address;
    }
    // Padding lands on cells the layout may not describe: they keep the backup's own byte where
    // it has one, so a restore changes nothing it was not asked to.
    for (auto& [address, bytes] : result) {
        // Padding can reach into the next run: entries at 0x100 and 0x102 make the first block
        // cover 0x102 as well. The block at 0x102 comes later in the map and puts the migrated
        // byte there, so blocks must be sent in ascending order.
        while (bytes.size() % 4 != 0) {
            const auto kept = fill.find(address + bytes.size());
            bytes.push_back(kept != fill.end() ? kept->second : uint8_t{0xFF});
        }
    }
    return result;
}

// Cuts with an empty fill, since the block sizes do not depend on it. A cell may appear twice when
// runs lie close together.
std::vector<uint64_t> RestoreApi::paddingCells(const MigratedBackupData& data) {
    std::vector<uint64_t> cells;
    for (const auto& [address, bytes] : blocks(data)) {
        // A block holds the run of entries from its key, at most 16; padding follows it.
        size_t used = 0;
        while (used < kBlockSize && data.entries().count(address + used)) ++used;
        for (size_t k = used; k < bytes.size(); ++k) cells.push_back(address + k);
    }
    return cells;
}

DeviceCommandPtr RestoreApi::writeCommand(uint64_t address, const Bytes& bytes) {
    Bytes data;
    data.reserve(bytes.size() + 1);
    // The command's own address field has 16 bits, so bits 23..16 travel as the first data byte:
    // 0x012345 becomes 0x01 here and 0x2345 in the field.
    data.push_back(static_cast<uint8_t>((address >> 16) & 0xFF));
    data.insert(data.end(), bytes.begin(), bytes.end());
    std::string title = "restore " + hex2(address) + " data: 0x";
    for (uint8_t b : data) title += hex2(b);
    return std::make_shared<DeviceCommand>(kModId, static_cast<uint16_t>(address & 0xFFFF), std::move(data),
                                           std::move(title));
}

VoidResult sendAndWait(DeviceApiBase& api, const DeviceCommandPtr& command, const CancellationTokenPtr& token) {
    auto answer = waitForCompletion<bool>(
        *api.timing(),
        [&](auto done) {
            // The response's content is dropped; success is reduced to true and an error is passed
            // on.
            api.sendCommandWithTimeoutAsync(command, token, std::nullopt,
                                            [done = std::move(done)](Result<DeviceCommandResponse> response) {
                                                if (!response.ok()) {
                                                    done(response.error());
                                                } else {
                                                    done(true);
                                                }
                                            });
        },
        [] { return Result<bool>(DeviceError::timeOut()); });
    if (!answer.ok()) return answer.error();
    return {};
}

MigratedBackupData RestoreApi::writtenCells(const MigratedBackupData& data, const std::map<uint64_t, uint8_t>& fill) {
    // The entries end as written (a block that pads over the next group's start comes before
    // that group's own block); a padding cell takes its fill, the same whichever block pads it.
    MigratedBackupData cells = data;
    for (uint64_t cell : paddingCells(data)) {
        const auto kept = fill.find(cell);
        if (kept != fill.end() && !data.entries().count(cell)) cells.insert(Entry{cell, kept->second});
    }
    return cells;
}

VoidResult RestoreApi::restoreSync(const MigratedBackupData& data, const CancellationTokenPtr& token,
                                   const ProgressCallback& progress, const std::map<uint64_t, uint8_t>& fill) {
    // The frame carries 24 address bits; a larger address would land on another cell.
    if (!data.empty() && data.entries().rbegin()->first > kMaximumAddress)
        return ConfigurationError::invalidConfiguration();
    return restoreBlocksSync(blocks(data, fill), token, progress);
}

VoidResult RestoreApi::restoreBlocksSync(const std::map<uint64_t, Bytes>& allBlocks, const CancellationTokenPtr& token,
                                         const ProgressCallback& progress) {
    if (!allBlocks.empty() && allBlocks.rbegin()->first + allBlocks.rbegin()->second.size() - 1 > kMaximumAddress)
        return ConfigurationError::invalidConfiguration();
    const double n = static_cast<double>(allBlocks.size());
    size_t i = 0;
    for (const auto& [address, bytes] : allBlocks) {
        auto written = sendAndWait(*this, writeCommand(address, bytes), token);
        if (!written.ok()) return written;
        ++i;
        if (progress) progress(static_cast<double>(i) / n);
    }
    return {};
}

}  // namespace palmora
