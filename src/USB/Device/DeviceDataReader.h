#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "Support/Bytes.h"
#include "Support/Cancellation.h"
#include "Support/Dispatch.h"
#include "Support/Timing.h"
#include "USB/Device/RawDataRequest.h"
#include "USB/Device/RawDataResponse.h"
#include "USB/Device/SerialPortInterface.h"
#include "USB/Device/WirePacing.h"

namespace palmora {

// Turns the bytes from the unit's port into ACKs of the active request and verified responses.
// Parsing, every ACK it sends and every response callback run one chunk at a time in arrival
// order: on its working queue, which also sits out the pause after each ACK; or, with a
// WirePacing (a Device's reader), on the port's own event thread, without a hand-over, while the
// pacing holds the next frame to the end of the pause, so the answer is handed on within it.
class DeviceDataReader : public std::enable_shared_from_this<DeviceDataReader> {
public:
    using ResponseCallback = std::function<void(const RawDataResponsePtr&)>;
    using SystemRemoveEvent = std::function<void(const SerialPortPtr&)>;

    // Registers the reader as the port's receiver (received bytes and removal). `cancellation` is
    // the Device's token and may be null; `port` may be null (nothing is received then).
    // `timing` gives the pause after each ACK and the clock it is measured on.
    static std::shared_ptr<DeviceDataReader> create(const SerialPortPtr& port, CancellationTokenPtr cancellation,
                                                    ResponseCallback completion, TimingPtr timing = Timing::standard(),
                                                    WirePacingPtr pacing = nullptr);
    ~DeviceDataReader();
    DeviceDataReader(const DeviceDataReader&) = delete;
    DeviceDataReader& operator=(const DeviceDataReader&) = delete;

    // Run on the port's event thread when the port leaves the system.
    void setSystemRemoveEvent(SystemRemoveEvent event);

    // Set by the Device only; a read after this call sees the new value.
    void setActiveRequest(RawDataRequestPtr request);
    RawDataRequestPtr activeRequest() const;

    // The port's received-bytes event: posts the chunk to the working queue and returns.
    void receive(const Bytes& chunk);
    // The port's removal event.
    void portRemoved();

    // The parse of one chunk on the calling thread. The port's events run it on the working
    // queue; fuzzing and unit tests may call it directly while nothing else feeds the reader.
    void processChunk(const Bytes& chunk);
    // Forgets the bytes buffered so far and says how many there were, so one reader can parse
    // many unrelated inputs on the calling thread (fuzzing) without a working queue for each.
    size_t discardBuffered();

    // For tests: waits until every chunk posted so far has been parsed.
    void waitUntilIdle();
    // For tests: bytes buffered and not yet consumed (read on the working queue).
    size_t bufferedSize();

private:
    enum class StxOutcome { Consumed, Skip, Wait };

    DeviceDataReader(const SerialPortPtr& port, CancellationTokenPtr cancellation, ResponseCallback completion,
                     TimingPtr timing, WirePacingPtr pacing);
    bool cancelled() const;
    StxOutcome handleStx();
    void handleAck();
    void sendAck();
    size_t available() const { return _receiveData.size() - _start; }
    const uint8_t* front() const { return _receiveData.data() + _start; }
    void consume(size_t count);

    const TimingPtr _timing;
    const WirePacingPtr _pacing;
    // With a pacing, chunks are parsed on the port's thread; this keeps the tests' looks at the
    // buffer from racing with it.
    std::mutex _parseMutex;
    SystemRemoveEvent _systemRemoveEvent;
    const ResponseCallback _completionClosure;
    std::weak_ptr<SerialPortInterface> _port;
    const CancellationTokenPtr _cancellation;
    RawDataRequestPtr _activeRequest;
    mutable std::mutex _syncrhonizationQueue;  // guards _activeRequest, _port and _systemRemoveEvent

    // Touched on the working queue only. Consumed bytes are skipped by `_start` and compacted
    // away now and then, so dropping bytes one by one stays linear.
    Bytes _receiveData;
    size_t _start = 0;
    // Bytes consumed so far, and up to where no 0x06 counts as an ACK (inside a rejected frame).
    uint64_t _consumedTotal = 0;
    uint64_t _ackBlockedUntil = 0;

    // Only a reader without a pacing has one: a Device's reader parses on the port's thread, and
    // a thread of its own would only sit idle beside it.
    std::unique_ptr<SerialQueue> _workingQueue;
};

using DeviceDataReaderPtr = std::shared_ptr<DeviceDataReader>;

}  // namespace palmora
