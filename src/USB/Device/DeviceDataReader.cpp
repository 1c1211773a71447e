#include "USB/Device/DeviceDataReader.h"

#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <chrono>
#include <thread>

#include "Support/AppLogger.h"
#include "Support/Timing.h"
#include "USB/Device/CRC16.h"
#include "USB/Device/ProtocolCodes.h"

namespace palmora {

namespace {
// The pause is on every round trip's critical path: ask the kernel to wake us on time rather than
// within its default 50 microseconds of slack.
void pauseUntil(const Clock& clock, Clock::TimePoint deadline) {
#ifdef __linux__
    static thread_local bool slackSet = (prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0), true);
    (void)slackSet;
#endif
    clock.sleepUntil(deadline);
}
}  // namespace

namespace {

// The smallest thing that can be judged as a response: STX, L, modId, id and two more bytes.
constexpr size_t kMinimumResponse = 6;

}  // namespace

std::shared_ptr<DeviceDataReader> DeviceDataReader::create(const SerialPortPtr& port, CancellationTokenPtr cancellation,
                                                           ResponseCallback completion, TimingPtr timing,
                                                           WirePacingPtr pacing) {
    auto reader = std::shared_ptr<DeviceDataReader>(
        new DeviceDataReader(port, std::move(cancellation), std::move(completion),
                             timing ? std::move(timing) : Timing::standard(), std::move(pacing)));
    if (port) {
        std::weak_ptr<DeviceDataReader> weak = reader;
        port->setReceiveHandler([weak](const Bytes& chunk) {
            if (auto self = weak.lock()) self->receive(chunk);
        });
        port->setRemovalHandler([weak] {
            if (auto self = weak.lock()) self->portRemoved();
        });
    }
    return reader;
}

DeviceDataReader::DeviceDataReader(const SerialPortPtr& port, CancellationTokenPtr cancellation,
                                   ResponseCallback completion, TimingPtr timing, WirePacingPtr pacing)
    : _timing(std::move(timing)),
      _pacing(std::move(pacing)),
      _completionClosure(std::move(completion)),
      _port(port),
      _cancellation(std::move(cancellation)) {
    if (!_pacing) _workingQueue = std::make_unique<SerialQueue>("DeviceDataReader");
}

DeviceDataReader::~DeviceDataReader() = default;

void DeviceDataReader::setSystemRemoveEvent(SystemRemoveEvent event) {
    std::lock_guard lock(_syncrhonizationQueue);
    _systemRemoveEvent = std::move(event);
}

void DeviceDataReader::setActiveRequest(RawDataRequestPtr request) {
    std::lock_guard lock(_syncrhonizationQueue);
    _activeRequest = std::move(request);
}

RawDataRequestPtr DeviceDataReader::activeRequest() const {
    std::lock_guard lock(_syncrhonizationQueue);
    return _activeRequest;
}

void DeviceDataReader::receive(const Bytes& chunk) {
    if (_pacing) {
        // Nothing here blocks (the pause is kept by the pacing), so the port's thread parses.
        std::lock_guard lock(_parseMutex);
        processChunk(chunk);
        return;
    }
    std::weak_ptr<DeviceDataReader> weak = weak_from_this();
    _workingQueue->async([weak, chunk] {
        if (auto self = weak.lock()) self->processChunk(chunk);
    });
}

void DeviceDataReader::portRemoved() {
    SerialPortPtr port;
    SystemRemoveEvent event;
    {
        std::lock_guard lock(_syncrhonizationQueue);
        port = _port.lock();
        _port.reset();
        event = _systemRemoveEvent;
    }
    if (event) event(port);
}

void DeviceDataReader::waitUntilIdle() {
    if (_pacing) {
        std::lock_guard lock(_parseMutex);
        return;
    }
    if (!_workingQueue->isCurrent()) _workingQueue->sync([] {});
}

size_t DeviceDataReader::bufferedSize() {
    size_t size = 0;
    if (_pacing) {
        std::lock_guard lock(_parseMutex);
        return available();
    }
    _workingQueue->sync([&] { size = available(); });
    return size;
}

bool DeviceDataReader::cancelled() const { return _cancellation && _cancellation->isCancellationRequested(); }

void DeviceDataReader::consume(size_t count) {
    _consumedTotal += count;
    _start += count;
    if (_start >= _receiveData.size()) {
        _receiveData.clear();
        _start = 0;
    }
}

size_t DeviceDataReader::discardBuffered() {
    const size_t dropped = available();
    _receiveData.clear();
    _start = 0;
    return dropped;
}

void DeviceDataReader::processChunk(const Bytes& chunk) {
    if (cancelled()) return;
    if (chunk.empty()) {
        SerialPortPtr port;
        {
            std::lock_guard lock(_syncrhonizationQueue);
            port = _port.lock();
        }
        if (port && !port->isOpen()) return;
        LOG_ERROR("Received data with length 0");
        return;
    }
    if (_start > 0) {
        _receiveData.erase(_receiveData.begin(), _receiveData.begin() + static_cast<std::ptrdiff_t>(_start));
        _start = 0;
    }
    _receiveData.insert(_receiveData.end(), chunk.begin(), chunk.end());
    if (AppLogger::isDebugEnabled()) {
        LOG_DEBUG("Data recived: " + joinedHex(chunk.data(), chunk.size(), "-") +
                  " length: " + std::to_string(chunk.size()));
    }

    while (available() > 0) {
        if (cancelled()) return;
        const uint8_t first = front()[0];
        if (first == ProtocolCodes::STX) {
            const StxOutcome outcome = handleStx();
            if (outcome == StxOutcome::Wait) return;
            if (outcome == StxOutcome::Skip) consume(1);
        } else if (first == ProtocolCodes::ACK && _consumedTotal >= _ackBlockedUntil) {
            handleAck();
        } else {
            LOG_WARNING("Removing invalid received byte " + hex2(first) + " from receive queue");
            consume(1);
        }
    }
}

