#pragma once

#include <functional>
#include <memory>

#include "Support/CompletionSlot.h"
#include "Support/Result.h"
#include "Support/Timing.h"

namespace palmora {

// The blocking pattern of every "Sync" device service: start the asynchronous form, wait at
// most `timing.syncWait` on its clock for the completion, and say what a missing result means.
// A completion that comes after the wait has ended writes into a slot that nobody reads any more.
template <class T>
Result<T> waitForCompletion(const Timing& timing, const std::function<void(std::function<void(Result<T>)>)>& start,
                            const std::function<Result<T>()>& noResult) {
    auto slot = std::make_shared<CompletionSlot<Result<T>>>();
    {
        // Completions of the requests `start` makes run on this thread while it waits below.
        const auto delivering = slot->delivering();
        start([slot](Result<T> result) { slot->fill(std::move(result)); });
    }
    if (!slot->waitFor(timing.syncWait, timing.clock.get())) return noResult();
    return std::move(*slot->take());
}

}  // namespace palmora
