/*
 * Simulates a device that speaks a framed serial protocol. Bytes given to receive() gather in _rx,
 * parseLocked() cuts them into checked frames, and handleFrameLocked() runs each request and
 * queues the ACK and the answer in _pending with due times. deliver() then sends what is due
 * through the output callback, on the caller's thread where possible, and a worker thread started
 * on demand sends what is due later. Configured faults change single steps of that path. One mutex
 * guards the shared state: methods ending in Locked, and the two that take faults, expect it to be
 * held.
 */
#include "VirtualUnit.h"

#include <pthread.h>

#include <algorithm>
#include <cstring>

#include "USB/Device/CRC16.h"
#include "USB/Device/DeviceCommand.h"

namespace palmora {

namespace {

constexpr size_t kFrameOverhead = 6;  // STX, L, modId, packet id, two checksum bytes
// The length byte also counts modId and packet id, so 253 + 2 = 255 is the most it can express.
constexpr size_t kMaxFrameData = 253;

// The lowest byte comes first: 34 12 01 (hex) gives 0x011234. The result stays below 2^24, so
// adding a small byte count cannot wrap 32 bits.
uint32_t address24(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16);
}

// A fault without a modId applies to requests of every kind.
bool matches(const VirtualUnit::Fault& fault, uint8_t modId) { return !fault.modId || *fault.modId == modId; }

}  // namespace

Bytes VirtualUnit::defaultWhoAreYouAnswer() { return {0x95}; }

// switchLocked() replaces the byte at index 3, here 0x1A, once new firmware has been flashed.
Bytes VirtualUnit::defaultVersionAnswer() { return {0x10, 0x00, 0x01, 0x1A, 0x00, 0x03, 0x02, 0x01, 0x01, 0x00}; }

// The content depends on the address, so a read from a wrong place can be noticed: address 0 holds
// 0x5A, address 1 holds 0x7F. The second term keeps neighbouring 256-byte blocks from being equal:
// address 256 holds 0xBF.
uint8_t VirtualUnit::defaultMemoryByte(uint32_t address) {
    return static_cast<uint8_t>((address * 37u + (address >> 8) * 101u + 0x5Au) & 0xFFu);
}

// The flash starts erased, with 0xFF in every cell. No thread starts here; the worker is created
// when deliver() first leaves something waiting.
VirtualUnit::VirtualUnit()
    : _whoAreYou(defaultWhoAreYouAnswer()),
      _version(defaultVersionAnswer()),
      _memory(kMemorySize),
      _flash(kDefaultFlashSize, 0xFF) {
    for (uint32_t a = 0; a < kMemorySize; ++a) _memory[a] = defaultMemoryByte(a);
}

VirtualUnit::~VirtualUnit() {
    {
        // Setting the flag under the lock keeps the worker from missing it between its check and
        // its wait. The block ends before the join, because the worker needs the mutex to leave
        // its loop.
        std::lock_guard lock(_mutex);
        _stopping = true;
        _pending.clear();
    }
    _wake.notify_all();
    if (_worker.joinable()) {
        // Destroyed from inside an output call on the delivery thread: that thread ends by itself.
        if (_worker.get_id() == std::this_thread::get_id())
            _worker.detach();
        else
            _worker.join();
    }
}

// ---------------------------------------------------------------------------------------------
// Byte interface

void VirtualUnit::setOutput(Output output) {
    std::lock_guard lock(_mutex);
    // Held by shared_ptr so that deliver() can keep its own reference and call it without the
    // lock. A previous output may therefore still be running when this method returns.
    _output = output ? std::make_shared<const Output>(std::move(output)) : nullptr;
}

// May be called with any split of the byte stream; an incomplete frame stays in _rx until the rest
// arrives. Answers that are already due are sent before this returns, unless another delivery is
// running.
void VirtualUnit::receive(const uint8_t* data, size_t size) {
    std::unique_lock lock(_mutex);
    // A partial frame is dropped too, so that it cannot join up with bytes that arrive after the
    // unit answers again.
    if (_silent || _unplugged) {
        _stats.ignoredBytes += size;
        _rx.clear();
        return;
    }
    if (size == 0) return;
    _rx.insert(_rx.end(), data, data + size);
    parseLocked();
    deliver(lock);
}

