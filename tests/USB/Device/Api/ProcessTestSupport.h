#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../LinkTestSupport.h"
#include "Configuration/ConfigurationLoader.h"
#include "LoopbackWiring.h"
#include "Support/Timing.h"
#include "TestSupport/FakeClock.h"
#include "USB/Device/Api/Backup/File/BackupFile.h"
#include "USB/Device/Api/Hardware/DeviceInfo.h"
#include "USB/Device/Api/ProcessInterface.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigration.h"
#include "USB/Device/Api/Restore/RestoreApi.h"
#include "USB/Device/Device.h"
#include "USB/Device/LoopbackSerialPort.h"
#include "USB/GlobalConstants.h"
#include "VirtualUnit.h"

namespace palmora::test {

// The simulated unit on an in-process loopback port, with an open Device talking to it.
struct LoopbackUnit {
    std::shared_ptr<VirtualUnit> unit = std::make_shared<VirtualUnit>();
    std::shared_ptr<LoopbackSerialPort> port = LoopbackSerialPort::create("loopback", "loopback");
    DevicePtr device;

    // The Device's limits: `timing`, else the real ones.
    explicit LoopbackUnit(TimingPtr timing = nullptr) {
        connectToLoopback(unit, port);
        device = Device::create(port, GlobalConstants::baudRate, timing ? timing : Timing::standard());
        EXPECT_TRUE(device->open().ok());
    }
    ~LoopbackUnit() { (void)device->close(); }
};

// Everything a process reports, in order, with the thread it came on.
class ProcessRecorder {
public:
    struct Progress {
        double value;
        std::thread::id thread;
    };

    ProcessInterface::ProgressCallback progress() {
        return [this](double value) {
            std::lock_guard lock(_mutex);
            _progress.push_back({value, std::this_thread::get_id()});
        };
    }
    ProcessInterface::StateCallback state() {
        return [this](const ProcessState& state) {
            std::lock_guard lock(_mutex);
            _states.push_back(state.text.value_or("<absent>"));
            _steps.push_back(state.step);
            _stateThread = std::this_thread::get_id();
            if (onState) onState(_states.back());
        };
    }
    ProcessInterface::Completion completion() {
        return [this](const ErrorPtr& error) {
            if (onCompletion) onCompletion(error);
            // Told under the lock: once the waiter sees the end it may destroy this recorder.
            std::lock_guard lock(_mutex);
            _errors.push_back(error);
            _completionThread = std::this_thread::get_id();
            _ended.notify_all();
        };
    }

    // Waits for the completion and a moment longer, so that a second one would be seen.
    ErrorPtr waitForEnd(double seconds = 20) {
        std::unique_lock lock(_mutex);
        const bool ended =
            _ended.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return !_errors.empty(); });
        EXPECT_TRUE(ended) << "the process did not end";
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        lock.lock();
        EXPECT_EQ(_errors.size(), 1u) << "the completion must come exactly once";
        return _errors.empty() ? nullptr : _errors.front();
    }

    std::vector<std::string> states() const {
        std::lock_guard lock(_mutex);
        return _states;
    }
    // The typed phase of each state report, in the same order.
    std::vector<ProcessStep> steps() const {
        std::lock_guard lock(_mutex);
        return _steps;
    }
    // The values reported on the process's own queue (the thread of the state texts), in order.
    std::vector<double> queueProgress() const { return progressWhere(true); }
    // The values that came from elsewhere: the switch commands' 1 from the device's delivery thread.
    std::vector<double> otherProgress() const { return progressWhere(false); }
    std::optional<std::thread::id> completionThread() const {
        std::lock_guard lock(_mutex);
        return _completionThread;
    }
    size_t completions() const {
        std::lock_guard lock(_mutex);
        return _errors.size();
    }

    std::function<void(const std::string&)> onState;
    std::function<void(const ErrorPtr&)> onCompletion;

private:
    std::vector<double> progressWhere(bool onQueue) const {
        std::lock_guard lock(_mutex);
        std::vector<double> out;
        for (const auto& p : _progress)
            if ((p.thread == _stateThread) == onQueue) out.push_back(p.value);
        return out;
    }

    mutable std::mutex _mutex;
    std::condition_variable _ended;
    std::vector<Progress> _progress;
    std::vector<std::string> _states;
    std::vector<ProcessStep> _steps;
    std::vector<ErrorPtr> _errors;
    std::thread::id _stateThread;
    std::optional<std::thread::id> _completionThread;
};

