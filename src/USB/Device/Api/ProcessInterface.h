#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Support/Error.h"

namespace palmora {

// The shape of every long maintenance task: start without blocking, report progress and the
// phase that begins, end with exactly one completion.
//
// The callbacks run on the process's own serial queue, except the progress value 1 of the
// switch commands (the device's delivery thread) and a completion that comes at once, before
// any work (the thread that called startAsync). Front ends move them where they need them.
class ProcessInterface {
public:
    using ProgressCallback = std::function<void(double fraction)>;
    // The phase's text, already translated into the current language.
    using StateCallback = std::function<void(const std::optional<std::string>& text)>;
    // No error on success.
    using Completion = std::function<void(const ErrorPtr& error)>;
    // The caller's language: the text of a state key. Without one, a key shows as itself.
    using TextFunction = std::function<std::string(const std::string& key)>;

    virtual ~ProcessInterface() = default;
    virtual void startAsync(ProgressCallback progress, StateCallback state, Completion completion) = 0;
};

using ProcessPtr = std::shared_ptr<ProcessInterface>;

}  // namespace palmora
