#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Support/Result.h"
#include "VirtualUnit.h"

namespace palmora {

// Serves a VirtualUnit on a POSIX pseudo-terminal, so that programs open the terminal's path
// like the unit's serial port. The line is raw (no echo, no character translation).
//
// The server keeps a descriptor of the terminal's own side open, so that clients may open and
// close the path as often as they like without the line hanging up. A reader thread hands the
// bytes from the client to the unit; the unit's output is written to the client from whichever
// thread produces it. One server per unit: start() takes over the unit's output and its unplug
// handler.
//
// When the unit unplugs (VirtualUnit::unplug, unplugAfterRequests) the server hangs the line up,
// as a pulled cable would: the client's reads and writes fail. start() then makes a new terminal.
class PtyUnitServer {
public:
    explicit PtyUnitServer(std::shared_ptr<VirtualUnit> unit = std::make_shared<VirtualUnit>());
    ~PtyUnitServer();  // stops
    PtyUnitServer(const PtyUnitServer&) = delete;
    PtyUnitServer& operator=(const PtyUnitServer&) = delete;

    // The terminal's path, e.g. /dev/pts/7; the same path again while running. Plugs the unit in
    // (VirtualUnit::replug). Fails with PtyUnitServerError.StartFailed.
    Result<std::string> start();
    // Stops the reader thread and closes the terminal; returns promptly.
    void stop();
    // Pulls the cable: the unit unplugs and the line hangs up.
    void unplug();

    bool running() const;
    std::string path() const;  // empty when not running
    const std::shared_ptr<VirtualUnit>& unit() const { return _unit; }

private:
    struct Line;
    static void readLoop(std::shared_ptr<Line> line, std::shared_ptr<VirtualUnit> unit);
    void stopLocked();

    std::shared_ptr<VirtualUnit> _unit;
    mutable std::mutex _mutex;
    std::shared_ptr<Line> _line;
    std::thread _reader;
    std::string _path;
};

}  // namespace palmora
