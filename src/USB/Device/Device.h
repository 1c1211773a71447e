#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "Support/Cancellation.h"
#include "Support/ConcurrentQueue.h"
#include "Support/NamedThread.h"
#include "Support/Timer.h"
#include "Support/Timing.h"
#include "USB/Device/DeviceDataReader.h"
#include "USB/Device/DeviceInterface.h"
#include "USB/Device/RawDataRequest.h"
#include "USB/Device/SerialPortInterface.h"
#include "USB/Device/WirePacing.h"

namespace palmora {

// One connected unit behind one serial port: packet ids, the queue of requests of which one is
// active, the transmission of the active request until the unit's ACK, and the matching of the
// unit's responses to it.
//
// Threads: sendCommandAsync runs on the caller's thread; responses are parsed and interpreted on
// the port's event thread; completions run on the thread that waits for them (a blocking send)
// or else on the shared pool. An answer is handed on at once after its ACK, and the next
// request's frame is held to the end of the pause after that ACK.
//
// A caller that will wait for the answer on its own thread (a blocking send) holds and writes the
// frame itself: it would only sleep otherwise, and handing the frame to another thread costs a
// wake-up per round trip. One transmission thread per Device sends the requests of the other
// callers, and watches the active request wherever it was sent: it waits up to the resend
// interval on a condition variable (woken by cancellation, by the device going and by work for
// it) and sends again while no ACK has come.
class Device final : public DeviceInterface, public std::enable_shared_from_this<Device> {
public:
    // Makes the port object for a path; returns null when there is none for that path.
    using SerialPortFactory = std::function<SerialPortPtr(const std::string& path)>;

    // The real port on QSerialPort; null for an empty path or one that does not exist.
    static SerialPortPtr makeQtSerialPort(const std::string& path);

    // Creation with (port path, baud rate); the other line settings are 8N1 with RTS and DTR on.
    // `timing` gives the resend interval, the pause after an ACK and the clock (the real ones by
    // default); the command layer on this Device takes it over.
    static std::shared_ptr<Device> create(const std::string& path, int32_t baudRate,
                                          const SerialPortFactory& factory = makeQtSerialPort,
                                          TimingPtr timing = Timing::standard());
    // With a port made elsewhere (tests, the embedded simulated unit); `port` may be null.
    static std::shared_ptr<Device> create(SerialPortPtr port, int32_t baudRate, TimingPtr timing = Timing::standard());
    ~Device() override;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    std::shared_ptr<DeviceInfoInterface> info() const override;
    void setInfo(std::shared_ptr<DeviceInfoInterface> info) override;

    VoidResult open() override;
    VoidResult close() override;
    void sendCommandAsync(const DeviceCommandPtr& command, const CancellationTokenPtr& token,
                          DeviceCommandCompletion completion) override;
    std::optional<std::string> portName() const override;
    bool isOpen() const override;
    PortLatency portLatency() const override;
    std::string description() const override { return "Device"; }
    TimingPtr timing() const override { return _timing; }

    // For tests and diagnostics.
    SerialPortPtr port() const;
    RawDataRequestPtr activeRequest() const;
    size_t queuedRequestCount() const { return _queuedRquests.count(); }
    DeviceDataReaderPtr dataReader() const;

private:
    struct TransmissionState;
    struct Watch;

    Device(SerialPortPtr port, TimingPtr timing);
    void initializeDataReader(const SerialPortPtr& port);
    void interpretResponse(const RawDataResponsePtr& response);
    void startNextRequest();
    void sendRequestAsync(const RawDataRequestPtr& request);
    // Holds and writes the active `request` on the calling thread, then leaves it to the
    // transmission thread's watch; false when it was not written (that thread then takes it over).
    bool sendOnCallingThread(const RawDataRequestPtr& request);
    // Clears the active place if it still holds `request`; true when it did.
    bool clearActiveRequest(const RawDataRequestPtr& request);
    void cancelAllRequests();
    bool deviceCancelled() const;
    void wakeTransmission();
    void portLeftSystem(const SerialPortPtr& removed);
    void debounceAfterWrongPacketId();

    static void transmissionThread(std::weak_ptr<Device> weak, std::shared_ptr<TransmissionState> state);
    static void transmit(const std::weak_ptr<Device>& weak, TransmissionState& state, Watch watch);

    const TimingPtr _timing;
    // ACKs and frames of this Device's line: the pause after an ACK holds the next frame.
    const WirePacingPtr _pacing;
    mutable std::mutex _infoMutex;
    std::shared_ptr<DeviceInfoInterface> _info;

    // Guards _port, _cts, _cancellation, _dataReader, _packetId and _debounceTimer. Never held
    // while calling out (observers, callbacks, port operations that may block).
    mutable std::mutex _stateMutex;
    SerialPortPtr _port;
    std::shared_ptr<CancellationTokenSource> _cts;
    CancellationTokenPtr _cancellation;
    DeviceDataReaderPtr _dataReader;
    uint8_t _packetId = 1;
    std::shared_ptr<Timer> _debounceTimer;

    // Guards _activeRequest; taking the next request from the queue and making it active is one
    // step under it, so two threads starting the next request cannot make two requests active.
    mutable std::mutex _synchronizationQueue;
    RawDataRequestPtr _activeRequest;
    ConcurrentQueue<RawDataRequestPtr> _queuedRquests;

    std::shared_ptr<TransmissionState> _transmission;
    NamedThread _transmissionThread;
};

using DevicePtr = std::shared_ptr<Device>;

}  // namespace palmora
