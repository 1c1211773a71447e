/*
 * Carries a cancel, direct or delayed, from a token to its registered observers, and unties token
 * and registration when either is disposed. The token holds registrations strongly while they
 * point back weakly, so neither keeps the other alive in a cycle. Each side has its own lock;
 * observers run with the token's lock released, so they may call the token again. A delayed cancel
 * is a scheduled item that leads back into cancel() only while it is still the token's pending
 * one.
 */
#include "Support/Cancellation.h"

#include <algorithm>

#include "Support/Dispatch.h"

namespace palmora {

namespace {
ErrorPtr disposedError() { return makeError<DisposedError>(); }
}  // namespace

// ---- CancellationTokenRegistration

CancellationTokenRegistration::CancellationTokenRegistration(Observer observer, std::weak_ptr<CancellationToken> token)
    : _observer(std::move(observer)), _token(std::move(token)) {}

// The lock stays held while the observer runs, so a dispose() on another thread waits in
// markDisposed() until a running observer has finished; afterwards notify() gives DisposedError
// without calling it.
VoidResult CancellationTokenRegistration::notify() {
    std::lock_guard lock(_synchronizationQueue);
    if (_disposed) return disposedError();
    if (_observer) _observer();
    return {};
}

void CancellationTokenRegistration::markDisposed() {
    std::lock_guard lock(_synchronizationQueue);
    _disposed = true;
}

void CancellationTokenRegistration::clearTokenAndObserver() {
    // Declared outside the locked block so that the observer, and whatever it captured, is
    // destroyed after the lock is released.
    Observer dropped;
    {
        std::lock_guard lock(_synchronizationQueue);
        _token.reset();
        dropped = std::move(_observer);
    }
}

// Marks first, so no notification can start while the registration is being taken out of the
// token. A second call finds the token reference already cleared and succeeds.
VoidResult CancellationTokenRegistration::dispose() {
    markDisposed();
    std::shared_ptr<CancellationToken> token;
    {
        // Only the weak reference is read under the lock; unregister() then takes the token's lock
        // without this one held.
        std::lock_guard lock(_synchronizationQueue);
        token = _token.lock();
    }
    if (token) {
        // The token looks itself up by identity; a shared_ptr that does not own is enough for that.
        auto self = std::shared_ptr<CancellationTokenRegistration>(std::shared_ptr<void>(), this);
        auto result = token->unregister(self);
        if (!result.ok()) return result;
    }
    clearTokenAndObserver();
    return {};
}

// ---- CancellationToken

std::shared_ptr<CancellationToken> CancellationToken::create() {
    // The constructor is private, so std::make_shared cannot reach it. Ownership by a shared_ptr
    // is what makes weak_from_this() usable below.
    return std::shared_ptr<CancellationToken>(new CancellationToken());
}

CancellationToken::~CancellationToken() {
    std::shared_ptr<DelayedWork> pending;
    std::vector<CancellationTokenRegistrationPtr> registrations;
    {
        std::lock_guard lock(_synchronizationQueue);
        pending = std::move(_cancelDelayedWorkItem);
        registrations.swap(_regestrations);
    }
    if (pending) pending->cancel();
}

bool CancellationToken::isCancellationRequested() const {
    std::lock_guard lock(_synchronizationQueue);
    return _cancellationRequested;
}

CancellationTokenRegistrationPtr CancellationToken::registerObserver(CancellationTokenRegistration::Observer observer) {
    std::lock_guard lock(_synchronizationQueue);
    // Only disposal is checked: an observer added after the cancel is stored but not called, since
    // a repeated cancel() returns early.
    if (_disposed) return nullptr;
    auto registration = std::make_shared<CancellationTokenRegistration>(std::move(observer), weak_from_this());
    _regestrations.push_back(registration);
    return registration;
}

VoidResult CancellationToken::unregister(const CancellationTokenRegistrationPtr& registration) {
    // Keeps the entry alive past the locked block; if this was the last reference, the
    // registration and its observer are destroyed outside the token's lock. A registration that is
    // not in the list counts as success.
    CancellationTokenRegistrationPtr removed;
    {
        std::lock_guard lock(_synchronizationQueue);
        if (_disposed) return disposedError();
        auto it = std::find_if(_regestrations.begin(), _regestrations.end(),
                               [&](const auto& r) { return r.get() == registration.get(); });
        if (it != _regestrations.end()) {
            removed = std::move(*it);
            _regestrations.erase(it);
        }
    }
    return {};
}

VoidResult CancellationToken::cancel() {
    std::vector<CancellationTokenRegistrationPtr> toNotify;
    std::shared_ptr<DelayedWork> pending;
    {
        std::lock_guard lock(_synchronizationQueue);
        if (_disposed) return disposedError();
        // A repeated cancel succeeds without running the observers again.
        if (_cancellationRequested) return {};
        pending = std::move(_cancelDelayedWorkItem);
        _cancellationRequested = true;
        // A copy, not a swap: the references keep the registrations alive during the calls below,
        // and the list stays filled for a later dispose().
        toNotify = _regestrations;
    }
    if (pending) pending->cancel();
    for (const auto& registration : toNotify) {
        auto result = registration->notify();
        if (!result.ok()) return result;
    }
    return {};
}

VoidResult CancellationToken::cancelAfter(double seconds, const ClockPtr& clock) {
    {
        // Checked before the delay, so a disposed token reports DisposedError even for a negative
        // one. The lock is dropped again because cancel() takes the same non-recursive mutex.
        std::lock_guard lock(_synchronizationQueue);
        if (_disposed) return disposedError();
    }
    if (seconds < 0) return makeError<IntervalError>();
    if (seconds == 0) return cancel();

    std::shared_ptr<DelayedWork> replaced;
    {
        std::lock_guard lock(_synchronizationQueue);
        if (_disposed) return disposedError();
        replaced = std::move(_cancelDelayedWorkItem);
        if (!_cancellationRequested) {
            // The scheduled task refers weakly to both the token and its own item. A strong
            // reference would keep the token alive until the delay ran out, or make the item own
            // itself through its task.
            std::weak_ptr<CancellationToken> weakSelf = weak_from_this();
            auto holder = std::make_shared<std::weak_ptr<DelayedWork>>();
            const Clock& on = clock ? *clock : *Clock::steady();
            auto work = on.after(seconds, [weakSelf, holder] {
                auto token = weakSelf.lock();
                if (!token) return;
                // The holder is filled under the token's lock; a short delay may fire before that.
                std::shared_ptr<DelayedWork> self;
                {
                    std::lock_guard lock(token->_synchronizationQueue);
                    self = holder->lock();
                }
                if (self) token->delayedCancelFired(self);
            });
            *holder = work;
            _cancelDelayedWorkItem = work;
        }
    }
    // After cancelAfter(5) and then cancelAfter(2), the 5-second item is cancelled here; had it
    // already fired, delayedCancelFired() would see the 2-second item pending and ignore it.
    if (replaced) replaced->cancel();
    return {};
}

void CancellationToken::delayedCancelFired(const std::shared_ptr<DelayedWork>& work) {
    {
        std::lock_guard lock(_synchronizationQueue);
        // Only the pending item may cancel: a replaced or removed one does nothing.
        if (_cancelDelayedWorkItem != work || work->isCancelled()) return;
    }
    (void)cancel();
}

// Observers are not run and _cancellationRequested keeps its value. A repeated call finds nothing
// to take and succeeds.
VoidResult CancellationToken::dispose() {
    std::vector<CancellationTokenRegistrationPtr> taken;
    {
        std::lock_guard lock(_synchronizationQueue);
        if (!_disposed) taken.swap(_regestrations);
    }
    for (const auto& registration : taken) {
        registration->markDisposed();
        std::shared_ptr<CancellationToken> token;
        {
            std::lock_guard lock(registration->_synchronizationQueue);
            token = registration->_token.lock();
        }
        if (token) {
            auto result = token->unregister(registration);
            if (!result.ok()) return result;
        }
        registration->clearTokenAndObserver();
    }
    std::shared_ptr<DelayedWork> pending;
    {
        std::lock_guard lock(_synchronizationQueue);
        // Set only after the loop: unregister() on a disposed token fails, which would end the
        // loop at the first registration.
        _disposed = true;
        pending = std::move(_cancelDelayedWorkItem);
    }
    if (pending) pending->cancel();
    return {};
}

}  // namespace palmora
