#pragma once

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace palmora::cli {

// Shows a task running on several units at once on stderr. On a terminal: one line per unit
// (port, serial number, step, percent, time left) redrawn in place; otherwise a line per unit and
// step change, prefixed with the unit. Safe from any thread.
class BenchProgress {
public:
    struct Unit {
        std::string port;
        std::string serial;  // may be empty
        std::string label;   // what the plain lines are prefixed with
    };
    BenchProgress(bool terminal, std::vector<Unit> units, std::FILE* out = stderr);
    ~BenchProgress() { finish(); }
    BenchProgress(const BenchProgress&) = delete;
    BenchProgress& operator=(const BenchProgress&) = delete;

    void state(size_t unit, const std::string& text);
    void progress(size_t unit, double fraction);
    // The unit's last word on its line (on a terminal it stays there, without a percentage).
    void ended(size_t unit, const std::string& text);
    // A line of its own above the units' lines.
    void note(const std::string& text);
    // Leaves the units' lines as they are, the cursor below them.
    void finish();

    // "m:ss" left of the step at this fraction after `elapsed` seconds; empty while unknown.
    static std::string timeLeft(double fraction, double elapsed);

private:
    struct Line {
        std::string step;
        double fraction = 0;
        int drawnPercent = -1;
        std::chrono::steady_clock::time_point stepStarted{};
        bool ended = false;
    };
    std::string lineText(size_t unit) const;
    void drawLocked(bool force);

    const bool _terminal;
    std::FILE* const _out;
    const std::vector<Unit> _units;
    std::mutex _mutex;
    std::vector<Line> _lines;
    bool _drawn = false;
    bool _finished = false;
    std::chrono::steady_clock::time_point _lastDraw{};
    size_t _portWidth = 4;
    size_t _serialWidth = 6;
    size_t _columns = 0;  // the terminal's width less one; 0 when unknown
};

}  // namespace palmora::cli
