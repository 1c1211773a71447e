#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Support/Cancellation.h"
#include "Support/Error.h"

namespace palmora {

// The phase a run begins. Front ends decide by it; the text beside it is only for people.
enum class ProcessStep {
    Working,       // no phase named (a text alone, or none)
    Backup,        // the unit's memory is read into the backup
    StartingUnit,  // the unit's application is started
    Firmware,      // the firmware image is written
    Restore,       // the configuration is written
    Verify,        // the written memory is read back
    Completed,
};

// Where a failed run left the unit, for the words that tell the user what to do next.
enum class UnitState {
    Unknown,      // nothing known (a run that succeeded, or one that does not switch the unit)
    Application,  // the unit runs its application
    BootLoader,   // the unit waits in its boot loader; its firmware is whole
    NoFirmware,   // the unit waits in its boot loader with its firmware partly written
};

// What the state callback hears: the phase, and its text in the caller's language.
struct ProcessState {
    ProcessStep step = ProcessStep::Working;
    std::optional<std::string> text{};
};

// The shape of every long maintenance task: start without blocking, report progress and the
// phase that begins, end with exactly one completion.
//
// The callbacks run on the process's own serial queue, except the progress value 1 of the
// switch commands (the device's delivery thread) and a completion that comes at once, before
// any work (the thread that called startAsync). Front ends move them where they need them.
class ProcessInterface {
public:
    using ProgressCallback = std::function<void(double fraction)>;
    // The phase that begins, with its text already translated into the current language.
    using StateCallback = std::function<void(const ProcessState& state)>;
    // No error on success.
    using Completion = std::function<void(const ErrorPtr& error)>;
    // The caller's language: the text of a state key. Without one, a key shows as itself.
    using TextFunction = std::function<std::string(const std::string& key)>;

    virtual ~ProcessInterface() = default;
    virtual void startAsync(ProgressCallback progress, StateCallback state, Completion completion) = 0;

    // Set once, before the start. Cancelling `stop` ends the run at the next command boundary with
    // CancellationError.Stopped; a run that had switched the unit to its boot loader puts it back
    // into its application unless firmware was being written. Every process takes the token; one
    // that cannot stop says so with canStop() (StoppableProcess does both for the device processes).
    virtual void setStopToken(CancellationTokenPtr stop) = 0;
    // Whether a cancelled stop token ends the run early.
    virtual bool canStop() const = 0;
    // Whether the run writes to the unit (a restore, an update), so that nothing may cut it short.
    virtual bool writesToUnit() const { return false; }
    // Where the run left the unit when it failed (read after the completion).
    virtual UnitState unitState() const { return UnitState::Unknown; }
};

using ProcessPtr = std::shared_ptr<ProcessInterface>;

}  // namespace palmora