// The index p marks how far _rx is consumed. The loop ends at the end of the data, at a frame that
// is still incomplete, or when a handled request unplugs the unit.
void VirtualUnit::parseLocked() {
    size_t p = 0;
    while (p < _rx.size() && !_unplugged && !_silent) {
        const uint8_t first = _rx[p];
        // Only an ACK between frames gets here; the same value inside a valid frame is skipped
        // along with that frame.
        if (first == Byte::ACK) {
            onToolAckLocked();
            ++p;
            continue;
        }
        if (first != Byte::STX) {
            ++_stats.droppedBytes;
            ++p;
            continue;
        }
        const size_t available = _rx.size() - p;
        // The length byte has not arrived yet, so the STX is kept for the next call.
        if (available < 2) break;
        const size_t length = _rx[p + 1];
        if (length < 2) {  // a request needs at least its modId and packet id
            ++_stats.droppedBytes;
            ++p;
            continue;
        }
        // The length counts modId, packet id and data; STX, the length byte itself and two
        // checksum bytes come on top. A memory read with 4 payload bytes has length 6 and takes 10
        // bytes.
        const size_t frameSize = length + 4;
        if (available < frameSize) {
            // Often a broken frame's length byte (02) taken as STX, with a modId as length: a
            // complete good frame behind it wins, or the tool's requests would be swallowed.
            const size_t next = findCompleteFrameLocked(p + 1);
            // The search starts behind p, so 0 can never be a real position and means that none
            // was found. The bytes from p on are then kept until more arrive.
            if (next == 0) break;
            _stats.droppedBytes += next - p;
            p = next;
            continue;
        }
        // The checksum covers everything from STX to the last data byte and is sent low byte
        // first. With length 2 it covers bytes 0 to 3 and stands in bytes 4 and 5.
        const uint16_t crc = CRC16::checksum(&_rx[p], length + 2);
        if (_rx[p + length + 2] != (crc & 0xFF) || _rx[p + length + 3] != (crc >> 8)) {
            // Only the STX goes, so that a good frame inside the broken one is still found.
            ++_stats.badCrcFrames;
            ++_stats.droppedBytes;
            ++p;
            continue;
        }
        // The pointer leads into _rx, so nothing called from here may change that buffer; consumed
        // bytes are erased only after the loop.
        handleFrameLocked(&_rx[p], frameSize);
        p += frameSize;
    }
    if (_unplugged || _silent)
        _rx.clear();
    else
        _rx.erase(_rx.begin(), _rx.begin() + static_cast<std::ptrdiff_t>(p));
}

// Returns the position of the first complete frame with a matching checksum at or after the given
// one, or 0 if there is none. Callers must start at 1 or later to tell the two apart.
size_t VirtualUnit::findCompleteFrameLocked(size_t from) const {
    for (size_t q = from; q + 6 <= _rx.size(); ++q) {
        if (_rx[q] != Byte::STX || _rx[q + 1] < 2) continue;
        const size_t length = _rx[q + 1];
        // Goes on instead of stopping, since a shorter frame further back may still be complete.
        if (q + length + 4 > _rx.size()) continue;
        const uint16_t crc = CRC16::checksum(&_rx[q], length + 2);
        if (_rx[q + length + 2] == (crc & 0xFF) && _rx[q + length + 3] == (crc >> 8)) return q;
    }
    return 0;
}

// Ending the wait also means that the same frame, if it comes again, is a new request and no
// longer a repeat.
void VirtualUnit::onToolAckLocked() {
    ++_stats.toolAcks;
    if (_awaitingToolAck) {
        _awaitingToolAck = false;
        cancelResendLocked();
    }
}

