#include "USB/Device/Api/Verify/VerifyApi.h"

#include <algorithm>
#include <set>

#include "Configuration/ConfigurationError.h"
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
    // Only expected cells are walked, so a byte that was read but not expected is never reported.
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

void VerifyApi::nameItems(MemoryDifferences& differences, const Configuration& layout) {
    if (differences.empty()) return;
    auto settings = layout.settings();
    if (!settings.ok()) return;
    std::map<uint64_t, MemoryDifference*> wanted;
    for (auto& d : differences) wanted.emplace(d.address, &d);
    for (const auto& setting : settings.value()) {
        // The first name a cell gets stays, as the codec's first writer does.
        for (auto cell = wanted.lower_bound(setting.address);
             cell != wanted.end() && cell->first < setting.address + setting.size; ++cell)
            if (cell->second->item.empty()) cell->second->item = setting.name;
    }
}

std::vector<std::pair<uint64_t, uint32_t>> VerifyApi::readRuns(const MigratedBackupData& expected) {
    std::vector<std::pair<uint64_t, uint32_t>> runs;
    for (const auto& [address, entry] : expected.entries()) {
        if (!runs.empty() && runs.back().first + runs.back().second == address &&
            runs.back().second < BackupApi::kBlockSize) {
            ++runs.back().second;
        } else {
            runs.emplace_back(address, 1);
        }
    }
    return runs;
}

void VerifyApi::leaveAfterFailure(const ErrorPtr& error) {
    // The unit was only read: its application can be started again whatever the failure.
    const bool runs = isStop(error) ? returnToApplicationAfterStop(device) : returnToApplication(device);
    _leftIn = runs ? UnitState::Application : UnitState::BootLoader;
}

VoidResult VerifyApi::readInBootLoader(const CancellationTokenPtr& token, const ProgressCallback& progress,
                                       const std::function<VoidResult()>& read) {
    // Reading needs the boot loader.
    auto bootLoader = _softwareSwitch.startBootLoaderSync(token, progress);
    if (!bootLoader.ok()) return bootLoader.error();
    if (!bootLoader.value())
        return DeviceError::openError(DeviceError::OpenReason::BootLoaderNotStarted, "Can not start bootloader");
    _leftIn = UnitState::BootLoader;
    if (auto done = read(); !done.ok()) {
        leaveAfterFailure(done.error());
        return done.error();
    }
    auto application = _softwareSwitch.startApplicationSync(token, progress);
    if (!application.ok()) {
        if (isStop(application.error())) {
            leaveAfterFailure(application.error());
        } else {
            _leftIn = UnitState::BootLoader;
        }
        return application.error();
    }
    if (!application.value()) {
        _leftIn = UnitState::BootLoader;
        return DeviceError::openError(DeviceError::OpenReason::ApplicationNotStarted, "Can not start application");
    }
    _leftIn = UnitState::Application;
    return {};
}

Result<std::map<uint64_t, uint8_t>> VerifyApi::readCells(const MigratedBackupData& cells,
                                                         const CancellationTokenPtr& token,
                                                         const ProgressCallback& progress) {
    const auto runs = readRuns(cells);
    std::map<uint64_t, uint8_t> found;
    if (runs.empty()) return found;
    if (runs.back().first + runs.back().second - 1 > 0xFFFFFF) return ConfigurationError::invalidConfiguration();
    auto read = readInBootLoader(token, progress, [&]() -> VoidResult {
        for (size_t i = 0; i < runs.size(); ++i) {
            const auto [first, count] = runs[i];
            auto memory = _backupApi.backupSync(static_cast<uint32_t>(first), static_cast<uint32_t>(first + count - 1),
                                                token, nullptr);
            if (!memory.ok()) return memory.error();
            for (const auto& [address, value] : memory.value()->hexDataRecords()) found[address] = value;
            report(progress, static_cast<double>(i + 1) / static_cast<double>(runs.size()));
        }
        return {};
    });
    if (!read.ok()) return read.error();
    return found;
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
    std::shared_ptr<BackupFile> memory;
    auto read = readInBootLoader(token, progress, [&]() -> VoidResult {
        auto read = _backupApi.backupSync(static_cast<uint32_t>(first), static_cast<uint32_t>(last), token, progress);
        if (!read.ok()) return read.error();
        memory = read.value();
        return {};
    });
    if (!read.ok()) return read.error();
    return memory;
}

Result<MemoryDifferences> VerifyApi::verifySync(const MigratedBackupData& expected, const Configuration& layout,
                                                const CancellationTokenPtr& token, const ProgressCallback& progress) {
    auto found = readCells(expected, token, progress);
    if (!found.ok()) return found.error();
    MemoryDifferences differences;
    for (const auto& [address, entry] : expected.entries()) {
        const auto cell = found.value().find(address);
        if (cell == found.value().end()) {
            differences.push_back({address, entry.data, std::nullopt, {}});
        } else if (cell->second != entry.data) {
            differences.push_back({address, entry.data, cell->second, {}});
        }
    }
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