// For a run against a unit that leaves a command unanswered, with the Device's limits on `clock`:
// once that command (`silentModId`) has reached the unit, lets its wait of `seconds` pass (the run
// must not end a moment before) and waits for the end.
inline ErrorPtr endAfterSilence(ProcessRecorder& recorder, FakeClock& clock, const VirtualUnit& unit,
                                uint8_t silentModId, double seconds) {
    if (eventually([&] { return unit.commandCount(silentModId) >= 1; })) {
        letTheWaitPass(clock, seconds, [&] { return recorder.completions() > 0; });
    } else {
        ADD_FAILURE() << "the command never reached the unit";
    }
    // Whatever went wrong above, the run must not hold the test.
    if (::testing::Test::HasFailure()) clock.advance(1e6);
    return recorder.waitForEnd();
}

// The shipped sample layouts.
inline std::shared_ptr<ConfigurationLoader> sampleLayouts() {
    return std::make_shared<ConfigurationLoader>(QString(PALMORA_TEST_RESOURCES));
}

inline Configuration newestSampleLayout() {
    auto all = sampleLayouts()->loadConfigurations();
    EXPECT_TRUE(all.ok());
    return all.ok() ? all.value().back() : Configuration{};
}

// A layout with the given address texts and no items.
inline Configuration layoutWithRange(std::string start, std::string end) {
    Configuration configuration;
    configuration.header.startAddress = std::move(start);
    configuration.header.endAddress = std::move(end);
    configuration.header.version = 1;
    return configuration;
}

// A backup of the unit's memory over first..last, as a backup run would make it.
inline std::shared_ptr<BackupFile> backupOf(const VirtualUnit& unit, uint32_t first, uint32_t last) {
    auto backup = std::make_shared<BackupFile>();
    backup->addData(first, unit.readMemory(first, last - first + 1));
    return backup;
}

// What the migration of a backup gives, computed on a copy.
inline MigratedBackupData migratedCopy(const BackupFileInterface& backup,
                                       std::shared_ptr<ConfigurationLoaderInterface> loader = sampleLayouts(),
                                       std::optional<int64_t> fromLayout = std::nullopt) {
    BackupFile copy;
    for (const auto& [address, value] : backup.hexDataRecords()) copy.writeByte(address, value);
    auto migrated = BackupMigration(std::move(loader)).migrateToNewest(copy, fromLayout);
    EXPECT_TRUE(migrated.ok() && migrated.value());
    return migrated.ok() && migrated.value() ? *migrated.value() : MigratedBackupData{};
}

// The unit's memory after a restore of `migrated` from `backup` into `before`: the blocks as the
// restore writes them, padding (the backup's own bytes) included, in ascending order.
inline Bytes memoryAfterRestore(Bytes before, const MigratedBackupData& migrated, const BackupFileInterface& backup) {
    const std::map<uint64_t, uint8_t> fill(backup.hexDataRecords().begin(), backup.hexDataRecords().end());
    for (const auto& [address, block] : RestoreApi::blocks(migrated, fill))
        for (size_t k = 0; k < block.size() && address + k < before.size(); ++k) before[address + k] = block[k];
    return before;
}

// The bytes a backup file holds over first..last; an absent byte fails the test.
inline Bytes bytesOf(const BackupFileInterface& backup, uint32_t first, uint32_t last) {
    Bytes out;
    for (uint64_t a = first; a <= last; ++a) {
        auto byte = backup.readByte(a);
        EXPECT_TRUE(byte.ok()) << "no byte at " << a;
        out.push_back(byte.ok() ? byte.value() : 0);
    }
    return out;
}

inline QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// 5 March 2024, 14:07:09 local time: the clock bytes 18 03 05 0E 07 09.
inline QDateTime fixedClock() { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); }
inline const std::array<uint8_t, 6> kFixedClockBytes{0x18, 0x03, 0x05, 0x0E, 0x07, 0x09};

// The fractions i / n of a transfer of n steps.
inline std::vector<double> fractions(size_t n) {
    std::vector<double> out;
    for (size_t i = 1; i <= n; ++i) out.push_back(static_cast<double>(i) / static_cast<double>(n));
    return out;
}

// Runs a process to its end and gives back its error (null on success).
inline ErrorPtr runToEnd(const ProcessPtr& process) {
    ProcessRecorder recorder;
    process->startAsync(recorder.progress(), recorder.state(), recorder.completion());
    return recorder.waitForEnd(60);
}

// The simulated unit as discovery grades it: firmware build 0x1A, whose memory is in layout 2.
struct GradedUnit : LoopbackUnit {
    explicit GradedUnit(DeviceStatus status = DeviceStatus::Valid) {
        VersionInfo version;
        version.firmwareBuild = 0x1A;
        device->setInfo(std::make_shared<DeviceInfo>(version, status));
    }
};

}  // namespace palmora::test