// The order of the steps matters: line faults come first, then the check for a repeat, and only a
// new request is counted, uses up answer faults and is executed.
void VirtualUnit::handleFrameLocked(const uint8_t* frame, size_t size) {
    const uint8_t modId = frame[2];
    const uint8_t packetId = frame[3];
    const uint8_t* payload = frame + 4;
    const size_t payloadSize = size - kFrameOverhead;
    ++_stats.goodFrames;

    // A lost request leaves no trace except in the statistics: no history entry, no command count,
    // no answer, and no step towards a pending unplug.
    if (takeLineFault(Fault::Kind::LoseRequest, modId)) {
        ++_stats.lostRequests;
        return;
    }
    // Taken before the check for a repeat, so repeats use up the fault as well: with
    // dropNextAcks(2) the request and its first repeat get no ACK, and the second repeat gets one.
    const bool ack = !takeLineFault(Fault::Kind::DropAck, modId);

    // The tool repeats a request only when it missed the ACK, and then it has also refused the
    // response: the same frame while the response is unacknowledged is that repeat.
    const bool duplicate =
        _awaitingToolAck && _lastFrame.size() == size && std::memcmp(_lastFrame.data(), frame, size) == 0;
    // A repeat gets the stored answer again without being executed, so a write does not take
    // effect twice and no answer fault is used up.
    if (duplicate) {
        ++_stats.duplicates;
        recordLocked(modId, packetId, payload, payloadSize, true);
        scheduleAnswerLocked(ack, {}, _lastResponse, _responseDelay);
        return;
    }

    ++_commandCounts[modId];
    recordLocked(modId, packetId, payload, payloadSize, false);
    const AppliedFaults faults = takeAnswerFaults(modId);

    // The first matching case wins, and the first three never reach executeLocked(), so the unit's
    // memory, flash, mode and clock stay as they were.
    Bytes response;
    if (faults.noResponse) {
        // acknowledged, then nothing
    } else if (faults.errorAnswer) {
        response = errorFrame(packetId, faults.errorAnswer->value);
    } else if (faults.swallowWrite) {
        // An answer without data is also what a successful write gets, so the tool sees success
        // although nothing was stored.
        response = makeFrame(modId, packetId, nullptr, 0);
    } else {
        response = executeLocked(modId, packetId, payload, payloadSize);
    }
    if (!response.empty() && faults.foreignModId) {
        // The checksum is computed again after the change, so the frame is valid and only its
        // modId is wrong.
        response[2] = faults.foreignModId->value;
        const auto crc = CRC16::checksum(response.data(), response.size() - 2);
        response[response.size() - 2] = static_cast<uint8_t>(crc & 0xFF);
        response[response.size() - 1] = static_cast<uint8_t>(crc >> 8);
    }

    // The answer is stored before its checksum may be corrupted below, so repeats and resends
    // carry a correct one.
    _lastFrame.assign(frame, frame + size);
    _lastResponse = response;
    // Without an answer there is no ACK to wait for, so the same request sent again is executed as
    // a new one.
    _awaitingToolAck = !response.empty();
    // The new number makes any resend timed for an earlier answer stale.
    ++_responseSerial;
    _resendsLeft = _maxResends;

    Bytes wire = response;
    // Inverting the high checksum byte always makes it differ from the right value.
    if (!wire.empty() && faults.corruptCrc) wire.back() ^= 0xFF;
    auto delay = _responseDelay;
    // The fault's delay comes on top of the standing one: 50 ms and 200 ms make 250 ms.
    if (faults.delay) delay += std::chrono::milliseconds(faults.delay->delayMs);
    scheduleAnswerLocked(ack, faults.garbage ? faults.garbage->garbage : Bytes{}, wire, delay,
                         faults.garbageBeforeAck ? faults.garbageBeforeAck->garbage : Bytes{});

    // Only new requests count here. The flag stops further input at once, while the answer just
    // queued still goes out, because the Unplug entry stands behind it and the handler runs only
    // when deliver() reaches it.
    if (_unplugAfter && --*_unplugAfter == 0) {
        _unplugAfter.reset();
        _unplugged = true;
        pushLocked(Emission::Kind::Unplug, {}, std::chrono::milliseconds(0));
    }
}

void VirtualUnit::recordLocked(uint8_t modId, uint8_t packetId, const uint8_t* payload, size_t size, bool duplicate) {
    // A limit of 0 turns the history off. It must be handled first, because the loop below would
    // never end for it.
    if (_historyLimit == 0) return;
    while (_history.size() >= _historyLimit) _history.pop_front();
    _history.push_back(
        ReceivedRequest{modId, packetId, Bytes(payload, payload + size), duplicate, std::chrono::steady_clock::now()});
}

// ---------------------------------------------------------------------------------------------
// Commands

Bytes VirtualUnit::makeFrame(uint8_t modId, uint8_t packetId, const uint8_t* data, size_t size) {
    // Longer data is cut off so that the length byte cannot wrap around.
    size = std::min(size, kMaxFrameData);
    Bytes frame;
    frame.reserve(size + kFrameOverhead);
    frame.push_back(Byte::STX);
    frame.push_back(static_cast<uint8_t>(2 + size));
    frame.push_back(modId);
    frame.push_back(packetId);
    if (size) frame.insert(frame.end(), data, data + size);
    const uint16_t crc = CRC16::checksum(frame.data(), frame.size());
    frame.push_back(static_cast<uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<uint8_t>(crc >> 8));
    return frame;
}

// Errors come under their own modId, with the request's packet id and the code as the only data
// byte.
Bytes VirtualUnit::errorFrame(uint8_t packetId, uint8_t code) { return makeFrame(ModId::Error, packetId, &code, 1); }

Bytes VirtualUnit::executeLocked(uint8_t modId, uint8_t packetId, const uint8_t* payload, size_t size) {
    switch (modId) {
        case ModId::WhoAreYou:
            return makeFrame(modId, packetId, _whoAreYou);
        case ModId::Version:
            return makeFrame(modId, packetId, _version);
        case ModId::StartBootLoader:
            return switchLocked(modId, packetId, Mode::BootLoader);
        case ModId::StartApplication:
            return switchLocked(modId, packetId, Mode::Application);
        case ModId::MemoryRead:
            return readMemoryLocked(packetId, payload, size);
        case ModId::MemoryWrite:
            // The same command writes flash in the boot loader and configuration memory in the
            // application, each with its own rules for addresses and sizes.
            return _mode == Mode::BootLoader ? writeFlashLocked(packetId, payload, size)
                                             : writeMemoryLocked(packetId, payload, size);
        case ModId::SetTime:
            return setTimeLocked(packetId, payload, size);
        default:
            return errorFrame(packetId, ErrorCode::Unknown);
    }
}

