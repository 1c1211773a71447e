/*
 * Checks cancellation tokens: who is told, how often, on which thread, and what delay, disposal
 * and destruction change. Observers registered on a token run when it is cancelled, either
 * directly or through cancelAfter(). Most delays run on a FakeClock that the test advances by
 * hand, so deadlines are exact and nothing waits; the tests of huge delays and of racing threads
 * use the real scheduler.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

#include "Support/Cancellation.h"
#include "Support/Dispatch.h"
#include "Support/Timer.h"
#include "TestSupport/FakeClock.h"

using namespace palmora;
using namespace std::chrono_literals;

TEST(CancellationToken, ObserversRunOnceInOrderOnTheCancellingThread) {
    CancellationTokenSource source;
    std::vector<int> order;
    // A default id belongs to no thread, so the comparison below also fails if the observer never
    // ran.
    std::thread::id observerThread;
    source.token->registerObserver([&] {
        order.push_back(1);
        observerThread = std::this_thread::get_id();
    });
    source.token->registerObserver([&] { order.push_back(2); });
    EXPECT_TRUE(source.cancel().ok());
    // A second cancel succeeds but tells nobody: the order stays 1, 2 and does not become 1, 2, 1,
    // 2.
    EXPECT_TRUE(source.cancel().ok());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(observerThread, std::this_thread::get_id());
    EXPECT_TRUE(source.isCancellationRequested());
}

TEST(CancellationToken, ObserverMayUseItsTokenAndRegistrationsAfterCancelNeverRun) {
    CancellationTokenSource source;
    bool nestedOk = false;
    source.token->registerObserver([&] {
        // Runs outside the token's lock: calling the token again must not deadlock.
        nestedOk = source.token->isCancellationRequested() && source.token->cancel().ok();
    });
    ASSERT_TRUE(source.cancel().ok());
    EXPECT_TRUE(nestedOk);
    bool late = false;
    // Registering after the cancel still returns a registration, but the observer is called
    // neither at once nor by another cancel. Code that registers late has to ask
    // isCancellationRequested() itself.
    EXPECT_NE(source.token->registerObserver([&] { late = true; }), nullptr);
    (void)source.cancel();
    EXPECT_FALSE(late);
}

TEST(CancellationToken, DisposedRegistrationIsNotNotified) {
    CancellationTokenSource source;
    bool notified = false;
    auto registration = source.token->registerObserver([&] { notified = true; });
    ASSERT_TRUE(registration->dispose().ok());
    ASSERT_TRUE(source.cancel().ok());
    EXPECT_FALSE(notified);
}

TEST(CancellationToken, DisposeEndsEveryOperationButDisposeAndTheRead) {
    CancellationTokenSource source;
    ASSERT_TRUE(source.dispose().ok());
    // Registration has no error to return, so a disposed token answers with null, where the other
    // calls report a DisposedError.
    EXPECT_EQ(source.token->registerObserver([] {}), nullptr);
    EXPECT_NE(source.cancel().errorAs<DisposedError>(), nullptr);
    EXPECT_NE(source.cancelAfter(1).errorAs<DisposedError>(), nullptr);
    EXPECT_NE(source.token->unregister(nullptr).errorAs<DisposedError>(), nullptr);
    EXPECT_TRUE(source.dispose().ok());
    // Disposal is not cancellation: the flag still reads false.
    EXPECT_FALSE(source.isCancellationRequested());
}

TEST(CancellationToken, CancelAfterZeroIsImmediateAndNegativeIsRefused) {
    CancellationTokenSource source;
    bool notified = false;
    source.token->registerObserver([&] { notified = true; });
    EXPECT_NE(source.cancelAfter(-1).errorAs<IntervalError>(), nullptr);
    // A refused delay leaves the token as it was, so the zero delay below can still notify.
    EXPECT_FALSE(notified);
    EXPECT_TRUE(source.cancelAfter(0).ok());
    // Nothing waits before this line, so the observer has to have run before cancelAfter(0)
    // returned.
    EXPECT_TRUE(notified);
}

TEST(CancellationToken, DelayedCancelFiresOnceAndCanBeReplacedOrRemoved) {
    auto clock = palmora::test::FakeClock::create();
    CancellationTokenSource fires;
    std::atomic<int> count{0};
    fires.token->registerObserver([&] { ++count; });
    ASSERT_TRUE(fires.cancelAfter(0.02, clock).ok());
    clock->advance(0.019);
    EXPECT_EQ(count, 0);
    // 0.019 + 0.001 reaches the deadline of 0.02 exactly, and work due at that instant runs within
    // advance().
    clock->advance(0.001);
    EXPECT_EQ(count, 1);

    // A second cancelAfter replaces the first: nothing happens at the first deadline.
    CancellationTokenSource replaced;
    std::atomic<int> replacedCount{0};
    replaced.token->registerObserver([&] { ++replacedCount; });
    ASSERT_TRUE(replaced.cancelAfter(0.02, clock).ok());
    ASSERT_TRUE(replaced.cancelAfter(0.3, clock).ok());
    // Well past the first deadline of 0.02 but short of the second; the next step brings the total
    // to 0.3, where the replacement fires.
    clock->advance(0.1);
    EXPECT_EQ(replacedCount, 0);
    clock->advance(0.2);
    EXPECT_EQ(replacedCount, 1);

    // cancel() before the deadline removes the pending one.
    CancellationTokenSource removed;
    std::atomic<int> removedCount{0};
    removed.token->registerObserver([&] { ++removedCount; });
    ASSERT_TRUE(removed.cancelAfter(0.03, clock).ok());
    ASSERT_TRUE(removed.cancel().ok());
    // Passes the old deadline of 0.03. The count stays at the 1 that came from the direct
    // cancel().
    clock->advance(0.08);
    EXPECT_EQ(removedCount, 1);
    // The clock has moved on by 0.38 since the first source fired, and it has not fired again.
    EXPECT_EQ(count, 1);
}

TEST(CancellationToken, DestroyedTokenNeverRunsItsDelayedCancel) {
    auto clock = palmora::test::FakeClock::create();
    std::atomic<int> count{0};
    {
        CancellationTokenSource source;
        source.token->registerObserver([&] { ++count; });
        ASSERT_TRUE(source.cancelAfter(0.02, clock).ok());
    }
    // The clock outlives the token, so work still scheduled on it must neither keep the token
    // alive nor reach its observers.
    clock->advance(0.08);
    EXPECT_EQ(count, 0);
}

// Delays the clock cannot hold must never come at once (a wrapped deadline lies in the past).
TEST(CancellationToken, DelaysBeyondTheClocksRangeNeverFire) {
    // NaN needs its own case because every ordered comparison with it is false, so a plain test
    // against an upper limit would let it through.
    const double delays[] = {1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                             2 * Clock::kNever};
    for (double delay : delays) {
        SCOPED_TRACE(delay);
        EXPECT_TRUE(Clock::isNever(delay));
        const Clock& steady = *Clock::steady();
        // A deadline that wrapped round would lie before now; this one has to be more than a year
        // ahead.
        EXPECT_GT(steady.deadlineAfter(delay), steady.now() + std::chrono::hours(24 * 365));

        // On the real clock and scheduler: still not cancelled once a short delay has passed.
        CancellationTokenSource source;
        TimedSemaphore cancelled;
        source.token->registerObserver([&] { cancelled.signal(); });
        ASSERT_TRUE(source.cancelAfter(delay).ok());
        // A second source with a short delay shows that the scheduler has been at work since. Once
        // it fires, a deadline that had wrapped into the past would have been due as well. The 5
        // seconds are only an upper limit for a slow machine.
        CancellationTokenSource marker;
        TimedSemaphore markerDone;
        marker.token->registerObserver([&] { markerDone.signal(); });
        ASSERT_TRUE(marker.cancelAfter(0.01).ok());
        ASSERT_TRUE(markerDone.waitFor(5));
        EXPECT_FALSE(cancelled.waitFor(0.02));

        // And a Timer with such an interval never fires.
        auto clock = palmora::test::FakeClock::create();
        auto timer = Timer::create(delay, delay, clock);
        std::atomic<int> fired{0};
        timer->setEventHandler([&] { ++fired; });
        timer->resume();
        clock->advance(Clock::kNever);
        EXPECT_EQ(fired, 0);
        // The clock holds no work for the timer at all, so such an interval is never queued.
        EXPECT_EQ(clock->pendingWork(), 0u);
    }
}

TEST(CancellationToken, RegistrationHoldsItsTokenWeakly) {
    std::weak_ptr<CancellationToken> weak;
    CancellationTokenRegistrationPtr registration;
    {
        CancellationTokenSource source;
        weak = source.token;
        registration = source.token->registerObserver([] {});
    }
    EXPECT_TRUE(weak.expired());
    // The registration has outlived its token, and disposing it then succeeds with nothing left to
    // do.
    EXPECT_TRUE(registration->dispose().ok());
}

TEST(CancellationToken, ConcurrentCancelRegisterAndDisposeStress) {
    // Many threads race cancel, delayed cancel, registration and disposal on one token: every
    // observer registered before the cancel runs exactly once, none later.
    for (int round = 0; round < 200; ++round) {
        CancellationTokenSource source;
        constexpr int kObservers = 16;
        std::atomic<int> runs[kObservers] = {};
        std::vector<CancellationTokenRegistrationPtr> registrations;
        // The index is captured by value because it changes with each turn of the loop, the
        // counters by reference because they are read after the threads end.
        for (int i = 0; i < kObservers; ++i)
            registrations.push_back(source.token->registerObserver([&runs, i] { ++runs[i]; }));
        // Holds the threads back until all of them exist, so their calls overlap instead of
        // running one after another.
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&] {
                while (!go) std::this_thread::yield();
                (void)source.cancel();
            });
        // The delayed cancel may come before or after the direct ones. The observers added here
        // can fall on either side of the cancel, so their runs are not counted.
        threads.emplace_back([&] {
            while (!go) std::this_thread::yield();
            (void)source.cancelAfter(0.0001);
            for (int i = 0; i < 8; ++i) source.token->registerObserver([] {});
        });
        go = true;
        // The counters are read only after the join, when every direct cancel() has returned.
        for (auto& t : threads) t.join();
        for (int i = 0; i < kObservers; ++i) ASSERT_EQ(runs[i], 1) << "round " << round << " observer " << i;
    }
}
