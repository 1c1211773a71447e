#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "Support/Clock.h"
#include "Support/Error.h"
#include "Support/Result.h"

namespace palmora {

class DelayedWork;
class CancellationToken;

// An operation on a disposed token or registration.
class DisposedError final : public Error {
public:
    std::string typeName() const override { return "DisposedError"; }
    std::string caseDescription() const override { return "Disposed"; }
};

// A negative delay.
class IntervalError final : public Error {
public:
    std::string typeName() const override { return "IntervalError"; }
    std::string caseDescription() const override { return "Negative"; }
};

// A run that was asked to stop and stopped at a command boundary.
class CancellationError final : public Error {
public:
    std::string typeName() const override { return "CancellationError"; }
    std::string caseDescription() const override { return "Stopped"; }
};

// One observer of a token. Refers back to its token weakly: the token owns it, not the other way.
class CancellationTokenRegistration {
public:
    using Observer = std::function<void()>;
    CancellationTokenRegistration(Observer observer, std::weak_ptr<CancellationToken> token);

    // Runs the observer on the calling thread, under the registration's own lock.
    VoidResult notify();
    VoidResult dispose();

private:
    friend class CancellationToken;
    void markDisposed();
    void clearTokenAndObserver();

    std::recursive_mutex _synchronizationQueue;
    bool _disposed = false;
    Observer _observer;
    std::weak_ptr<CancellationToken> _token;
};

using CancellationTokenRegistrationPtr = std::shared_ptr<CancellationTokenRegistration>;

// Cancelled once and for all; observers run once, on the cancelling thread, outside the token's lock.
class CancellationToken : public std::enable_shared_from_this<CancellationToken> {
public:
    static std::shared_ptr<CancellationToken> create();
    ~CancellationToken();
    CancellationToken(const CancellationToken&) = delete;
    CancellationToken& operator=(const CancellationToken&) = delete;

    bool isCancellationRequested() const;
    // Nothing when the token is disposed. (`register` is a reserved word in C++.)
    CancellationTokenRegistrationPtr registerObserver(CancellationTokenRegistration::Observer observer);
    VoidResult unregister(const CancellationTokenRegistrationPtr& registration);
    VoidResult cancel();
    // Replaces a pending delayed cancel. 0 cancels at once; a negative delay is an IntervalError;
    // one the clock cannot hold (huge, infinite, NaN) never comes. Measured on `clock`, the
    // monotonic clock when none is given.
    VoidResult cancelAfter(double seconds, const ClockPtr& clock = nullptr);
    VoidResult dispose();

private:
    CancellationToken() = default;
    void delayedCancelFired(const std::shared_ptr<DelayedWork>& work);

    mutable std::mutex _synchronizationQueue;
    bool _cancellationRequested = false;
    std::vector<CancellationTokenRegistrationPtr> _regestrations;
    bool _disposed = false;
    std::shared_ptr<DelayedWork> _cancelDelayedWorkItem;
};

using CancellationTokenPtr = std::shared_ptr<CancellationToken>;
using WeakCancellationToken = std::weak_ptr<CancellationToken>;

// Owns a token; its destruction ends the token (and a pending delayed cancel) unless a callee
// still holds the token strongly.
class CancellationTokenSource {
public:
    CancellationTokenSource() : token(CancellationToken::create()) {}

    VoidResult cancel() { return token->cancel(); }
    VoidResult cancelAfter(double seconds, const ClockPtr& clock = nullptr) {
        return token->cancelAfter(seconds, clock);
    }
    VoidResult dispose() { return token->dispose(); }
    bool isCancellationRequested() const { return token->isCancellationRequested(); }

    const CancellationTokenPtr token;
};

}  // namespace palmora