Bytes VirtualUnit::switchLocked(uint8_t modId, uint8_t packetId, Mode target) {
    // Every start of the boot loader begins a new flashing session, so an interrupted update
    // can simply be run again.
    if (target == Mode::BootLoader) {
        // The erase waits for the first valid write, so entering the boot loader and leaving it
        // again keeps the old flash content.
        _eraseFlashOnWrite = true;
        _flashedSinceBootLoader = false;
    } else if (_flashedSinceBootLoader && _buildAfterFlash && _version.size() > 3) {
        // The application that starts now is the one just flashed.
        _version[3] = *_buildAfterFlash;
        // Cleared so that another StartApplication does not overwrite a version answer set in the
        // meantime.
        _flashedSinceBootLoader = false;
    }
    bool restarted = false;
    // Only a real change of mode counts as a restart, and its answer then carries packet id 0.
    // Starting the mode that is already active keeps the request's packet id.
    if (_mode != target) {
        _mode = target;
        restarted = _restartPackage;
    }
    return makeFrame(modId, restarted ? 0 : packetId, nullptr, 0);
}

// subId: address bits 0-7, 8-15; data: bits 16-23, count. The answer repeats the three address
// bytes before the memory content.
Bytes VirtualUnit::readMemoryLocked(uint8_t packetId, const uint8_t* payload, size_t size) {
    if (_mode != Mode::BootLoader || size != 4) return errorFrame(packetId, ErrorCode::Unknown);
    const uint32_t address = address24(payload);
    const size_t count = payload[3];
    // This limit also keeps the copy below within the local buffer, which has room for three
    // address bytes and kMaxReadCount data bytes.
    if (count == 0 || count > kMaxReadCount) return errorFrame(packetId, ErrorCode::Unknown);
    // A read that ends exactly at the end of the memory is still allowed.
    if (address + count > kMemorySize) return errorFrame(packetId, ErrorCode::WriteInvalidAdr);
    uint8_t data[3 + kMaxReadCount];
    std::memcpy(data, payload, 3);
    std::memcpy(data + 3, &_memory[address], count);
    return makeFrame(ModId::MemoryRead, packetId, data, 3 + count);
}

// The configuration memory takes blocks of 4, 8, 12 or 16 bytes, as the tool pads them.
Bytes VirtualUnit::writeMemoryLocked(uint8_t packetId, const uint8_t* payload, size_t size) {
    if (size < 3) return errorFrame(packetId, ErrorCode::WriteHeaderLengthMismatch);
    const uint32_t address = address24(payload);
    const size_t count = size - 3;
    // Zero is a multiple of 4 as well, so it needs its own check.
    if (count == 0 || count % 4 != 0 || count > kMaxMemoryWrite)
        return errorFrame(packetId, ErrorCode::WriteHeaderLengthMismatch);
    // Checked before anything is copied, so a block that runs past the end is refused as a whole.
    if (address + count > kMemorySize) return errorFrame(packetId, ErrorCode::WriteInvalidAdr);
    std::memcpy(&_memory[address], payload + 3, count);
    return makeFrame(ModId::MemoryWrite, packetId, nullptr, 0);
}

// subId: record address bits 0-7, 8-15; data: the extended linear address byte, then the record.
Bytes VirtualUnit::writeFlashLocked(uint8_t packetId, const uint8_t* payload, size_t size) {
    // Three address bytes and at least one byte of data.
    if (size < 4) return errorFrame(packetId, ErrorCode::WriteHeaderLengthMismatch);
    const uint32_t address = address24(payload);
    const uint8_t* data = payload + 3;
    const size_t count = size - 3;
    // Comes before the erase, so a refused first write keeps the old content and leaves the erase
    // pending.
    if (static_cast<uint64_t>(address) + count > _flash.size()) return errorFrame(packetId, ErrorCode::WriteInvalidAdr);
    if (_eraseFlashOnWrite) {
        std::fill(_flash.begin(), _flash.end(), 0xFF);
        _flashRecords.clear();
        _eraseFlashOnWrite = false;
    }
    // Programmed flash cells cannot take other data until the next erase.
    for (size_t i = 0; i < count; ++i) {
        // All cells are checked before any is written, so a refused record changes none of them. A
        // cell holding 0x12 accepts 0x12 again but refuses 0x34; an erased one accepts either.
        const uint8_t cell = _flash[address + i];
        if (cell != 0xFF && cell != data[i]) return errorFrame(packetId, ErrorCode::WriteOldDataAvailable);
    }
    std::memcpy(&_flash[address], data, count);
    // Records are kept by start address, so writing the same record again replaces its entry.
    _flashRecords[address] = Bytes(data, data + count);
    _flashedSinceBootLoader = true;
    return makeFrame(ModId::MemoryWrite, packetId, nullptr, 0);
}

