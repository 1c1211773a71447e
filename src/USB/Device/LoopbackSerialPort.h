#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "Support/Dispatch.h"
#include "USB/Device/SerialPortInterface.h"

namespace palmora {

// An in-process port for tests and the embedded simulated unit. Bytes the tool sends go to the
// peer callback; bytes the peer hands to deliverFromPeer arrive as received bytes. Each direction
// runs on a serial queue of the loopback, never inside the caller's call, so a peer that answers
// from inside its callback cannot deadlock the link, and the order of bytes is kept.
class LoopbackSerialPort final : public SerialPortInterface, public std::enable_shared_from_this<LoopbackSerialPort> {
public:
    using Peer = std::function<void(const Bytes&)>;

    static std::shared_ptr<LoopbackSerialPort> create(std::string name = "loopback", std::string path = {});
    ~LoopbackSerialPort() override;

    // The unit's side. Runs on the loopback's to-peer queue.
    void setPeer(Peer peer);
    // Bytes from the unit; dropped while the port is not open.
    void deliverFromPeer(const Bytes& bytes);
    // The port leaves the system: it is no longer open and the removal event fires once.
    void simulateRemoval();
    // The next open() fails with this error (a SerialPortError normally).
    void failNextOpen(ErrorPtr error);
    // What latency() reports from now on (nothing by default: no system port).
    void setLatency(const PortLatency& latency);
    PortLatency latency() const override;
    // Waits until everything handed over so far in both directions has been delivered.
    void drain();

    void setSettings(const SerialPortSettings& settings) override;
    SerialPortSettings settings() const override;
    VoidResult open() override;
    void close() override;
    bool isOpen() const override { return _open; }
    bool send(const Bytes& bytes) override;
    std::string name() const override { return _name; }
    std::string path() const override { return _path; }
    std::string systemIdentity() const override { return _path; }

private:
    LoopbackSerialPort(std::string name, std::string path);

    const std::string _name;
    const std::string _path;
    mutable std::mutex _mutex;
    SerialPortSettings _settings;
    Peer _peer;
    ErrorPtr _nextOpenError;
    PortLatency _latency;
    std::atomic<bool> _open{false};
    std::atomic<bool> _removed{false};
    SerialQueue _toPeer{"loopback.toPeer"};
    SerialQueue _toDevice{"loopback.toDevice"};
};

}  // namespace palmora
