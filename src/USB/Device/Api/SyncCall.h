#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "Support/Dispatch.h"
#include "Support/Result.h"
#include "Support/Timing.h"

namespace palmora {

// The blocking pattern of every "Sync" device service: start the asynchronous form, wait at
// most `timing.syncWait` on its clock for the completion, and say what a missing result means.
// A completion that comes after the wait has ended writes into a cell that nobody reads any more.
template <class T>
Result<T> waitForCompletion(const Timing& timing, const std::function<void(std::function<void(Result<T>)>)>& start,
                            const std::function<Result<T>()>& noResult) {
    struct Cell {
        std::mutex mutex;
        std::optional<Result<T>> result;
        TimedSemaphore done;
    };
    auto cell = std::make_shared<Cell>();
    start([cell](Result<T> result) {
        {
            std::lock_guard lock(cell->mutex);
            if (!cell->result) cell->result.emplace(std::move(result));
        }
        cell->done.signal();
    });
    if (!cell->done.waitFor(timing.syncWait, timing.clock.get())) return noResult();
    std::lock_guard lock(cell->mutex);
    return std::move(*cell->result);
}

}  // namespace palmora