// Six plain binary bytes: year-2000, month, day, hour, minute, second.
Bytes VirtualUnit::setTimeLocked(uint8_t packetId, const uint8_t* payload, size_t size) {
    if (_mode != Mode::Application || size != 6) return errorFrame(packetId, ErrorCode::Unknown);
    // Each field is checked on its own: the day may be 31 in any month, and the year byte may have
    // any value.
    const bool valid = payload[1] >= 1 && payload[1] <= 12 && payload[2] >= 1 && payload[2] <= 31 && payload[3] <= 23 &&
                       payload[4] <= 59 && payload[5] <= 59;
    if (!valid) return errorFrame(packetId, ErrorCode::Unknown);
    std::array<uint8_t, 6> clock;
    std::copy(payload, payload + 6, clock.begin());
    _clock = clock;
    return makeFrame(ModId::SetTime, packetId, nullptr, 0);
}

// ---------------------------------------------------------------------------------------------
// Faults

bool VirtualUnit::takeLineFault(Fault::Kind kind, uint8_t modId) {
    // Needs the mutex held. Tells whether a fault of this kind hits the request and advances every
    // matching entry, so two entries with count 1 both end with the same request.
    if (_faults.empty()) return false;
    bool applied = false;
    for (auto& state : _faults) {
        const Fault& f = state.fault;
        if (f.kind != kind || !matches(f, modId)) continue;
        // With skip 1 and count 2 the first matching request passes, the second and third are hit,
        // and the entry is then removed. A count of 0 has no end.
        const bool inWindow = state.seen >= f.skip && (f.count == 0 || state.seen < f.skip + f.count);
        ++state.seen;
        applied = applied || inWindow;
    }
    std::erase_if(_faults, [kind](const FaultState& s) {
        return s.fault.kind == kind && s.fault.count != 0 && s.seen >= s.fault.skip + s.fault.count;
    });
    return applied;
}

// Needs the mutex held. Advances every matching answer fault, even one that another fault then
// overrides in handleFrameLocked().
VirtualUnit::AppliedFaults VirtualUnit::takeAnswerFaults(uint8_t modId) {
    AppliedFaults applied;
    if (_faults.empty()) return applied;
    auto isLine = [](Fault::Kind k) { return k == Fault::Kind::DropAck || k == Fault::Kind::LoseRequest; };
    for (auto& state : _faults) {
        const Fault& f = state.fault;
        // takeLineFault() already counts the line faults; counting them here too would shorten
        // their windows.
        if (isLine(f.kind) || !matches(f, modId)) continue;
        const bool inWindow = state.seen >= f.skip && (f.count == 0 || state.seen < f.skip + f.count);
        ++state.seen;
        if (!inWindow) continue;
        std::optional<Fault>* slot = nullptr;
        switch (f.kind) {
            case Fault::Kind::NoResponse:
                slot = &applied.noResponse;
                break;
            case Fault::Kind::ErrorAnswer:
                slot = &applied.errorAnswer;
                break;
            case Fault::Kind::CorruptCrc:
                slot = &applied.corruptCrc;
                break;
            case Fault::Kind::ForeignModId:
                slot = &applied.foreignModId;
                break;
            case Fault::Kind::GarbageBefore:
                slot = &applied.garbage;
                break;
            case Fault::Kind::GarbageBeforeAck:
                slot = &applied.garbageBeforeAck;
                break;
            case Fault::Kind::SwallowWrite:
                slot = &applied.swallowWrite;
                break;
            case Fault::Kind::Delay:
                slot = &applied.delay;
                break;
            default:
                break;
        }
        // The fault added first fills the slot; a later one of the same kind is still used up by
        // this request.
        if (slot && !*slot) *slot = f;
    }
    std::erase_if(_faults, [&](const FaultState& s) {
        return !isLine(s.fault.kind) && s.fault.count != 0 && s.seen >= s.fault.skip + s.fault.count;
    });
    return applied;
}

void VirtualUnit::addFault(Fault fault) {
    std::lock_guard lock(_mutex);
    _faults.push_back(FaultState{std::move(fault), 0});
}

// Also resets delay, chunking and resending. Output that is already queued, silence and an
// unplugged state are left alone.
void VirtualUnit::clearFaults() {
    std::lock_guard lock(_mutex);
    _faults.clear();
    _responseDelay = std::chrono::milliseconds(0);
    _chunkSize = 0;
    _chunkGap = std::chrono::milliseconds(0);
    _resendInterval = std::chrono::milliseconds(0);
    _maxResends = 0;
    _resendsLeft = 0;
    cancelResendLocked();
}

void VirtualUnit::dropNextAcks(unsigned count) {
    // A count of 0 would mean endless in a Fault, so asking for zero dropped ACKs must add
    // nothing.
    if (count) addFault({.kind = Fault::Kind::DropAck, .count = count});
}

void VirtualUnit::loseNextRequests(unsigned count) {
    if (count) addFault({.kind = Fault::Kind::LoseRequest, .count = count});
}

void VirtualUnit::setNoResponse(uint8_t modId) {
    // With count 0 the fault stays until clearFaults().
    addFault({.kind = Fault::Kind::NoResponse, .modId = modId, .count = 0});
}

