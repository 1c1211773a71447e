#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "Support/Bytes.h"

namespace palmora {

// The simulated Palmora unit: the unit's side of the framed serial protocol, byte for byte.
//
// Bytes from the tool go into receive() in any chunking; the unit answers each good request
// frame with an ACK (06) and then a response frame of the same packet id, through the output
// callback. Without injected delays the output is called from inside receive(), on the caller's
// thread; with delays it is called from the unit's own delivery thread. Either way it is called
// with no lock held, one call at a time, in order, so the callback may call back into the unit.
//
// Behaviour in short:
//  - Frames are found byte by byte; a byte that cannot start a frame is dropped, a frame with a
//    wrong checksum gets no ACK and only its STX is dropped, so a frame inside it is still found.
//    A frame still waiting for bytes gives way to a complete good frame found behind its start.
//  - The tool's ACKs after each response are accepted; they only tell the unit that its response
//    arrived. A request repeated while its response is still unacknowledged (the tool resends when
//    it missed the unit's ACK) is acknowledged again and answered with the stored response,
//    without being executed twice.
//  - The unit starts in its application. Start boot loader (FD) and start application (17) switch
//    the mode; a switch that changes the mode restarts the unit, which then answers with the
//    restart package (the response with packet id 0). A switch to the mode already running is
//    answered normally.
//  - Which command works where: WhoAreYou (FC) and Version (FE) always; memory read (05) in the
//    boot loader; memory write (04) writes firmware into the flash in the boot loader and
//    configuration memory in the application; the clock (18) in the application. Anything else
//    is answered with an error frame (modId FF, code in the first data byte).
//  - A memory read answers the three address bytes (low byte first), then 1 to 16 bytes of
//    memory. A configuration write must carry 4, 8, 12 or 16 bytes, as the tool pads its blocks;
//    other lengths are refused with WriteHeaderLengthMismatch, addresses outside the memory or
//    the flash with WriteInvalidAdr, a firmware record over flash programmed with other data
//    with WriteOldDataAvailable, and a malformed request, a request in the wrong mode, an
//    unknown command or an impossible clock with Unknown. A refused command changes nothing.
//  - The fault SwallowWrite answers a request as a success without executing it.
class VirtualUnit {
public:
    using Output = std::function<void(const Bytes&)>;
    using UnplugHandler = std::function<void()>;
    using Clock = std::chrono::steady_clock;

    enum class Mode { Application, BootLoader };

    // The unit keeps its own copy of the protocol's codes on purpose: written apart from the
    // tool's, it checks the tool's frames instead of agreeing with them by construction.
    struct Byte {
        static constexpr uint8_t STX = 0x02;
        static constexpr uint8_t ACK = 0x06;
    };

    // The command codes the unit serves.
    struct ModId {
        static constexpr uint8_t MemoryWrite = 0x04;
        static constexpr uint8_t MemoryRead = 0x05;
        static constexpr uint8_t StartApplication = 0x17;
        static constexpr uint8_t SetTime = 0x18;
        static constexpr uint8_t WhoAreYou = 0xFC;
        static constexpr uint8_t StartBootLoader = 0xFD;
        static constexpr uint8_t Version = 0xFE;
        static constexpr uint8_t Error = 0xFF;
    };

    // The unit's error codes (first data byte of an error answer).
    struct ErrorCode {
        static constexpr uint8_t Unknown = 0;                    // unknown command, malformed request, wrong mode
        static constexpr uint8_t WriteOldDataAvailable = 3;      // flash bytes already programmed otherwise
        static constexpr uint8_t WriteHeaderLengthMismatch = 6;  // a write of an unusable length
        static constexpr uint8_t WriteInvalidAdr = 9;            // an address outside the memory or flash
    };

    static constexpr uint32_t kMemorySize = 0x10000;         // configuration memory, 64 KiB
    static constexpr uint32_t kDefaultFlashSize = 0x100000;  // 1 MiB
    static constexpr size_t kMaxReadCount = 16;              // bytes per memory read
    static constexpr size_t kMaxMemoryWrite = 16;            // bytes per configuration write (multiple of 4)
    static constexpr size_t kHistoryLimit = 100000;          // received requests kept for assertions

