#include "ProgressPrinter.h"

#include <cmath>

#include "Console.h"
#include "Localization/LanguageManager.h"

namespace palmora::cli {

namespace {
constexpr int kBarWidth = 30;
}

ProgressPrinter::ProgressPrinter(bool terminal, TaskKind task, TaskProgress::Clock clock, Output output)
    : _terminal(terminal), _output(output ? std::move(output) : Output(&writeErr)), _progress(task, std::move(clock)) {}

void ProgressPrinter::state(const ProcessState& state) {
    std::lock_guard lock(_mutex);
    const std::string text = state.text.value_or("");
    _state = text;
    _hasState = true;
    // Only a phase that begins a step empties the bar; "Process successfully completed" keeps it.
    _progress.followState(state.step);
    if (!_terminal) {
        _output(text + "\n");
        return;
    }
    draw();
}

void ProgressPrinter::progress(double fraction) {
    std::lock_guard lock(_mutex);
    // A bar without a phase says nothing: the boot loader's confirmation may come before the first text.
    if (_progress.progress(fraction) && _terminal && _hasState) draw();
}

std::string ProgressPrinter::line() const {
    const auto& steps = _progress.steps();
    const int current = _progress.current();
    std::string text = localizedText(QStringLiteral("ZODIDU_Step %1 of %2: %3"))
                           .arg(current + 1)
                           .arg(steps.size())
                           .arg(TaskProgress::stepName(steps[static_cast<size_t>(current)]))
                           .toStdString();
    const double fraction = _finished ? 1.0 : _progress.fraction();
    std::string bar(static_cast<size_t>(std::lround(fraction * kBarWidth)), '#');
    bar.resize(kBarWidth, '.');
    const long percent = std::lround(fraction * 100);
    text += " [" + bar + "] " +
            std::string(percent < 10    ? "  "
                        : percent < 100 ? " "
                                        : "") +
            std::to_string(percent) + "% " + _state;
    if (!_finished)
        if (const auto left = _progress.secondsLeft())
            text += " (" + TaskProgress::timeLeftText(*left).toStdString() + ")";
    return text;
}

void ProgressPrinter::draw() {
    const std::string text = line();
    if (_drawn && text == _lastDrawn) return;
    _lastDrawn = text;
    _output("\r\033[K" + text);
    _drawn = true;
}

void ProgressPrinter::note(const std::string& text) {
    std::lock_guard lock(_mutex);
    if (_terminal && _drawn) _output("\r\033[K");
    _output(text + "\n");
    if (_terminal && _drawn) {
        _drawn = false;
        draw();
    }
}

void ProgressPrinter::finish(bool succeeded) {
    std::lock_guard lock(_mutex);
    if (_terminal && succeeded && _hasState && !_finished) {
        // The last step's bar full: what the task did is done.
        _progress.enterStep(static_cast<int>(_progress.steps().size()) - 1);
        _finished = true;
        draw();
    }
    if (_terminal && _drawn) _output("\n");
    _drawn = false;
}

}  // namespace palmora::cli