void VirtualUnit::setErrorAnswer(uint8_t modId, uint8_t code) {
    addFault({.kind = Fault::Kind::ErrorAnswer, .modId = modId, .count = 0, .value = code});
}

void VirtualUnit::corruptNextResponseCrc(unsigned count) {
    if (count) addFault({.kind = Fault::Kind::CorruptCrc, .count = count});
}

void VirtualUnit::setForeignModId(uint8_t modId, uint8_t answerModId) {
    addFault({.kind = Fault::Kind::ForeignModId, .modId = modId, .count = 0, .value = answerModId});
}

void VirtualUnit::sendGarbageBeforeNextResponse(Bytes garbage) {
    addFault({.kind = Fault::Kind::GarbageBefore, .count = 1, .garbage = std::move(garbage)});
}

void VirtualUnit::setResponseDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(_mutex);
    _responseDelay = std::max(delay, std::chrono::milliseconds(0));
}

void VirtualUnit::setOutputChunking(size_t chunkSize, std::chrono::milliseconds gap) {
    std::lock_guard lock(_mutex);
    // A size of 0 sends each answer in one piece. The setting applies to output queued from now
    // on.
    _chunkSize = chunkSize;
    _chunkGap = std::max(gap, std::chrono::milliseconds(0));
}

void VirtualUnit::setResponseResend(std::chrono::milliseconds interval, unsigned maxResends) {
    std::lock_guard lock(_mutex);
    _resendInterval = std::max(interval, std::chrono::milliseconds(0));
    // Without an interval there are no resends, whatever the limit. A new limit takes effect with
    // the next new request, which copies it into _resendsLeft.
    _maxResends = _resendInterval.count() > 0 ? maxResends : 0;
    if (_maxResends == 0) cancelResendLocked();
}

void VirtualUnit::setSilent(bool silent) {
    std::lock_guard lock(_mutex);
    _silent = silent;
    if (silent) {
        _pending.clear();
        _rx.clear();
        // After the silence the same frame counts as a new request.
        _awaitingToolAck = false;
    }
}

bool VirtualUnit::silent() const {
    std::lock_guard lock(_mutex);
    return _silent || _unplugged;
}

// The handler runs on the caller's thread after the lock is released, so it may call back into the
// unit.
void VirtualUnit::unplug() {
    std::shared_ptr<const UnplugHandler> handler;
    {
        std::lock_guard lock(_mutex);
        _unplugged = true;
        _unplugAfter.reset();
        _pending.clear();
        _rx.clear();
        _awaitingToolAck = false;
        handler = _unplugHandler;
    }
    if (handler && *handler) (*handler)();
}

void VirtualUnit::unplugAfterRequests(unsigned count) {
    // Must come before the lock is taken, because unplug() locks the same non-recursive mutex.
    if (count == 0) {
        unplug();
        return;
    }
    std::lock_guard lock(_mutex);
    _unplugAfter = count;
}

void VirtualUnit::setUnplugHandler(UnplugHandler handler) {
    std::lock_guard lock(_mutex);
    _unplugHandler = handler ? std::make_shared<const UnplugHandler>(std::move(handler)) : nullptr;
}

bool VirtualUnit::unplugged() const {
    std::lock_guard lock(_mutex);
    return _unplugged;
}

// Only the connection is restored: memory, flash, mode and faults stay as they were before the
// unplugging.
void VirtualUnit::replug() {
    std::lock_guard lock(_mutex);
    _unplugged = false;
    _unplugAfter.reset();
    _rx.clear();
}

// ---------------------------------------------------------------------------------------------
// Output

void VirtualUnit::scheduleAnswerLocked(bool ack, const Bytes& garbage, const Bytes& response,
                                       std::chrono::milliseconds delay, const Bytes& garbageBeforeAck) {
    using std::chrono::milliseconds;
    // A new answer, or a repeat of the last one, replaces any resend still waiting.
    cancelResendLocked();
    if (!garbageBeforeAck.empty()) pushLocked(Emission::Kind::Bytes, garbageBeforeAck, milliseconds(0));
    // The ACK goes out without the response delay, which lies only between it and the answer.
    if (ack) pushLocked(Emission::Kind::Bytes, Bytes{Byte::ACK}, milliseconds(0));
    if (!garbage.empty()) pushLocked(Emission::Kind::Bytes, garbage, milliseconds(0));
    if (response.empty()) return;
    pushLocked(Emission::Kind::Bytes, response, delay);
    // The interval starts at the due time of the answer's last piece, and the serial ties the
    // resend to this answer.
    if (_resendInterval.count() > 0 && _resendsLeft > 0)
        pushLocked(Emission::Kind::Resend, {}, _resendInterval, _responseSerial);
}

