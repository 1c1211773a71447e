#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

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
    PseudoTerminal() {
        _master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (_master < 0 || ::grantpt(_master) != 0 || ::unlockpt(_master) != 0) return;
        if (const char* name = ::ptsname(_master)) _slave = name;
    }
    ~PseudoTerminal() { closeMaster(); }
    bool ok() const { return _master >= 0 && !_slave.empty(); }
    const std::string& slavePath() const { return _slave; }
    void closeMaster() {
        if (_master >= 0) ::close(_master);
        _master = -1;
    }

    // Reads exactly `count` bytes or whatever came within `seconds`.
    Bytes read(size_t count, double seconds = 3.0) {
        Bytes out;
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (out.size() < count) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{_master, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            uint8_t buffer[512];
            const ssize_t n = ::read(_master, buffer, std::min(sizeof buffer, count - out.size()));
            if (n <= 0) break;
            out.insert(out.end(), buffer, buffer + n);
        }
        return out;
    }
    void write(const Bytes& bytes) { ASSERT_EQ(::write(_master, bytes.data(), bytes.size()), (ssize_t)bytes.size()); }

private:
    int _master = -1;
    std::string _slave;
};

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
    pty.write({0x06});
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
    unit.setOutput([&](const Bytes& bytes) { fromUnit.insert(fromUnit.end(), bytes.begin(), bytes.end()); });
    auto device = Device::create(pty.slavePath(), 1000000);
    ASSERT_TRUE(device->open().ok());

    auto probe = std::make_shared<CompletionProbe>();
    device->sendCommandAsync(std::make_shared<DeviceCommand>(0xFC, std::nullopt, std::nullopt, "WhoAreYou"), nullptr,
                             probe->callback());
    const Bytes request = pty.read(6);
    EXPECT_EQ(request, (Bytes{0x02, 0x02, 0xFC, 0x01, 0xCE, 0x4B}));
    unit.receive(request);
    EXPECT_EQ(fromUnit, (Bytes{0x06, 0x02, 0x03, 0xFC, 0x01, 0x95, 0xA6, 0xF0}));
    pty.write(fromUnit);
    const Bytes ack = pty.read(1);
    EXPECT_EQ(ack, (Bytes{0x06}));
    unit.receive(ack);
    EXPECT_EQ(unit.statistics().toolAcks, 1u);
    ASSERT_TRUE(probe->wait());
    ASSERT_TRUE(probe->results[0].ok());
    EXPECT_EQ(probe->results[0].value().data, (Bytes{0x95}));
    ASSERT_TRUE(device->close().ok());
}

TEST(QtSerialPort, SecondOpenOfAHeldPortReportsBusy) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    auto first = QtSerialPort::create(pty.slavePath());
    ASSERT_TRUE(first->open().ok());
    auto second = QtSerialPort::create(pty.slavePath());
    auto result = second->open();
    ASSERT_FALSE(result.ok());
    const auto* error = result.errorAs<SerialPortError>();
    ASSERT_NE(error, nullptr) << describe(result.error());
    EXPECT_EQ(error->kind(), SerialPortError::Case::Busy) << error->describe();
    EXPECT_NE(error->portError(), 0) << "the port's own error travels with the case";
    first->close();
    EXPECT_TRUE(second->open().ok());  // free again once the first let go
}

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
    if (::geteuid() == 0) GTEST_SKIP() << "root may open anything";
    QTemporaryDir dir;
    const std::string path = dir.filePath("ttyLocked").toStdString();
    {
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
    auto device = Device::create(pty.slavePath(), 1000000, Device::makeQtSerialPort, timing);
    ASSERT_TRUE(device->open().ok());
    CancellationTokenSource source;
    auto probe = std::make_shared<CompletionProbe>();
    device->sendCommandAsync(std::make_shared<DeviceCommand>(0x05, std::nullopt, std::nullopt, "read"), source.token,
                             probe->callback());
    ASSERT_EQ(pty.read(6).size(), 6u);
    pty.closeMaster();  // the unit is unplugged in the middle of the command
    EXPECT_TRUE(eventually([&] { return !device->portName().has_value(); }, 5.0));
    ASSERT_TRUE(probe->wait(1, 5.0));  // the pending command fails by name, not by time-out
    EXPECT_EQ(probe->results[0].error()->describe(), "DeviceError.Disconnected");
    EXPECT_TRUE(device->close().ok());
}

TEST(QtSerialPort, SendsFromManyThreadsArriveWhole) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    auto port = QtSerialPort::create(pty.slavePath());
    ASSERT_TRUE(port->open().ok());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i)
                port->send(Bytes{static_cast<uint8_t>(0x10 + t), static_cast<uint8_t>(0x10 + t)});
        });
    }
    for (auto& th : threads) th.join();
    const Bytes got = pty.read(200);
    ASSERT_EQ(got.size(), 200u);
    for (size_t i = 0; i < got.size(); i += 2) EXPECT_EQ(got[i], got[i + 1]);  // no send was torn apart
}

}  // namespace
