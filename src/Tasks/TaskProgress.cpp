#include "Tasks/TaskProgress.h"

#include <algorithm>
#include <cmath>

#include "Localization/LanguageManager.h"

namespace palmora {

namespace {
QString text(const char* key) { return localizedText(QString::fromUtf8(key)); }
}  // namespace

std::vector<TaskProgress::Step> TaskProgress::stepsOf(TaskKind task, bool recovery) {
    using S = Step;
    // Finishing an interrupted update: its backup is kept already.
    if (recovery) return {S::Firmware, S::Restore, S::Clock, S::Verify};
    switch (task) {
        case TaskKind::Backup:
            return {S::Backup};
        case TaskKind::Restore:
            return {S::Restore, S::Clock, S::Verify};
        case TaskKind::Update:
            return {S::Backup, S::Firmware, S::Restore, S::Clock, S::Verify};
        case TaskKind::Verify:
            return {S::Verify};
    }
    return {S::Backup};
}

QString TaskProgress::stepName(Step step) {
    switch (step) {
        case Step::Backup:
            return text("ZODIDU_Backup step");
        case Step::Firmware:
            return text("ZODIDU_Firmware step");
        case Step::Restore:
            return text("ZODIDU_Restore step");
        case Step::Clock:
            return text("ZODIDU_Clock step");
        case Step::Verify:
            return text("ZODIDU_Verify step");
    }
    return {};
}

std::optional<TaskProgress::Step> TaskProgress::stepBegunBy(ProcessStep step) {
    switch (step) {
        case ProcessStep::Backup:
            return Step::Backup;
        case ProcessStep::Firmware:
            return Step::Firmware;
        case ProcessStep::Restore:
            return Step::Restore;
        case ProcessStep::Verify:
            return Step::Verify;
        case ProcessStep::Working:
        case ProcessStep::StartingUnit:
        case ProcessStep::Completed:
            return std::nullopt;
    }
    return std::nullopt;
}

QString TaskProgress::timeLeftText(double seconds) {
    if (seconds < 60) {
        // In steps of five seconds, never "0 s".
        const int rounded = std::max(5, static_cast<int>(std::ceil(seconds / 5.0)) * 5);
        return text("ZODIDU_about %1 s left").arg(rounded);
    }
    return text("ZODIDU_about %1 min left").arg(static_cast<int>(std::ceil(seconds / 60.0)));
}

TaskProgress::TaskProgress(TaskKind task, Clock clock) : TaskProgress(stepsOf(task), std::move(clock)) {}

TaskProgress::TaskProgress(std::vector<Step> steps, Clock clock) : _steps(std::move(steps)), _clock(std::move(clock)) {
    if (_steps.empty()) _steps = {Step::Backup};
    enterStep(0);
}

void TaskProgress::enterStep(int index) {
    _current = std::clamp(index, 0, static_cast<int>(_steps.size()) - 1);
    _fraction = 0;
    _partialSeen = false;
    _reportsInStep = 0;
    _stepStarted = _clock();
}

bool TaskProgress::followState(ProcessStep reported) {
    const auto step = stepBegunBy(reported);
    if (!step) return false;
    const auto found = std::find(_steps.begin() + _current, _steps.end(), *step);
    if (found == _steps.end()) return false;
    const int index = static_cast<int>(found - _steps.begin());
    // A step is entered once; a report of the current one again keeps its progress.
    if (index == _current && _reportsInStep > 0) return false;
    enterStep(index);
    return true;
}

bool TaskProgress::progress(double fraction) {
    const double clamped = std::clamp(std::isfinite(fraction) ? fraction : 0.0, 0.0, 1.0);
    const bool lastStep = _current + 1 >= static_cast<int>(_steps.size());
    // A full report before any of a step's own work is the switch of the unit into it (the boot
    // loader before the firmware): the new step's bar starts empty.
    if (clamped >= 1 && !_partialSeen && !lastStep) return false;
    // A full bar stays full until the next step begins: a 0 before the next phase's text is its start.
    if (_fraction >= 1 && clamped < 1) return false;
    if (clamped > 0 && clamped < 1) _partialSeen = true;
    // Once the restore's writing has filled the bar, what follows is the restart and the clock.
    if (currentStep() == Step::Restore && !lastStep && _partialSeen && clamped >= 1) {
        enterStep(_current + 1);
        return true;
    }
    _fraction = clamped;
    ++_reportsInStep;
    return true;
}

std::optional<double> TaskProgress::secondsLeft() const {
    const auto elapsed = _clock() - _stepStarted;
    if (_reportsInStep < kReportsBeforeEstimate || elapsed < kTimeBeforeEstimate || _fraction <= 0 || _fraction >= 1)
        return std::nullopt;
    return std::chrono::duration<double>(elapsed).count() * (1 - _fraction) / _fraction;
}

}  // namespace palmora