    // WhoAreYou answers 0x95: "this is a Palmora".
    static Bytes defaultWhoAreYouAnswer();
    // Boot loader 0x10/1, firmware 0x1A/3, data structure 2, EE 1, hardware 1, controller byte 0.
    static Bytes defaultVersionAnswer();
    // The configuration memory a new unit holds: every value occurs, no two neighbours alike.
    static uint8_t defaultMemoryByte(uint32_t address);

    // A fault for tests, chosen by command and occurrence.
    struct Fault {
        enum class Kind {
            DropAck,           // the ACK byte is lost; the command still runs and its response goes out
            LoseRequest,       // the whole request is lost: no ACK, no answer, not executed
            NoResponse,        // ACK, then nothing: the command is not executed
            ErrorAnswer,       // ACK, then an error frame with `value` as code; not executed
            CorruptCrc,        // the response goes out with a wrong checksum (a resend is correct again)
            ForeignModId,      // the response carries modId `value` instead of the request's
            GarbageBefore,     // `garbage` goes out between the ACK and the response
            GarbageBeforeAck,  // `garbage` goes out before the ACK (a stray 02 FF, say)
            Delay,             // the response goes out `delayMs` after the ACK
            SwallowWrite,      // accepts a write (ACK and a success answer) but stores nothing
        };
        Kind kind = Kind::NoResponse;
        std::optional<uint8_t> modId{};  // absent: every command
        unsigned skip = 0;               // matching requests let through first
        unsigned count = 1;              // matching requests affected after those; 0: all from then on
        uint8_t value = 0;
        Bytes garbage{};
        unsigned delayMs = 0;
    };

    // One good request frame as it arrived.
    struct ReceivedRequest {
        uint8_t modId = 0;
        uint8_t packetId = 0;
        Bytes payload;                               // everything between the packet id and the checksum
        bool duplicate = false;                      // a resend that was answered from the stored response
        std::chrono::steady_clock::time_point at{};  // when its last byte arrived (benchmarks pace by it)
    };

    struct Statistics {
        uint64_t goodFrames = 0;       // request frames with a correct checksum, duplicates included
        uint64_t badCrcFrames = 0;     // frames whose checksum did not match (no ACK sent)
        uint64_t droppedBytes = 0;     // bytes discarded while looking for a frame
        uint64_t duplicates = 0;       // resent requests answered without executing them again
        uint64_t lostRequests = 0;     // requests swallowed by LoseRequest
        uint64_t toolAcks = 0;         // ACK bytes received from the tool
        uint64_t responseResends = 0;  // responses sent again because the tool's ACK did not come
        uint64_t ignoredBytes = 0;     // bytes received while silent or unplugged
    };

    VirtualUnit();
    // Pending delayed output is dropped; the delivery thread is stopped.
    ~VirtualUnit();
    VirtualUnit(const VirtualUnit&) = delete;
    VirtualUnit& operator=(const VirtualUnit&) = delete;

    // --- Byte interface ---
    void setOutput(Output output);
    void receive(const uint8_t* data, size_t size);
    void receive(const Bytes& bytes) { receive(bytes.data(), bytes.size()); }

    // --- Identity ---
    Bytes whoAreYouAnswer() const;
    void setWhoAreYouAnswer(Bytes data);  // empty: the answer carries no data
    Bytes versionAnswer() const;
    void setVersionAnswer(Bytes data);  // any length up to 253, so that tests can send wrong ones
    // The firmware build the unit reports (byte 3 of its version answer) once the application
    // starts after a firmware write: the build of the image that was flashed. Absent: unchanged.
    void setFirmwareBuildAfterFlash(std::optional<uint8_t> build);

