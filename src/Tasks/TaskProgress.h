#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Tasks/GradeRule.h"
#include "USB/Device/Api/ProcessInterface.h"

namespace palmora {

// Where a running task stands, told from what its process reports: the steps the task goes
// through, the one under way, that step's bar and the time left in it. The wizard and the command
// line show a task through it. One thread feeds it.
class TaskProgress {
public:
    enum class Step { Backup, Firmware, Restore, Clock, Verify };
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // The steps a task goes through, in order; finishing an interrupted update skips its backup.
    static std::vector<Step> stepsOf(TaskKind task, bool recovery = false);
    // The step's name in the current language.
    static QString stepName(Step step);
    // The step a reported phase begins, if it begins one.
    static std::optional<Step> stepBegunBy(ProcessStep step);
    // "about N s left" / "about N min left" for the seconds still to go, in the current language.
    static QString timeLeftText(double seconds);

    // An estimate needs this many reports in the step and this much of its time.
    static constexpr int kReportsBeforeEstimate = 5;
    static constexpr std::chrono::milliseconds kTimeBeforeEstimate{1000};

    explicit TaskProgress(TaskKind task, Clock clock = &std::chrono::steady_clock::now);
    explicit TaskProgress(std::vector<Step> steps, Clock clock = &std::chrono::steady_clock::now);

    // Begins the step at this index (clamped): its bar starts empty, its clock anew.
    void enterStep(int index);
    // A reported phase; true when it began a step.
    bool followState(ProcessStep step);
    // A progress report of the process (0 to 1); true when it moved the bar or began the next step.
    bool progress(double fraction);

    const std::vector<Step>& steps() const { return _steps; }
    // The step under way (or the last one reached); its index in steps().
    int current() const { return _current; }
    Step currentStep() const { return _steps[static_cast<size_t>(_current)]; }
    double fraction() const { return _fraction; }
    // The seconds left in the step under way, from the rate measured in it; none until enough
    // of it has passed to mean something.
    std::optional<double> secondsLeft() const;

private:
    std::vector<Step> _steps;
    Clock _clock;
    int _current = 0;
    double _fraction = 0;
    // Within the restore step: a partial fraction was seen, so a full bar means the writing is done.
    bool _partialSeen = false;
    int _reportsInStep = 0;
    std::chrono::steady_clock::time_point _stepStarted;
};

}  // namespace palmora