void VirtualUnit::pushLocked(Emission::Kind kind, Bytes bytes, std::chrono::milliseconds delayBefore, uint64_t serial) {
    // Due times never decrease along the queue, so output keeps its order whatever the delays.
    auto base = Clock::now();
    // A delay therefore counts from the last queued entry: if that one is due in 100 ms, an entry
    // with a delay of 20 ms is due in 120 ms.
    if (!_pending.empty()) base = std::max(base, _pending.back().due);
    if (kind == Emission::Kind::Bytes && _chunkSize > 0 && bytes.size() > _chunkSize) {
        // Ten bytes with a chunk size of 4 become pieces of 4, 4 and 2. With a delay of 100 ms and
        // a gap of 5 ms they are due after 100, 105 and 110 ms.
        for (size_t offset = 0; offset < bytes.size(); offset += _chunkSize) {
            base += offset == 0 ? delayBefore : _chunkGap;
            const size_t end = std::min(bytes.size(), offset + _chunkSize);
            _pending.push_back(Emission{kind,
                                        Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                                              bytes.begin() + static_cast<std::ptrdiff_t>(end)),
                                        base, serial});
        }
        return;
    }
    _pending.push_back(Emission{kind, std::move(bytes), base + delayBefore, serial});
}

void VirtualUnit::cancelResendLocked() {
    std::erase_if(_pending, [](const Emission& e) { return e.kind == Emission::Kind::Resend; });
}

// Sends every due emission in order, releasing the lock around each call. Only one thread
// delivers at a time; a receive() from inside the output just queues, and the running delivery
// picks its answer up, so nothing is reordered and nothing recurses.
void VirtualUnit::deliver(std::unique_lock<std::mutex>& lock) {
    // The lock must be held on entry and is held again on return.
    if (_delivering) return;
    _delivering = true;
    while (!_pending.empty() && !_stopping) {
        // The front entry is always the earliest, so if it is not due, nothing behind it is.
        if (_pending.front().due > Clock::now()) break;
        // Taken out of the queue before the lock is released, since other threads may change or
        // clear the queue during the call.
        Emission emission = std::move(_pending.front());
        _pending.pop_front();
        switch (emission.kind) {
            case Emission::Kind::Resend:
                // The ACK or a newer answer may have come since this was queued; the resend is
                // then dropped.
                if (_awaitingToolAck && emission.serial == _responseSerial && _resendsLeft > 0) {
                    --_resendsLeft;
                    ++_stats.responseResends;
                    pushLocked(Emission::Kind::Bytes, _lastResponse, std::chrono::milliseconds(0));
                    // Each resend queues the next, so a limit of 3 gives at most three and leaves
                    // no timer behind the last.
                    if (_resendsLeft > 0) pushLocked(Emission::Kind::Resend, {}, _resendInterval, _responseSerial);
                }
                break;
            case Emission::Kind::Unplug: {
                auto handler = _unplugHandler;
                lock.unlock();
                if (handler && *handler) (*handler)();
                lock.lock();
                break;
            }
            case Emission::Kind::Bytes: {
                // The copy keeps the function alive if setOutput() replaces it during the call.
                // Without an output the bytes are discarded.
                auto output = _output;
                lock.unlock();
                if (output && *output) (*output)(emission.bytes);
                lock.lock();
                break;
            }
        }
    }
    _delivering = false;
    if (!_pending.empty() && !_stopping) ensureWorkerLocked();
    // The worker waits without a time limit while another thread delivers, so it must be woken to
    // look at the due times that remain.
    _wake.notify_all();
}

void VirtualUnit::ensureWorkerLocked() {
    // The thread stays joinable until the destructor, so it is started at most once.
    if (!_worker.joinable())
        _worker = std::thread([this] {
            // Told apart from the tool's own threads in a debugger and `top -H`.
            pthread_setname_np(pthread_self(), "virtual unit");
            workerLoop();
        });
}

void VirtualUnit::workerLoop() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        // While another thread delivers, deliver() would return at once and this loop would spin,
        // so it waits for the notification.
        if (_pending.empty() || _delivering) {
            _wake.wait(lock);
            continue;
        }
        // Copied, because the front entry may be removed while the wait has released the lock.
        const auto due = _pending.front().due;
        if (due > Clock::now()) {
            // A notification can end the wait early, so the loop looks at the queue again instead
            // of assuming that the entry is due.
            _wake.wait_until(lock, due);
            continue;
        }
        deliver(lock);
    }
}

// ---------------------------------------------------------------------------------------------
// State for tests

Bytes VirtualUnit::whoAreYouAnswer() const {
    std::lock_guard lock(_mutex);
    return _whoAreYou;
}

void VirtualUnit::setWhoAreYouAnswer(Bytes data) {
    std::lock_guard lock(_mutex);
    if (data.size() > kMaxFrameData) data.resize(kMaxFrameData);
    _whoAreYou = std::move(data);
}

Bytes VirtualUnit::versionAnswer() const {
    std::lock_guard lock(_mutex);
    return _version;
}

void VirtualUnit::setVersionAnswer(Bytes data) {
    std::lock_guard lock(_mutex);
    // An answer of fewer than four bytes is allowed, but then switchLocked() has no build byte to
    // replace.
    if (data.size() > kMaxFrameData) data.resize(kMaxFrameData);
    _version = std::move(data);
}

