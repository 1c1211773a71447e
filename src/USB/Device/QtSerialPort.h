#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "USB/Device/SerialPortInterface.h"

class QSerialPort;
class QThread;

namespace palmora {

// A real serial port on QSerialPort. The QSerialPort lives on an I/O thread of its own, which
// runs a plain poll() loop rather than Qt's event loop, whose dispatching cost about a third of
// that thread's CPU per round trip: open and close run there (the caller waits), and received
// bytes and the removal event are delivered from it. Sends write the descriptor from the sending
// thread.
//
// Opening locks the port for this program (lock file and TIOCEXCL, both checked), applies the
// line settings, asks an FTDI driver for its low-latency mode (the default 16 ms latency timer
// would otherwise dominate every round trip) and turns RTS and DTR on; a port that refuses the
// last two (a pseudo-terminal) is logged and used anyway. A hang-up (unplugging) shows as a
// removal event: a hang-up or error on the descriptor, an empty or failed read, a failed write or
// the device node vanishing.
class QtSerialPort final : public SerialPortInterface, public std::enable_shared_from_this<QtSerialPort> {
public:
    static std::shared_ptr<QtSerialPort> create(const std::string& path);
    ~QtSerialPort() override;

    void setSettings(const SerialPortSettings& settings) override;
    SerialPortSettings settings() const override;
    VoidResult open() override;
    void close() override;
    bool isOpen() const override { return _open; }
    bool send(const Bytes& bytes) override;
    std::string name() const override { return _name; }
    std::string path() const override { return _path; }
    std::string systemIdentity() const override { return _identity; }

    PortLatency latency() const override;
    // Whether the driver's low-latency mode is on after open() (false on ports without it).
    bool lowLatencyActive() const { return latency().lowLatencyOn(); }

    // "ttyUSB0" for "/dev/ttyUSB0", "pts/3" for "/dev/pts/3".
    static std::string portNameFromPath(const std::string& path);

private:
    // What the I/O thread touches, shared by the port and its thread: the port may be destroyed
    // by one of its own handlers on that thread, which then still runs to its end.
    struct Loop;
    static void runLoop(Loop& loop);
    static void handlePort(Loop& loop, short events);

    explicit QtSerialPort(const std::string& path);
    void runOnIoThread(const std::function<void()>& work);
    // Runs `call` on the I/O thread later, without waiting.
    void post(std::function<void()> call);
    VoidResult openOnIoThread();
    void closeOnIoThread();
    void configureAfterOpen(int fd);
    ErrorPtr classifyOpenFailure(int qtError, const std::string& qtText) const;
    void checkPresence();
    void reportRemoval(const std::string& cause);

    const std::string _path;
    const std::string _name;
    const std::string _identity;
    mutable std::mutex _settingsMutex;
    SerialPortSettings _settings;
    std::atomic<bool> _open{false};
    mutable std::mutex _latencyMutex;
    PortLatency _latency;
    // Sends write the port's descriptor straight from the sending thread: a hand-over to the I/O
    // thread would cost a wake-up on every round trip. The mutex keeps writes in order and keeps
    // the descriptor from being closed under a write.
    std::mutex _writeMutex;
    int _writeFd = -1;

    std::shared_ptr<Loop> _loop;
    QThread* _thread = nullptr;
    // Touched on the I/O thread only.
    QSerialPort* _serial = nullptr;
};

}  // namespace palmora
