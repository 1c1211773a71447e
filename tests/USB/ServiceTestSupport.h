#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Configuration/Configuration.h"
#include "Configuration/ConfigurationError.h"
#include "Configuration/ConfigurationLoaderInterface.h"
#include "Device/LinkTestSupport.h"
#include "LoopbackWiring.h"
#include "Support/Timing.h"
#include "TestSupport/FakeClock.h"
#include "USB/Device/Device.h"
#include "USB/Device/LoopbackSerialPort.h"
#include "VirtualUnit.h"

namespace palmora::test {

// A simulated unit on an in-process loopback port, and a Device for that port (not yet open).
struct UnitOnLoopback {
    // The Device's limits: `timing`, else the real ones.
    explicit UnitOnLoopback(const std::string& name = "loopback", TimingPtr timing = nullptr)
        : unit(std::make_shared<VirtualUnit>()), port(LoopbackSerialPort::create(name, "/dev/" + name)) {
        std::weak_ptr<VirtualUnit> weakUnit = unit;
        std::weak_ptr<LoopbackSerialPort> weakPort = port;
        port->setPeer([weakUnit](const Bytes& bytes) {
            if (auto u = weakUnit.lock()) u->receive(bytes);
        });
        std::weak_ptr<Line> weakLine = line;
        unit->setOutput([weakPort, weakLine](const Bytes& bytes) {
            auto p = weakPort.lock();
            auto l = weakLine.lock();
            if (!p || !l) return;
            {
                // While held, the unit's frames wait on the line; its ACK bytes still go through.
                std::lock_guard lock(l->mutex);
                if (l->holding && !bytes.empty() && bytes[0] == 0x02) {
                    l->held.push_back(bytes);
                    return;
                }
            }
            p->deliverFromPeer(bytes);
        });
        device = Device::create(port, 1000000, timing ? timing : Timing::standard());
    }

    // The unit's answers stay on the line until releaseAnswers(); a late answer, as the tool's
    // clock sees it, when the test advances its clock meanwhile.
    void holdAnswers() {
        std::lock_guard lock(line->mutex);
        line->holding = true;
    }
    size_t heldAnswers() const {
        std::lock_guard lock(line->mutex);
        return line->held.size();
    }
    void releaseAnswers() {
        std::vector<Bytes> held;
        {
            std::lock_guard lock(line->mutex);
            line->holding = false;
            held.swap(line->held);
        }
        for (const auto& bytes : held) port->deliverFromPeer(bytes);
    }

    struct Line {
        std::mutex mutex;
        bool holding = false;
        std::vector<Bytes> held;
    };
    std::shared_ptr<Line> line = std::make_shared<Line>();

    std::shared_ptr<VirtualUnit> unit;
    std::shared_ptr<LoopbackSerialPort> port;
    DevicePtr device;
};

// Passes everything on to a real Device and keeps every command it was given, in order.
class RecordingDevice final : public DeviceInterface {
public:
    explicit RecordingDevice(DeviceInterfacePtr inner) : _inner(std::move(inner)) {}

    std::shared_ptr<DeviceInfoInterface> info() const override { return _inner->info(); }
    void setInfo(std::shared_ptr<DeviceInfoInterface> info) override { _inner->setInfo(std::move(info)); }
    VoidResult open() override { return _inner->open(); }
    VoidResult close() override { return _inner->close(); }
    void sendCommandAsync(const DeviceCommandPtr& command, const CancellationTokenPtr& token,
                          DeviceCommandCompletion completion) override {
        {
            std::lock_guard lock(_mutex);
            _commands.push_back(*command);
        }
        _inner->sendCommandAsync(command, token, std::move(completion));
    }
    std::optional<std::string> portName() const override { return _inner->portName(); }
    bool isOpen() const override { return _inner->isOpen(); }
    std::string description() const override { return _inner->description(); }
    TimingPtr timing() const override { return _inner->timing(); }

