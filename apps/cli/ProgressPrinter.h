#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "Tasks/TaskProgress.h"

namespace palmora::cli {

// Shows a running task on stderr. On a terminal one line drawn in place: the step and the count,
// the step's own bar (it starts empty), the state text and, once a few commands have passed, the
// time left; otherwise each state text on a line of its own. Safe from any thread.
class ProgressPrinter {
public:
    using Output = std::function<void(std::string_view)>;
    ProgressPrinter(bool terminal, TaskKind task, TaskProgress::Clock clock = &std::chrono::steady_clock::now,
                    Output output = {});
    // A bar left drawn still gets its line ended, whatever way the task stopped.
    ~ProgressPrinter() { finish(false); }
    void state(const ProcessState& state);
    void progress(double fraction);
    // A line of its own between the state lines (on a terminal: above the bar, which is drawn again).
    void note(const std::string& text);
    // Ends the bar's line; a task that succeeded ends on its finished bar.
    void finish(bool succeeded);

private:
    void draw();
    std::string line() const;
    bool _terminal;
    Output _output;
    std::mutex _mutex;
    TaskProgress _progress;
    std::string _state;
    std::string _lastDrawn;
    bool _drawn = false;
    bool _hasState = false;
    bool _finished = false;
};

}  // namespace palmora::cli
