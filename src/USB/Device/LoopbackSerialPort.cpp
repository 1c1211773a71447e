/*
 * Plays a serial port in memory, with a peer callback in the place of the unit. Bytes sent go to
 * the peer on one queue, and the peer's answers and the removal event reach the port's handlers on
 * another, so neither side runs inside the other's call. Queued work holds the port weakly and
 * does nothing once the port is gone.
 */
#include "USB/Device/LoopbackSerialPort.h"

#include <atomic>

#include "USB/Device/SerialPortError.h"

namespace palmora {

std::shared_ptr<LoopbackSerialPort> LoopbackSerialPort::create(std::string name, std::string path) {
    if (path.empty()) {
        // Distinct ports get distinct identities unless a test names them alike on purpose.
        static std::atomic<unsigned> counter{0};
        path = "/dev/loopback" + std::to_string(counter++);
    }
    return std::shared_ptr<LoopbackSerialPort>(new LoopbackSerialPort(std::move(name), std::move(path)));
}

LoopbackSerialPort::LoopbackSerialPort(std::string name, std::string path)
    : _name(std::move(name)), _path(std::move(path)) {}

LoopbackSerialPort::~LoopbackSerialPort() = default;

void LoopbackSerialPort::setPeer(Peer peer) {
    std::lock_guard lock(_mutex);
    _peer = std::move(peer);
}

void LoopbackSerialPort::failNextOpen(ErrorPtr error) {
    std::lock_guard lock(_mutex);
    _nextOpenError = std::move(error);
}

void LoopbackSerialPort::setLatency(const PortLatency& latency) {
    std::lock_guard lock(_mutex);
    _latency = latency;
}

PortLatency LoopbackSerialPort::latency() const {
    std::lock_guard lock(_mutex);
    return _latency;
}

void LoopbackSerialPort::setSettings(const SerialPortSettings& settings) {
    std::lock_guard lock(_mutex);
    _settings = settings;
}

SerialPortSettings LoopbackSerialPort::settings() const {
    std::lock_guard lock(_mutex);
    return _settings;
}

VoidResult LoopbackSerialPort::open() {
    std::lock_guard lock(_mutex);
    if (_removed) return SerialPortError::make(SerialPortError::Case::NotFound, _path);
    // A planted failure is used up by one open, so the next attempt succeeds. The removal check
    // above comes first and leaves it in place.
    if (_nextOpenError) {
        auto error = std::move(_nextOpenError);
        _nextOpenError.reset();
        return error;
    }
    _open = true;
    return {};
}

void LoopbackSerialPort::close() { _open = false; }

bool LoopbackSerialPort::send(const Bytes& bytes) {
    if (!_open) return false;
    std::weak_ptr<LoopbackSerialPort> weak = weak_from_this();
    _toPeer.async([weak, bytes] {
        auto self = weak.lock();
        if (!self) return;
        Peer peer;
        {
            // The peer is looked up when the bytes are handed over, not when they were sent. It is
            // copied so that it runs without _mutex held and may itself call methods that lock it.
            std::lock_guard lock(self->_mutex);
            peer = self->_peer;
        }
        if (peer) peer(bytes);
    });
    // True means the bytes were queued; it is returned even when no peer is set and they go
    // nowhere.
    return true;
}

void LoopbackSerialPort::deliverFromPeer(const Bytes& bytes) {
    std::weak_ptr<LoopbackSerialPort> weak = weak_from_this();
    _toDevice.async([weak, bytes] {
        auto self = weak.lock();
        // Tested again at delivery, so an answer still queued when the port closes is dropped.
        if (!self || !self->_open) return;
        self->deliverReceived(bytes);
    });
}

void LoopbackSerialPort::simulateRemoval() {
    // Both flags change before the event is queued, so by the time the removal handler runs,
    // send() returns false and open() fails with NotFound.
    _removed = true;
    _open = false;
    std::weak_ptr<LoopbackSerialPort> weak = weak_from_this();
    _toDevice.async([weak] {
        if (auto self = weak.lock()) self->deliverRemoved();
    });
}

void LoopbackSerialPort::drain() {
    // Two rounds: an answer of the peer to the tool's bytes, and the tool's ACK to that answer.
    for (int round = 0; round < 2; ++round) {
        // The peer's queue is emptied first because its work may add deliveries to the other one.
        // A queue is skipped when called from its own thread, where the wait would be for itself.
        if (!_toPeer.isCurrent()) _toPeer.sync([] {});
        if (!_toDevice.isCurrent()) _toDevice.sync([] {});
    }
}

}  // namespace palmora