    std::vector<DeviceCommand> commands() const {
        std::lock_guard lock(_mutex);
        return _commands;
    }
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const auto& c : commands()) out.push_back(c.title);
        return out;
    }

private:
    DeviceInterfacePtr _inner;
    mutable std::mutex _mutex;
    std::vector<DeviceCommand> _commands;
};

// A layout with only the header fields the compatibility check looks at.
inline Configuration layout(int64_t version, int64_t ucValid, std::string firmwareVersion, std::string start = "0x0000",
                            std::string end = "0x03FF") {
    Configuration c;
    c.header.version = version;
    c.header.ucValid = ucValid;
    c.header.firmwareVersion = std::move(firmwareVersion);
    c.header.startAddress = std::move(start);
    c.header.endAddress = std::move(end);
    return c;
}

// Hands out the layouts it was given (or an error); they can be changed between calls.
class FixedConfigurationLoader final : public ConfigurationLoaderInterface {
public:
    explicit FixedConfigurationLoader(std::vector<Configuration> configurations = {})
        : _configurations(std::move(configurations)) {}

    void set(std::vector<Configuration> configurations) {
        std::lock_guard lock(_mutex);
        _configurations = std::move(configurations);
        _error.reset();
    }
    void fail(ErrorPtr error) {
        std::lock_guard lock(_mutex);
        _error = std::move(error);
    }

    Result<std::vector<Configuration>> loadConfigurations() override {
        std::lock_guard lock(_mutex);
        if (_error) return _error;
        return _configurations;
    }
    Result<Configuration> findConfiguration(const DeviceInfoInterface&) override {
        std::lock_guard lock(_mutex);
        if (_configurations.empty()) return ConfigurationError::missingConfigurationInBundle();
        return _configurations.back();
    }

private:
    std::mutex _mutex;
    std::vector<Configuration> _configurations;
    ErrorPtr _error;
};

// Runs `call` on another thread against a unit that leaves a command unanswered, with the
// Device's limits on `clock`: once `reached` holds (the command is at the unit) and the call waits
// on the clock, lets the wait of `seconds` pass (not ending a moment before) and gives what the
// call returned.
template <class Call>
auto afterSilence(FakeClock& clock, const std::function<bool()>& reached, double seconds, Call call) {
    std::promise<std::thread::id> started;
    auto callerThread = started.get_future();
    auto pending = std::async(std::launch::async, [&started, call = std::move(call)]() mutable {
        started.set_value(std::this_thread::get_id());
        return call();
    });
    const auto caller = callerThread.get();
    if (eventually(reached) && eventually([&] { return clock.isWaiting(caller); })) {
        letTheWaitPass(
            clock, seconds, [&] { return pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 0);
    } else {
        ADD_FAILURE() << "the command never reached the unit, or the call never waited";
    }
    // Whatever went wrong above, the call must not hold the test.
    if (::testing::Test::HasFailure()) clock.advance(1e6);
    return pending.get();
}

// Runs `call` on another thread and gives what it returned, when it needs no time to pass on
// `clock`; one still waiting after 10 s fails the test and is released.
template <class Call>
auto withoutWaiting(FakeClock& clock, Call call) {
    auto pending = std::async(std::launch::async, std::move(call));
    if (pending.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the call waited for time to pass";
        clock.advance(1e6);
    }
    return pending.get();
}

// Every progress value a transfer reported.
struct ProgressLog {
    std::mutex mutex;
    std::vector<double> values;
    std::vector<std::thread::id> threads;
    std::function<void(double)> callback() {
        return [this](double v) {
            std::lock_guard lock(mutex);
            values.push_back(v);
            threads.push_back(std::this_thread::get_id());
        };
    }
    bool allOnThisThread() {
        std::lock_guard lock(mutex);
        for (auto id : threads)
            if (id != std::this_thread::get_id()) return false;
        return true;
    }
};

}  // namespace palmora::test
