#pragma once

#include <mutex>
#include <string>

namespace palmora::cli {

// Shows a running task on stderr: a bar with the state text on a terminal, otherwise each
// state text on a line of its own. Safe from any thread.
class ProgressPrinter {
public:
    explicit ProgressPrinter(bool terminal);
    // A bar left drawn still gets its line ended, whatever way the task stopped.
    ~ProgressPrinter() { finish(); }
    void state(const std::string& text);
    void progress(double fraction);
    // Ends the bar's line.
    void finish();

private:
    void drawBar();
    bool _terminal;
    std::mutex _mutex;
    std::string _state;
    double _fraction = 0;
    int _lastDrawn = -1;
    bool _drawn = false;
    bool _hasState = false;
};

}  // namespace palmora::cli
