/*
 * Talks to a PtyUnitServer from the client end of its pseudo-terminal and checks what comes back.
 * A test starts the server, opens the returned path with the raw-mode Client, sends a frame and
 * compares the reply; a full answer is the ACK byte 0x06 followed by a response frame. Where an
 * exchange is completed, the client sends 0x06 back. Later tests end the line from the server side
 * while a client still has it open.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

#include "PtyUnitServer.h"
#include "PtyUnitServerError.h"
#include "SimTestSupport.h"

using namespace palmora;
using namespace palmora::simtest;
using namespace std::chrono_literals;

namespace {

// The client side as a serial program opens it: plain POSIX, raw mode.
class Client {
public:
    explicit Client(const std::string& path) {
        _fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (_fd < 0) return;
        termios settings{};
        ::tcgetattr(_fd, &settings);
        ::cfmakeraw(&settings);
        ::tcsetattr(_fd, TCSANOW, &settings);
    }
    ~Client() {
        if (_fd >= 0) ::close(_fd);
    }
    bool isOpen() const { return _fd >= 0; }
    bool send(const Bytes& bytes) { return ::write(_fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()); }

    // Reads until `count` bytes came, the line hung up, or the limit passed.
    Bytes read(size_t count, std::chrono::milliseconds limit = 3s) {
        Bytes got;
        // One deadline covers the whole loop, so bytes trickling in cannot stretch the limit.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (got.size() < count) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd fd{_fd, POLLIN, 0};
            // A hang-up wakes poll even though only POLLIN is asked for, and the read below then
            // gives 0 or an error, which sets _hungUp. A timeout leaves here with _hungUp still
            // false, so callers can tell the two apart.
            if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) break;
            uint8_t buffer[512];
            const ssize_t n = ::read(_fd, buffer, sizeof buffer);
            if (n <= 0) {
                _hungUp = true;
                break;
            }
            // One read can bring up to 512 bytes, so the result may be longer than count, and
            // surplus bytes then make a comparison fail.
            got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }
    bool hungUp() const { return _hungUp; }

private:
    int _fd = -1;
    bool _hungUp = false;
};

const Bytes kWhoAreYouAnswer{0x06, 0x02, 0x03, 0xFC, 0x01, 0x95, 0xA6, 0xF0};

TEST(PtyUnitServer, ServesTheUnitAcrossClientSessions) {
    PtyUnitServer server;
    auto started = server.start();
    ASSERT_TRUE(started.ok()) << describe(started.error());
    const std::string path = started.value();
    EXPECT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
    EXPECT_EQ(server.start().value(), path) << "starting again keeps the line";

    // The Client closes at the end of each round, so the second round checks that the same path
    // still serves after its only client has left.
    for (int session = 0; session < 2; ++session) {
        Client client(path);
        ASSERT_TRUE(client.isOpen());
        ASSERT_TRUE(client.send({0x02, 0x02, 0xFC, 0x01, 0xCE, 0x4B}));
        EXPECT_EQ(client.read(kWhoAreYouAnswer.size()), kWhoAreYouAnswer) << "session " << session;
        ASSERT_TRUE(client.send({0x06}));  // the tool's ACK of the response
    }
    // Bytes the unit cannot take are not echoed back: the line is raw.
    Client client(path);
    ASSERT_TRUE(client.send({0x0D, 0x0A, 0x11, 0x13, 0x03}));
    EXPECT_TRUE(client.read(1, 100ms).empty());
    // One request per session gives 2; the five stray bytes above must add neither a command nor
    // an ACK.
    EXPECT_EQ(server.unit()->commandCount(0xFC), 2u);
    EXPECT_EQ(server.unit()->statistics().toolAcks, 2u);

    server.stop();
    EXPECT_FALSE(server.running());
    EXPECT_TRUE(server.path().empty());
}

TEST(PtyUnitServer, CarriesAWholeReadOfTheMemory) {
    auto unit = std::make_shared<VirtualUnit>();
    unit->setMode(VirtualUnit::Mode::BootLoader);
    PtyUnitServer server(unit);
    auto started = server.start();
    ASSERT_TRUE(started.ok());
    Client client(started.value());
    uint8_t id = 1;
    for (uint32_t address = 0; address < 0x400; address += 16, id = Frame::nextPacketId(id)) {
        ASSERT_TRUE(client.send(readCommand(address, 16, id)));
        // The answer repeats the address low byte first, so 0x120 comes back as 0x20, 0x01, 0x00,
        // ahead of the 16 memory bytes. The third byte can be a fixed 0 because addresses stay
        // below 0x400.
        const Bytes expected =
            concat({{0x06},
                    response(0x05, id,
                             concat({{uint8_t(address), uint8_t(address >> 8), 0}, unit->readMemory(address, 16)}))});
        ASSERT_EQ(client.read(expected.size()), expected) << address;
        ASSERT_TRUE(client.send({0x06}));
    }
}

TEST(PtyUnitServer, UnpluggingHangsTheLineUpAndStartMakesANewOne) {
    auto unit = std::make_shared<VirtualUnit>();
    PtyUnitServer server(unit);
    auto first = server.start();
    ASSERT_TRUE(first.ok());
    {
        Client client(first.value());
        unit->unplugAfterRequests(1);
        ASSERT_TRUE(client.send({0x02, 0x02, 0xFC, 0x01, 0xCE, 0x4B}));
        EXPECT_EQ(client.read(kWhoAreYouAnswer.size()), kWhoAreYouAnswer) << "the last answer still arrives";
        // An empty result alone could be a timeout; hungUp() shows that the line really ended.
        EXPECT_TRUE(client.read(1).empty());
        EXPECT_TRUE(client.hungUp());
    }
    EXPECT_FALSE(server.running());

    auto second = server.start();
    ASSERT_TRUE(second.ok());
    EXPECT_FALSE(unit->unplugged());
    {
        Client client(second.value());
        ASSERT_TRUE(client.send({0x02, 0x02, 0xFC, 0x01, 0xCE, 0x4B}));
        EXPECT_EQ(client.read(kWhoAreYouAnswer.size()), kWhoAreYouAnswer);
        server.unplug();
        EXPECT_TRUE(client.read(1).empty());
        EXPECT_TRUE(client.hungUp());
    }
}

TEST(PtyUnitServer, StopsWhileAClientHoldsTheLine) {
    auto unit = std::make_shared<VirtualUnit>();
    unit->setResponseDelay(50ms);
    auto server = std::make_unique<PtyUnitServer>(unit);
    auto started = server->start();
    ASSERT_TRUE(started.ok());
    Client client(started.value());
    ASSERT_TRUE(client.send({0x02, 0x02, 0xFC, 0x01, 0xCE, 0x4B}));
    // Getting the ACK alone shows that the request was taken while its delayed answer is still
    // pending.
    ASSERT_EQ(client.read(1), Bytes{0x06});
    server.reset();  // the delayed answer must not reach a closed line
    // Waiting 100 ms outlasts the 50 ms delay, so the answer falls due after the server is gone.
    // The test's own shared_ptr keeps the unit for the last check.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(unit->commandCount(0xFC), 1u);
}

}  // namespace