void VirtualUnit::setFirmwareBuildAfterFlash(std::optional<uint8_t> build) {
    std::lock_guard lock(_mutex);
    // Used at the next StartApplication that follows a flash write; an empty value leaves the
    // version as it is.
    _buildAfterFlash = build;
}

VirtualUnit::Mode VirtualUnit::mode() const {
    std::lock_guard lock(_mutex);
    return _mode;
}

void VirtualUnit::setMode(Mode mode) {
    std::lock_guard lock(_mutex);
    // Sets the mode alone: unlike a start command from the tool, it neither schedules a flash
    // erase nor changes the version.
    _mode = mode;
}

void VirtualUnit::setRestartPackageOnSwitch(bool enabled) {
    std::lock_guard lock(_mutex);
    _restartPackage = enabled;
}

Bytes VirtualUnit::memory() const {
    std::lock_guard lock(_mutex);
    return _memory;
}

Bytes VirtualUnit::readMemory(uint32_t address, size_t count) const {
    std::lock_guard lock(_mutex);
    // An address behind the end gives an empty result, and a range that runs past the end is
    // shortened.
    if (address >= kMemorySize) return {};
    const size_t end = std::min<size_t>(kMemorySize, address + count);
    return Bytes(_memory.begin() + address, _memory.begin() + static_cast<std::ptrdiff_t>(end));
}

// Bypasses the protocol's rules on block size and mode; bytes that would lie behind the end are
// dropped.
void VirtualUnit::writeMemory(uint32_t address, const Bytes& bytes) {
    std::lock_guard lock(_mutex);
    if (address >= kMemorySize) return;
    const size_t count = std::min<size_t>(bytes.size(), kMemorySize - address);
    std::copy_n(bytes.begin(), count, _memory.begin() + address);
}

void VirtualUnit::fillMemory(uint8_t value) {
    std::lock_guard lock(_mutex);
    std::fill(_memory.begin(), _memory.end(), value);
}

void VirtualUnit::resetMemory() {
    std::lock_guard lock(_mutex);
    for (uint32_t a = 0; a < kMemorySize; ++a) _memory[a] = defaultMemoryByte(a);
}

std::map<uint32_t, Bytes> VirtualUnit::flashRecords() const {
    std::lock_guard lock(_mutex);
    return _flashRecords;
}

Bytes VirtualUnit::readFlash(uint32_t address, size_t count) const {
    std::lock_guard lock(_mutex);
    if (address >= _flash.size()) return {};
    const size_t end = std::min<size_t>(_flash.size(), static_cast<size_t>(address) + count);
    return Bytes(_flash.begin() + address, _flash.begin() + static_cast<std::ptrdiff_t>(end));
}

uint32_t VirtualUnit::flashSize() const {
    std::lock_guard lock(_mutex);
    return static_cast<uint32_t>(_flash.size());
}

// Resizing always erases: old content and records are not carried over.
void VirtualUnit::setFlashSize(uint32_t size) {
    std::lock_guard lock(_mutex);
    _flash.assign(size, 0xFF);
    _flashRecords.clear();
}

// Erases at once, not at the next write as a start of the boot loader does.
void VirtualUnit::eraseFlash() {
    std::lock_guard lock(_mutex);
    std::fill(_flash.begin(), _flash.end(), 0xFF);
    _flashRecords.clear();
}

// The clock does not run on; this returns the bytes as they were last set.
std::optional<std::array<uint8_t, 6>> VirtualUnit::clock() const {
    std::lock_guard lock(_mutex);
    return _clock;
}

void VirtualUnit::setClock(std::optional<std::array<uint8_t, 6>> clock) {
    std::lock_guard lock(_mutex);
    _clock = clock;
}

// Repeats and lost requests are not included.
uint64_t VirtualUnit::commandCount(uint8_t modId) const {
    std::lock_guard lock(_mutex);
    return _commandCounts[modId];
}

VirtualUnit::Statistics VirtualUnit::statistics() const {
    std::lock_guard lock(_mutex);
    return _stats;
}

void VirtualUnit::setHistoryLimit(size_t limit) {
    std::lock_guard lock(_mutex);
    // Lowering the limit drops the oldest entries at once; 0 empties the history and stops
    // recording.
    _historyLimit = limit;
    while (_history.size() > _historyLimit) _history.pop_front();
}

std::vector<VirtualUnit::ReceivedRequest> VirtualUnit::receivedRequests() const {
    std::lock_guard lock(_mutex);
    // A copy, oldest request first, so it stays valid while the unit goes on.
    return {_history.begin(), _history.end()};
}

// Resets the command counts and statistics along with the requests, but not the progress of the
// faults.
void VirtualUnit::clearHistory() {
    std::lock_guard lock(_mutex);
    _commandCounts.fill(0);
    _stats = Statistics{};
    _history.clear();
}

}  // namespace palmora