    // --- Mode ---
    Mode mode() const;
    void setMode(Mode mode);
    // Whether a mode-changing switch answers with the restart package (packet id 0); default on.
    void setRestartPackageOnSwitch(bool enabled);

    // --- Configuration memory (64 KiB) ---
    Bytes memory() const;
    Bytes readMemory(uint32_t address, size_t count) const;  // cut at the end of the memory
    void writeMemory(uint32_t address, const Bytes& bytes);  // cut at the end of the memory
    void fillMemory(uint8_t value);
    void resetMemory();  // back to the default pattern

    // --- Flash ---
    // Every firmware record as written since the last erase, by 24-bit address; a record written
    // again at the same address replaces the earlier one. The boot loader erases the flash at the
    // first firmware write after each start boot loader command.
    std::map<uint32_t, Bytes> flashRecords() const;
    Bytes readFlash(uint32_t address, size_t count) const;  // FF where nothing was written
    uint32_t flashSize() const;
    void setFlashSize(uint32_t size);  // erases the flash
    void eraseFlash();

    // --- Clock ---
    // The six bytes of the last clock command: year-2000, month, day, hour, minute, second.
    std::optional<std::array<uint8_t, 6>> clock() const;
    void setClock(std::optional<std::array<uint8_t, 6>> clock);

    // --- What arrived ---
    // New requests per modId (duplicates and lost requests not counted).
    uint64_t commandCount(uint8_t modId) const;
    Statistics statistics() const;
    std::vector<ReceivedRequest> receivedRequests() const;  // the last kHistoryLimit
    // Fewer records for a unit that runs long and is never asked (the wizard's simulated unit).
    void setHistoryLimit(size_t limit);
    void clearHistory();  // counters, statistics and records

    // --- Faults, settable at any time ---
    void addFault(Fault fault);
    void clearFaults();  // faults, delays, chunking, resending; not silence or unplugging
    void dropNextAcks(unsigned count);
    void loseNextRequests(unsigned count);
    void setNoResponse(uint8_t modId);  // every following request with this modId
    void setErrorAnswer(uint8_t modId, uint8_t code);
    void corruptNextResponseCrc(unsigned count = 1);
    void setForeignModId(uint8_t modId, uint8_t answerModId);
    void sendGarbageBeforeNextResponse(Bytes garbage);
    // Every response goes out this long after its ACK; 0: at once.
    void setResponseDelay(std::chrono::milliseconds delay);
    // Output in pieces of at most chunkSize bytes, each after `gap`; 0: whole transmissions.
    void setOutputChunking(size_t chunkSize, std::chrono::milliseconds gap = std::chrono::milliseconds(0));
    // Resend a response up to maxResends times, every `interval`, while the tool's ACK is missing.
    // Off by default.
    void setResponseResend(std::chrono::milliseconds interval, unsigned maxResends);

    // Silent: every byte is ignored and nothing is sent, as if the cable were pulled.
    void setSilent(bool silent);
    bool silent() const;
    // Pulls the cable now: pending output is dropped, the unit goes silent and the unplug handler
    // runs (on this thread). A server uses the handler to close its line.
    void unplug();
    // After `count` more new requests have been answered, unplug as above (the handler runs after
    // the last answer went out).
    void unplugAfterRequests(unsigned count);
    void setUnplugHandler(UnplugHandler handler);
    bool unplugged() const;
    void replug();  // plugged in again: ends unplugging (not silence)

private:
    struct Emission {
        enum class Kind { Bytes, Unplug, Resend };
        Kind kind = Kind::Bytes;
        Bytes bytes;
        Clock::time_point due;
        uint64_t serial = 0;  // Resend: the response it repeats
    };
    struct FaultState {
        Fault fault;
        unsigned seen = 0;
    };
    struct AppliedFaults {
        std::optional<Fault> noResponse;
        std::optional<Fault> errorAnswer;
        std::optional<Fault> corruptCrc;
        std::optional<Fault> foreignModId;
        std::optional<Fault> garbage;
        std::optional<Fault> garbageBeforeAck;
        std::optional<Fault> delay;
        std::optional<Fault> swallowWrite;
    };

