#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "Support/Bytes.h"
#include "Support/Result.h"
#include "USB/Device/PortLatency.h"

namespace palmora {

// Line settings of a serial port. The defaults are the unit's: 1,000,000 baud 8N1, RTS and DTR on.
struct SerialPortSettings {
    enum class Parity { None, Even, Odd, Space, Mark };
    enum class StopBits { One, OneAndHalf, Two };

    int32_t baudRate = 1000000;  // non-standard rates are allowed
    Parity parity = Parity::None;
    int dataBits = 8;
    StopBits stopBits = StopBits::One;
    bool rts = true;
    bool dtr = true;
};

// One serial port as the device link uses it. Implementations deliver received bytes in arrival
// order and the removal event at most once, both on the port's own event thread; `send` may be
// called from any thread.
class SerialPortInterface {
public:
    using ReceiveHandler = std::function<void(const Bytes&)>;
    using RemovalHandler = std::function<void()>;

    virtual ~SerialPortInterface() = default;

    // Applied by the next open().
    virtual void setSettings(const SerialPortSettings& settings) = 0;
    virtual SerialPortSettings settings() const = 0;

    // Fails with a SerialPortError naming the cause.
    virtual VoidResult open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Writes the bytes to the line before it returns, waiting for room in a full driver buffer
    // for up to 1 s; false when the port is not open or the write failed.
    virtual bool send(const Bytes& bytes) = 0;

    // Short name shown to users, e.g. "ttyUSB0".
    virtual std::string name() const = 0;
    // System location, e.g. "/dev/ttyUSB0".
    virtual std::string path() const = 0;
    // Equal for two port objects of the same system device.
    virtual std::string systemIdentity() const = 0;
    // How quickly the port passes the unit's bytes on, as found by the last open(); nothing is
    // known of a port that is no system serial port.
    virtual PortLatency latency() const { return {}; }

    // One receiver each; setting replaces the previous one. Never called while a lock of the port
    // is held, so a handler may call back into the port.
    void setReceiveHandler(ReceiveHandler handler) {
        std::lock_guard lock(_handlerMutex);
        _receiveHandler = std::move(handler);
    }
    void setRemovalHandler(RemovalHandler handler) {
        std::lock_guard lock(_handlerMutex);
        _removalHandler = std::move(handler);
    }

protected:
    void deliverReceived(const Bytes& bytes) {
        ReceiveHandler handler;
        {
            std::lock_guard lock(_handlerMutex);
            handler = _receiveHandler;
        }
        if (handler) handler(bytes);
    }
    // The first call runs the removal handler; later calls do nothing.
    void deliverRemoved() {
        RemovalHandler handler;
        {
            std::lock_guard lock(_handlerMutex);
            if (_removalReported) return;
            _removalReported = true;
            handler = _removalHandler;
        }
        if (handler) handler();
    }
    bool removalReported() const {
        std::lock_guard lock(_handlerMutex);
        return _removalReported;
    }

private:
    mutable std::mutex _handlerMutex;
    ReceiveHandler _receiveHandler;
    RemovalHandler _removalHandler;
    bool _removalReported = false;
};

using SerialPortPtr = std::shared_ptr<SerialPortInterface>;

}  // namespace palmora
