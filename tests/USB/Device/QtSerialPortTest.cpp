/*
 * Runs QtSerialPort, alone or beneath a Device, against real kernel objects instead of the
 * loopback port. For most tests PseudoTerminal supplies the line: the test holds the master as the
 * unit's end, and the port opens the slave by its path. Received gathers what the port hands over
 * on its I/O thread, and the /proc helpers find that thread and measure its activity. Time is real
 * here, so checks either poll with a limit or sleep for a fixed span.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "LinkTestSupport.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/Device.h"
#include "USB/Device/DeviceError.h"
#include "USB/Device/QtSerialPort.h"
#include "USB/Device/SerialPortError.h"
#include "VirtualUnit.h"

using namespace palmora;
using namespace palmora::test;

namespace {

// The unit's end of a pseudo-terminal: the test reads and writes the master, the code under test
// opens the slave like any serial port.
class PseudoTerminal {
public:
    // A constructor cannot use ASSERT, so a failure just leaves the slave path empty and ok()
    // reports it. Tests check ok() before anything else. The slave has to be granted and unlocked
    // before it can be opened.
    PseudoTerminal() {
        _master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (_master < 0 || ::grantpt(_master) != 0 || ::unlockpt(_master) != 0) return;
        char name[64];
        if (::ptsname_r(_master, name, sizeof name) == 0) _slave = name;
    }
    ~PseudoTerminal() { closeMaster(); }
    bool ok() const { return _master >= 0 && !_slave.empty(); }
    const std::string& slavePath() const { return _slave; }
    // Closing the master hangs up the slave, which is how tests unplug the unit. Setting the
    // descriptor to -1 makes a second call, such as the destructor's, do nothing.
    void closeMaster() {
        if (_master >= 0) ::close(_master);
        _master = -1;
    }

    // Reads exactly `count` bytes or whatever came within `seconds`.
    Bytes read(size_t count, double seconds = 3.0) {
        Bytes out;
        // One deadline covers the whole call, so bytes that trickle in do not extend the wait.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (out.size() < count) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{_master, POLLIN, 0};
            // Zero means the time is up and a negative value is an error. Both end the loop and
            // return what has come so far, so callers check the size or the content.
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            uint8_t buffer[512];
            // Asks for no more than is still missing. Further bytes stay in the terminal for the
            // next read(), which lets a test take a 6-byte request first and the 1-byte ACK later.
            const ssize_t n = ::read(_master, buffer, std::min(sizeof buffer, count - out.size()));
            if (n <= 0) break;
            out.insert(out.end(), buffer, buffer + n);
        }
        return out;
    }
    // Expects a single write to take everything, so larger amounts are passed in pieces by the
    // caller.
    void write(const Bytes& bytes) { ASSERT_EQ(::write(_master, bytes.data(), bytes.size()), (ssize_t)bytes.size()); }

private:
    int _master = -1;
    std::string _slave;
};

// On Linux each entry in this directory is a thread of the process, named by its id.
std::set<long> threadIds() {
    std::set<long> ids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ids.insert(std::stol(entry.path().filename().string()));
    return ids;
}

// The port's I/O thread, by its name among the threads not in `before`; 0 when there is none.
// A thread it starts (the pool's) inherits its name, so a name alone is not enough.
long ioThreadOf(const std::string& portName, const std::set<long>& before) {
    // Skipping the ids in `before` leaves out threads of earlier tests, which could carry the same
    // name.
    for (long id : threadIds()) {
        if (before.count(id)) continue;
        std::ifstream comm("/proc/self/task/" + std::to_string(id) + "/comm");
        std::string name;
        std::getline(comm, name);
        // Linux keeps 15 characters of a thread name. "serial " takes 7 of them, which leaves 8
        // for the port name.
        if (name == ("serial " + portName).substr(0, 15)) return id;
    }
    return 0;
}

// How often a thread was switched out, and its CPU time in clock ticks.
struct ThreadActivity {
    long switches = 0;
    long ticks = 0;
};
// Reads the counters from /proc, so `tid` must belong to a thread that still exists. The numbers
// are totals since the thread began; callers take the difference of two readings.
ThreadActivity activityOf(long tid) {
    ThreadActivity activity;
    const std::string dir = "/proc/self/task/" + std::to_string(tid);
    std::ifstream status(dir + "/status");
    for (std::string line; std::getline(status, line);) {
        // rfind with position 0 tests whether the line starts with the text. Voluntary and forced
        // switches are added up, because both mean that the thread had been running.
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
            activity.switches += std::stol(line.substr(line.find(':') + 1));
    }
    std::ifstream statFile(dir + "/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    // The thread name stands in parentheses and may contain spaces, as "serial ..." does, so
    // splitting begins after the last ')'. Skipping two characters lands on field 3.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    // `i` follows the field numbers of the stat file, which count from 1; the two before the
    // starting point are the id and the name.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) activity.ticks += std::stol(field);  // utime, stime
    }
    return activity;
}

// Collects what a port delivers on its thread.
struct Received {
    std::mutex mutex;
    Bytes bytes;
    int removals = 0;
    // Called before open() in these tests, so that nothing delivered early is missed.
    void attach(SerialPortInterface& port) {
        port.setReceiveHandler([this](const Bytes& b) {
            std::lock_guard lock(mutex);
            bytes.insert(bytes.end(), b.begin(), b.end());
        });
        port.setRemovalHandler([this] {
            std::lock_guard lock(mutex);
            ++removals;
        });
    }
    size_t size() {
        std::lock_guard lock(mutex);
        return bytes.size();
    }
};

// The test plays the unit by hand: it takes the request from the master, writes ACK and answer,
// and expects one ACK back.
TEST(QtSerialPort, WhoAreYouOverAPseudoTerminal) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    LogCapture log(spdlog::level::warn);
    auto device = Device::create(pty.slavePath(), 1000000);
    ASSERT_NE(device->port(), nullptr);
    auto opened = device->open();
    ASSERT_TRUE(opened.ok()) << describe(opened.error());
    EXPECT_EQ(device->portName(), QtSerialPort::portNameFromPath(pty.slavePath()));
    // A pseudo-terminal has no modem lines: logged, and the port is used anyway.
    EXPECT_TRUE(log.containsText("refused RTS") || log.containsText("refused DTR"));

    auto probe = std::make_shared<CompletionProbe>();
    device->sendCommandAsync(std::make_shared<DeviceCommand>(0xFC, std::nullopt, std::nullopt, "WhoAreYou"), nullptr,
                             probe->callback());
    EXPECT_EQ(pty.read(6), (Bytes{0x02, 0x02, 0xFC, 0x01, 0xCE, 0x4B}));
    // ACK and answer are written separately, so they may reach the device in one chunk or in two;
    // the result has to be the same.
    pty.write({0x06});
    // Length 0x03 counts module id, packet id and the single data byte 0x95.
    pty.write({0x02, 0x03, 0xFC, 0x01, 0x95, 0xA6, 0xF0});
    EXPECT_EQ(pty.read(1), (Bytes{0x06}));
    ASSERT_TRUE(probe->wait());
    ASSERT_TRUE(probe->results[0].ok());
    EXPECT_EQ(probe->results[0].value().data, (Bytes{0x95}));
    EXPECT_TRUE(pty.read(1, 0.7).empty());  // acknowledged: no second transmission
    ASSERT_TRUE(device->close().ok());
}

TEST(QtSerialPort, SimulatedUnitAnswersWhoAreYouByteForByte) {
    // The simulated unit stands at the far end; every byte in both directions is checked.
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    VirtualUnit unit;
    Bytes fromUnit;
    // The unit's output is gathered instead of being written straight to the terminal, so it can
    // be compared before it is passed on.
    unit.setOutput([&](const Bytes& bytes) { fromUnit.insert(fromUnit.end(), bytes.begin(), bytes.end()); });
    auto device = Device::create(pty.slavePath(), 1000000);
    ASSERT_TRUE(device->open().ok());

    auto probe = std::make_shared<CompletionProbe>();
    device->sendCommandAsync(std::make_shared<DeviceCommand>(0xFC, std::nullopt, std::nullopt, "WhoAreYou"), nullptr,
                             probe->callback());
    const Bytes request = pty.read(6);
    EXPECT_EQ(request, (Bytes{0x02, 0x02, 0xFC, 0x01, 0xCE, 0x4B}));
    // The unit answers within this call: its output is compared in the next statement without any
    // wait.
    unit.receive(request);
    EXPECT_EQ(fromUnit, (Bytes{0x06, 0x02, 0x03, 0xFC, 0x01, 0x95, 0xA6, 0xF0}));
    pty.write(fromUnit);
    const Bytes ack = pty.read(1);
    EXPECT_EQ(ack, (Bytes{0x06}));
    // The device's ACK is carried to the unit as well, and the unit's own counter confirms that it
    // was understood.
    unit.receive(ack);
    EXPECT_EQ(unit.statistics().toolAcks, 1u);
    ASSERT_TRUE(probe->wait());
    ASSERT_TRUE(probe->results[0].ok());
    EXPECT_EQ(probe->results[0].value().data, (Bytes{0x95}));
    ASSERT_TRUE(device->close().ok());
}

// An open port is held exclusively: another open of the same path fails with Busy until the holder
// closes it.
TEST(QtSerialPort, SecondOpenOfAHeldPortReportsBusy) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    auto first = QtSerialPort::create(pty.slavePath());
    ASSERT_TRUE(first->open().ok());
    auto second = QtSerialPort::create(pty.slavePath());
    auto result = second->open();
    ASSERT_FALSE(result.ok());
    // Null if the error were of another type; the message then shows what came instead.
    const auto* error = result.errorAs<SerialPortError>();
    ASSERT_NE(error, nullptr) << describe(result.error());
    EXPECT_EQ(error->kind(), SerialPortError::Case::Busy) << error->describe();
    EXPECT_NE(error->portError(), 0) << "the port's own error travels with the case";
    first->close();
    EXPECT_TRUE(second->open().ok());  // free again once the first let go
}

// The port object can be created for a missing path, and the error appears on open(). Through
// Device the same path ends in "Device not found".
TEST(QtSerialPort, MissingPortIsNamedAsSuch) {
    const std::string path = "/dev/palmora-no-such-port";
    auto port = QtSerialPort::create(path);
    auto result = port->open();
    ASSERT_FALSE(result.ok());
    ASSERT_NE(result.errorAs<SerialPortError>(), nullptr);
    EXPECT_EQ(result.errorAs<SerialPortError>()->kind(), SerialPortError::Case::NotFound);
    EXPECT_EQ(result.errorAs<SerialPortError>()->path(), path);

    // The Device makes no port object for a path that does not exist.
    auto device = Device::create(path, 1000000);
    auto opened = device->open();
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error()->describe(), "DeviceError.OpenError(Device not found)");
}

TEST(QtSerialPort, PermissionDeniedSaysWhatToDo) {
    // Permission bits do not stop root, so the refusal could not be provoked.
    if (::geteuid() == 0) GTEST_SKIP() << "root may open anything";
    QTemporaryDir dir;
    const std::string path = dir.filePath("ttyLocked").toStdString();
    {
        // The file is created with access and closed before its permissions are taken away, so the
        // later open is refused by the mode 0 and not for a missing file.
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
        ::chmod(path.c_str(), 0);
    }
    auto result = QtSerialPort::create(path)->open();
    ASSERT_FALSE(result.ok());
    ASSERT_NE(result.errorAs<SerialPortError>(), nullptr);
    EXPECT_EQ(result.errorAs<SerialPortError>()->kind(), SerialPortError::Case::PermissionDenied);
}

TEST(QtSerialPort, AFileThatIsNoSerialPortIsNamedAsSuch) {
    QTemporaryDir dir;
    const QString file = dir.filePath("notes.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a terminal\n");
    }
    // Covers two kinds of non-terminal: a regular file, and a character device that has no line
    // settings.
    for (const std::string& path : {file.toStdString(), std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        auto result = QtSerialPort::create(path)->open();
        ASSERT_FALSE(result.ok());
        ASSERT_NE(result.errorAs<SerialPortError>(), nullptr) << describe(result.error());
        EXPECT_EQ(result.errorAs<SerialPortError>()->kind(), SerialPortError::Case::NotASerialPort)
            << result.error()->describe();
    }
}

TEST(QtSerialPort, HangUpIsReportedAsRemoval) {
    ShortTiming timing;
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    // Names the port factory explicitly because the timing comes after it in the parameter list.
    auto device = Device::create(pty.slavePath(), 1000000, Device::makeQtSerialPort, timing);
    ASSERT_TRUE(device->open().ok());
    CancellationTokenSource source;
    auto probe = std::make_shared<CompletionProbe>();
    device->sendCommandAsync(std::make_shared<DeviceCommand>(0x05, std::nullopt, std::nullopt, "read"), source.token,
                             probe->callback());
    // Taking the full request off the line proves that the command is in flight, and without an
    // ACK it stays pending.
    ASSERT_EQ(pty.read(6).size(), 6u);
    pty.closeMaster();  // the unit is unplugged in the middle of the command
    // A device without a port name has noticed the removal and let go of its port.
    EXPECT_TRUE(eventually([&] { return !device->portName().has_value(); }, 5.0));
    ASSERT_TRUE(probe->wait(1, 5.0));  // the pending command fails by name, not by time-out
    EXPECT_EQ(probe->results[0].error()->describe(), "DeviceError.Disconnected");
    // Closing after the removal is not an error, though there is no port left to close.
    EXPECT_TRUE(device->close().ok());
}

TEST(QtSerialPort, SendsFromManyThreadsArriveWhole) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    auto port = QtSerialPort::create(pty.slavePath());
    ASSERT_TRUE(port->open().ok());
    std::vector<std::thread> threads;
    // 4 threads send 25 pairs each, 200 bytes in all. Both bytes of a pair are the same and differ
    // between threads, so a send split by another thread leaves unequal neighbours.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i)
                port->send(Bytes{static_cast<uint8_t>(0x10 + t), static_cast<uint8_t>(0x10 + t)});
        });
    }
    for (auto& th : threads) th.join();
    // The terminal is read after the senders have finished; the count shows that nothing was lost,
    // the pairs below that nothing was mixed.
    const Bytes got = pty.read(200);
    ASSERT_EQ(got.size(), 200u);
    for (size_t i = 0; i < got.size(); i += 2) EXPECT_EQ(got[i], got[i + 1]);  // no send was torn apart
}

TEST(QtSerialPort, ABurstLongerThanOneReadArrivesWholeAndInOrder) {
    // Every byte comes through our own reads: a byte taken by anyone else would be missing here.
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    auto port = QtSerialPort::create(pty.slavePath());
    Received received;
    received.attach(*port);
    ASSERT_TRUE(port->open().ok());
    Bytes burst(20000);
    // i * 7 alone would repeat after 256 bytes; adding i / 251 shifts the pattern, so a lost or
    // swapped stretch shows. Byte 0 is 0, while byte 256 is 1.
    for (size_t i = 0; i < burst.size(); ++i) burst[i] = static_cast<uint8_t>(i * 7 + i / 251);
    // Pieces of 1000 bytes, because PseudoTerminal::write() expects each write to be taken whole.
    for (size_t at = 0; at < burst.size(); at += 1000)
        pty.write(Bytes(burst.begin() + static_cast<ptrdiff_t>(at),
                        burst.begin() + static_cast<ptrdiff_t>(std::min(at + 1000, burst.size()))));
    // Waits by size and takes the lock afterwards for the comparison, since size() locks the same
    // mutex.
    ASSERT_TRUE(eventually([&] { return received.size() >= burst.size(); }, 5.0)) << received.size();
    std::lock_guard lock(received.mutex);
    EXPECT_EQ(received.bytes, burst);
    EXPECT_EQ(received.removals, 0);
}

TEST(QtSerialPort, AVanishedDeviceNodeIsReportedAsRemoval) {
    // The node goes while the descriptor stays usable, as when udev removes a link first.
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    QTemporaryDir dir;
    const std::string link = dir.filePath("ttyPalmora").toStdString();
    // The port opens the terminal through a link. Removing the link makes the path vanish without
    // a hang-up, so the loss has to be found by looking at the path.
    ASSERT_EQ(::symlink(pty.slavePath().c_str(), link.c_str()), 0);
    auto port = QtSerialPort::create(link);
    Received received;
    received.attach(*port);
    LogCapture log(spdlog::level::warn);
    ASSERT_TRUE(port->open().ok());
    ASSERT_EQ(::unlink(link.c_str()), 0);
    ASSERT_TRUE(eventually(
        [&] {
            std::lock_guard lock(received.mutex);
            return received.removals > 0;
        },
        5.0));
    EXPECT_FALSE(port->isOpen());
    EXPECT_TRUE(log.containsText("device node gone"));
    // After the removal send() reports failure instead of writing to the descriptor.
    EXPECT_FALSE(port->send({0x06}));
}

TEST(QtSerialPort, TheLastOwnerMayLetGoInsideTheHandlers) {
    // The Device drops its port from the port's own handlers; the port must go cleanly on its
    // own thread, free the line and leave no thread behind.
    enum class Where { Receive, Removal };
    // Both handlers are tried because a port may lose its last owner while delivering bytes or
    // while reporting its own end.
    for (Where where : {Where::Receive, Where::Removal}) {
        SCOPED_TRACE(where == Where::Receive ? "receive" : "removal");
        PseudoTerminal pty;
        ASSERT_TRUE(pty.ok());
        // Taken before the port exists, so that its thread counts as new.
        const auto before = threadIds();
        auto port = QtSerialPort::create(pty.slavePath());
        const std::string name = port->name();
        // Watches the port without owning it; it must not keep alive what the handler is meant to
        // destroy.
        std::weak_ptr<QtSerialPort> weak = port;
        // Only the handler touches the holder once the port is open.
        auto holder = std::make_shared<std::shared_ptr<QtSerialPort>>(std::move(port));
        std::atomic<bool> released{false};
        // The handler holds the holder and the holder holds the port, a ring that reset() breaks.
        // The flag is set after reset() has returned, so the test that sees it can expect the port
        // to be gone.
        auto letGo = [holder, &released] {
            holder->reset();
            released = true;
        };
        if (where == Where::Receive)
            (*holder)->setReceiveHandler([letGo](const Bytes&) { letGo(); });
        else
            (*holder)->setRemovalHandler(letGo);
        ASSERT_TRUE((*holder)->open().ok());
        // The id is looked up while the port is open; it is what the check for the thread's end
        // relies on later.
        const long tid = ioThreadOf(name, before);
        ASSERT_NE(tid, 0) << "the I/O thread carries the port's name";
        if (where == Where::Receive) {
            // Bytes after the first chunk must not reach the destroyed port.
            pty.write({0x06, 0x02, 0x03});
            pty.write(Bytes(64, 0x55));
        } else {
            pty.closeMaster();
        }
        ASSERT_TRUE(eventually([&] { return released.load(); }, 5.0));
        EXPECT_TRUE(weak.expired());
        // The thread may outlive the port object for a moment, since the object was destroyed on
        // it, so its entry in /proc is polled.
        EXPECT_TRUE(eventually([&] { return !std::filesystem::exists("/proc/self/task/" + std::to_string(tid)); }, 5.0))
            << "the I/O thread ended";
        // Reopening is possible in the receive case alone; in the other one the master has been
        // closed.
        if (where == Where::Receive) {
            auto again = QtSerialPort::create(pty.slavePath());
            EXPECT_TRUE(again->open().ok()) << "the line was let go";
        }
    }
}

TEST(QtSerialPort, TheIoThreadSleepsWhileThereIsNothingToDo) {
    // Open, it wakes only for the twice-a-second presence check; closed, not at all.
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    const auto before = threadIds();
    auto port = QtSerialPort::create(pty.slavePath());
    ASSERT_TRUE(port->open().ok());
    const long tid = ioThreadOf(port->name(), before);
    ASSERT_NE(tid, 0);
    const ThreadActivity openBefore = activityOf(tid);
    // At two presence checks a second, about three fall into 1.6 s. The limit of 8 switches leaves
    // room for a few more, but a thread that polls quickly would exceed it by far.
    std::this_thread::sleep_for(std::chrono::milliseconds(1600));
    const ThreadActivity openAfter = activityOf(tid);
    EXPECT_LE(openAfter.switches - openBefore.switches, 8);
    // CPU time is checked as well, because a thread spinning without pause may be switched out
    // rarely.
    EXPECT_LE(openAfter.ticks - openBefore.ticks, 5);

    // close() keeps the I/O thread: its counters are still read below, so it has to exist and
    // sleep.
    port->close();
    const ThreadActivity closedBefore = activityOf(tid);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const ThreadActivity closedAfter = activityOf(tid);
    // In 1.1 s the presence check would have woken the thread about twice, so a limit of 1 shows
    // that it has stopped.
    EXPECT_LE(closedAfter.switches - closedBefore.switches, 1);
    EXPECT_LE(closedAfter.ticks - closedBefore.ticks, 5);
}

}  // namespace