DeviceDataReader::StxOutcome DeviceDataReader::handleStx() {
    if (available() < kMinimumResponse) {
        LOG_DEBUG("Incomplete response received, waiting for data");
        return StxOutcome::Wait;
    }
    const RawDataRequestPtr request = activeRequest();
    if (!request) {
        LOG_ERROR("Response received for unknown request");
        sendAck();
        return StxOutcome::Skip;
    }
    const bool acknowledged = request->acknowledged();
    const size_t length = front()[1];  // up to 255, so a whole frame is at most 259 bytes
    if (!acknowledged) {
        // No answer can be taken before the unit's ACK. An ACK is a byte between frames: a whole
        // frame here (the answer that overtook its lost ACK, or a damaged one) holds none, so a
        // good one goes whole and nothing inside a damaged one counts as the ACK; the request's
        // resend brings both again. An STX whose frame is not all here is dropped at once:
        // waiting for what its length byte promises could hold up the ACK behind it.
        LOG_ERROR("Response received for not acknowledged request " + std::to_string(request->id));
        if (length >= 2 && available() >= length + 4) {
            const uint16_t crc = CRC16::checksum(front(), length + 2);
            if (front()[length + 2] == (crc & 0xFF) && front()[length + 3] == (crc >> 8)) {
                consume(length + 4);
                return StxOutcome::Consumed;
            }
            _ackBlockedUntil = _consumedTotal + length + 4;
        }
        return StxOutcome::Skip;
    }
    if (length < 2) {
        LOG_DEBUG("Received invaid response with data length " + std::to_string(length) + " for request " +
                  std::to_string(request->id));
        return StxOutcome::Skip;
    }
    if (available() < length + 4) return StxOutcome::Wait;

    const uint8_t* frame = front();
    const uint16_t crc = CRC16::checksum(frame, length + 2);
    const std::array<uint8_t, 2> crcBytes{static_cast<uint8_t>(crc & 0xFF), static_cast<uint8_t>(crc >> 8)};
    if (crcBytes[0] != frame[length + 2] || crcBytes[1] != frame[length + 3]) {
        LOG_ERROR("Invalid CRC checksum [" + std::to_string(crcBytes[0]) + ", " + std::to_string(crcBytes[1]) +
                  "] for received response " + std::to_string(length + 2) + " bytes");
        // Rescanned from the next byte for a frame that may start inside, but an 0x06 within
        // this span is payload, not the unit's ACK.
        _ackBlockedUntil = _consumedTotal + length + 4;
        return StxOutcome::Skip;
    }

    sendAck();

    // `frame` stays valid: nothing was appended to the buffer meanwhile.
    auto response = std::make_shared<RawDataResponse>();
    response->id = frame[3];
    response->length = static_cast<uint8_t>(length - 1);
    response->modId = frame[2];
    if (length > 2) response->data = Bytes(frame + 4, frame + length + 2);
    response->crc = crcBytes;
    if (AppLogger::isDebugEnabled()) {
        LOG_DEBUG("Received new valid response " + joinedHex(frame + 4, length - 2, ""));
    }
    consume(length + 4);
    if (_completionClosure) _completionClosure(response);
    return StxOutcome::Consumed;
}

void DeviceDataReader::handleAck() {
    const RawDataRequestPtr request = activeRequest();
    if (request) {
        LOG_DEBUG("Acknowledge received for request " + request->command->title + " id (" +
                  std::to_string(request->id) + ")");
        if (!request->setAcknowledged()) {
            LOG_WARNING("Ignoring acknowledge for request " + request->command->title + " id (" +
                        std::to_string(request->id) + "), which was not sent yet");
        }
    } else {
        LOG_ERROR("Acknowledge received for unknown request");
    }
    consume(1);
}

void DeviceDataReader::sendAck() {
    LOG_DEBUG("Send ACK");
    SerialPortPtr port;
    {
        std::lock_guard lock(_syncrhonizationQueue);
        port = _port.lock();
    }
    if (port && _pacing) {
        // The pacing holds the next frame until the pause after this ACK is over.
        _pacing->sendAck(*port);
    } else if (port) {
        port->send(Bytes{ProtocolCodes::ACK});
        // The unit needs this pause after an ACK before the next frame; it holds up parsing too.
        // Counted from the ACK's write, so it is a deadline rather than a sleep after other work.
        const Clock& clock = *_timing->clock;
        pauseUntil(clock, clock.deadlineAfter(_timing->pauseAfterAck));
    } else {
        LOG_ERROR("Sending Ack failed by missing connection");
    }
}

}  // namespace palmora
