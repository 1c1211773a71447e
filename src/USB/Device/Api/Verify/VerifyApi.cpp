#include "USB/Device/Api/Verify/VerifyApi.h"

#include <algorithm>
#include <set>

#include "Configuration/HexNumber.h"
#include "Support/AppLogger.h"
#include "USB/Device/Api/ProcessSupport.h"
#include "USB/Device/Api/Verify/VerifyError.h"
#include "USB/Device/DeviceError.h"

namespace palmora {

VerifyApi::VerifyApi(DeviceInterfacePtr device) : DeviceApiBase(device), _softwareSwitch(device), _backupApi(device) {}

void VerifyApi::setStopToken(CancellationTokenPtr stop) {
    _softwareSwitch.setStopToken(stop);
    _backupApi.setStopToken(stop);
    DeviceApiBase::setStopToken(std::move(stop));
}

MemoryDifferences VerifyApi::compare(const MigratedBackupData& expected, const ByteRuns& found) {
    MemoryDifferences differences;
    for (const auto& [address, entry] : expected.entries()) {
        const auto cell = found.find(address);
        if (cell == found.end()) {
            differences.push_back({address, entry.data, std::nullopt, {}});
        } else if (cell->second != entry.data) {
            differences.push_back({address, entry.data, cell->second, {}});
        }
    }
    return differences;
}

namespace {

// The cells a layout reads for each element repetition, walked as the codec walks them:
// "Item.<repetition>.Element.<index>". Stops at the 24-bit space so a degenerate layout ends.
std::map<uint64_t, std::string> cellNames(const Configuration& layout, const std::set<uint64_t>& wanted) {
    std::map<uint64_t, std::string> names;
    if (wanted.empty()) return names;
    const uint64_t lowest = *wanted.begin();
    const uint64_t highest = *wanted.rbegin();
    constexpr int64_t space = 0x1000000;
    for (const auto& item : layout.data) {
        if (!item.elements) continue;
        std::optional<uint64_t> running;
        int64_t repetitions = 1;
        if (item.address) {
            running = hexNumber<uint64_t>(*item.address);
            repetitions = item.count;
        }
        for (int64_t i = 1; i <= repetitions && (!running || *running <= highest); ++i) {
            const auto before = running;
            for (const auto& element : *item.elements) {
                std::optional<uint64_t> start = running;
                if (element.address)
                    if (auto own = hexNumber<uint64_t>(*element.address)) start = *own;
                if (!start || !element.size || element.count < 1) continue;
                const uint64_t size = *element.size;
                const uint64_t span = size * static_cast<uint64_t>(std::min(element.count, space));
                if (size > 0 && *start <= highest && *start + span > lowest) {
                    for (int64_t j = 0; j < element.count && *start + j * size <= highest; ++j) {
                        const std::string name =
                            item.key + "." + std::to_string(i) + "." + element.key + "." + std::to_string(j);
                        for (uint64_t k = 0; k < size; ++k) {
                            const uint64_t cell = *start + j * size + k;
                            if (wanted.count(cell)) names.emplace(cell, name);
                        }
                    }
                }
                if (running) *running += span;
            }
            // Further repetitions would name the same cells again.
            if (running == before) break;
        }
    }
    return names;
}

}  // namespace

void VerifyApi::nameItems(MemoryDifferences& differences, const Configuration& layout) {
    std::set<uint64_t> wanted;
    for (const auto& d : differences) wanted.insert(d.address);
    const auto names = cellNames(layout, wanted);
    for (auto& d : differences) {
        const auto name = names.find(d.address);
        if (name != names.end()) d.item = name->second;
    }
}

Result<std::shared_ptr<BackupFile>> VerifyApi::readMemorySync(const MigratedBackupData& expected,
                                                              const Configuration& layout,
                                                              const CancellationTokenPtr& token,
                                                              const ProgressCallback& progress) {
    auto range = readAddressRange(layout.header);
    if (!range.ok()) return range.error();
    uint64_t first = range.value().first;
    uint64_t last = range.value().last;
    if (!expected.empty()) {
        first = std::min<uint64_t>(first, expected.entries().begin()->first);
        last = std::max<uint64_t>(last, expected.entries().rbegin()->first);
    }
    // Reading needs the boot loader.
    auto bootLoader = _softwareSwitch.startBootLoaderSync(token, progress);
    if (!bootLoader.ok()) return bootLoader.error();
    if (!bootLoader.value())
        return DeviceError::openError(DeviceError::OpenReason::BootLoaderNotStarted, "Can not start bootloader");
    auto memory = _backupApi.backupSync(static_cast<uint32_t>(first), static_cast<uint32_t>(last), token, progress);
    if (!memory.ok()) {
        if (isStop(memory.error())) returnToApplicationAfterStop(device);
        return memory.error();
    }
    auto application = _softwareSwitch.startApplicationSync(token, progress);
    if (!application.ok()) {
        if (isStop(application.error())) returnToApplicationAfterStop(device);
        return application.error();
    }
    if (!application.value())
        return DeviceError::openError(DeviceError::OpenReason::ApplicationNotStarted, "Can not start application");
    return memory.value();
}

Result<MemoryDifferences> VerifyApi::verifySync(const MigratedBackupData& expected, const Configuration& layout,
                                                const CancellationTokenPtr& token, const ProgressCallback& progress) {
    auto memory = readMemorySync(expected, layout, token, progress);
    if (!memory.ok()) return memory.error();
    auto differences = compare(expected, memory.value()->hexDataRecords());
    nameItems(differences, layout);
    return differences;
}

VoidResult VerifyApi::verifyWritten(const MigratedBackupData& written, const Configuration& layout,
                                    const CancellationTokenPtr& token,
                                    const ProcessInterface::ProgressCallback& progress,
                                    const ProcessInterface::StateCallback& state,
                                    const ProcessInterface::TextFunction& text) {
    report(state, text, ProcessStep::Verify, "ZODIDU_Verify the written data...");
    report(progress, 0);
    auto differences = verifySync(written, layout, token, progress);
    if (!differences.ok()) return differences.error();
    if (!differences.value().empty()) {
        LOG_ERROR("Verify found " + std::to_string(differences.value().size()) +
                  " cells that differ from what was written");
        return VerifyError::differences(std::move(differences).value());
    }
    LOG_INFO("Verify found the written data in the unit");
    return {};
}

}  // namespace palmora