    static Bytes makeFrame(uint8_t modId, uint8_t packetId, const uint8_t* data, size_t size);
    static Bytes makeFrame(uint8_t modId, uint8_t packetId, const Bytes& data) {
        return makeFrame(modId, packetId, data.data(), data.size());
    }
    static Bytes errorFrame(uint8_t packetId, uint8_t code);

    void parseLocked();
    // The position of the first complete frame with a good checksum from `from` on; 0: none.
    size_t findCompleteFrameLocked(size_t from) const;
    void handleFrameLocked(const uint8_t* frame, size_t size);
    Bytes executeLocked(uint8_t modId, uint8_t packetId, const uint8_t* payload, size_t size);
    Bytes readMemoryLocked(uint8_t packetId, const uint8_t* payload, size_t size);
    Bytes writeMemoryLocked(uint8_t packetId, const uint8_t* payload, size_t size);
    Bytes writeFlashLocked(uint8_t packetId, const uint8_t* payload, size_t size);
    Bytes setTimeLocked(uint8_t packetId, const uint8_t* payload, size_t size);
    Bytes switchLocked(uint8_t modId, uint8_t packetId, Mode target);

    // Line faults apply to every good frame, resends included; answer faults to new requests.
    bool takeLineFault(Fault::Kind kind, uint8_t modId);
    AppliedFaults takeAnswerFaults(uint8_t modId);
    void recordLocked(uint8_t modId, uint8_t packetId, const uint8_t* payload, size_t size, bool duplicate);
    void onToolAckLocked();
    void cancelResendLocked();

    // Queues one answer: stray bytes, the ACK (unless dropped), garbage, the response after `delay`.
    void scheduleAnswerLocked(bool ack, const Bytes& garbage, const Bytes& response, std::chrono::milliseconds delay,
                              const Bytes& garbageBeforeAck = {});
    void pushLocked(Emission::Kind kind, Bytes bytes, std::chrono::milliseconds delayBefore, uint64_t serial = 0);
    void deliver(std::unique_lock<std::mutex>& lock);
    void ensureWorkerLocked();
    void workerLoop();

    mutable std::mutex _mutex;
    std::condition_variable _wake;

    std::shared_ptr<const Output> _output;
    std::shared_ptr<const UnplugHandler> _unplugHandler;

    // Receive side.
    Bytes _rx;

    // State of the unit.
    Mode _mode = Mode::Application;
    bool _restartPackage = true;
    Bytes _whoAreYou;
    Bytes _version;
    std::vector<uint8_t> _memory;
    std::vector<uint8_t> _flash;
    std::map<uint32_t, Bytes> _flashRecords;
    bool _eraseFlashOnWrite = false;
    bool _flashedSinceBootLoader = false;
    std::optional<uint8_t> _buildAfterFlash;
    std::optional<std::array<uint8_t, 6>> _clock;

    // What arrived.
    std::array<uint64_t, 256> _commandCounts{};
    Statistics _stats;
    std::deque<ReceivedRequest> _history;
    size_t _historyLimit = kHistoryLimit;

    // The last answered request, for recognising resends.
    Bytes _lastFrame;
    Bytes _lastResponse;
    bool _awaitingToolAck = false;
    uint64_t _responseSerial = 0;
    unsigned _resendsLeft = 0;

    // Faults.
    std::vector<FaultState> _faults;
    std::chrono::milliseconds _responseDelay{0};
    size_t _chunkSize = 0;
    std::chrono::milliseconds _chunkGap{0};
    std::chrono::milliseconds _resendInterval{0};
    unsigned _maxResends = 0;
    bool _silent = false;
    bool _unplugged = false;
    std::optional<unsigned> _unplugAfter;

    // Output in order, possibly delayed.
    std::deque<Emission> _pending;
    bool _delivering = false;
    std::thread _worker;
    bool _stopping = false;
};

}  // namespace palmora
