/*
 * Exercises the queues, pool, scheduler, semaphore, timers and stopwatch, mostly on real threads.
 * Work is handed to another thread, the test waits for a bounded time, and then it checks order,
 * count and the id of the thread that ran the work. State that a task could touch after its test
 * gives up is mostly held by shared_ptr; state captured by reference relies on a sync, a join or a
 * wait coming first. Timer alone runs on a fake clock, so its steps are exact and need no
 * sleeping.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
#include <map>
#include <set>
#include <thread>

#include "Support/ConcurrentQueue.h"
#include "Support/Dispatch.h"
#include "Support/Timer.h"
#include "TestSupport/FakeClock.h"

using namespace palmora;
using namespace std::chrono_literals;

TEST(SerialQueue, RunsInOrderOnOneThreadAndSyncFromInsideDoesNotDeadlock) {
    SerialQueue queue("test");
    std::vector<int> seen;
    std::set<std::thread::id> threads;
    for (int i = 0; i < 100; ++i)
        queue.async([&, i] {
            seen.push_back(i);
            threads.insert(std::this_thread::get_id());
        });
    bool nested = false;
    // The outer sync queues behind the 100 async items, so once it returns they have run and seen
    // and threads can be read without a lock. The inner sync is issued from the queue's own thread
    // and must run in place, since waiting for itself would hang.
    queue.sync([&] { queue.sync([&] { nested = queue.isCurrent(); }); });
    EXPECT_TRUE(nested);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
    EXPECT_EQ(threads.size(), 1u);
    EXPECT_FALSE(queue.isCurrent());
}

TEST(SerialQueue, MayBeDestroyedByItsOwnItem) {
    auto queue = std::make_shared<SerialQueue>("self");
    std::atomic<bool> done{false};
    // Taken before the move below, which leaves queue null; async still needs a pointer to call
    // through.
    auto* raw = queue.get();
    raw->async([q = std::move(queue), &done]() mutable {
        // Drops the last reference, so the SerialQueue destructor runs on the very thread that is
        // executing this item. A destructor that joined its own thread would not get past this
        // line, and done would stay false.
        q.reset();
        done = true;
    });
    // At most 200 rounds of 5 ms, about one second, before the test gives up.
    for (int i = 0; i < 200 && !done; ++i) std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(done);
}

TEST(ThreadPool, BlockedWorkersDoNotStarveNewTasks) {
    // Shared with the tasks: they may still be leaving waitFor when the test ends.
    auto release = std::make_shared<TimedSemaphore>();
    // These eight tasks block for up to 2 s, while the ninth has to run within 1 s. It can't
    // succeed by waiting for a blocked worker to time out.
    for (int i = 0; i < 8; ++i) ThreadPool::shared().async([release] { release->waitFor(2); });
    auto ran = std::make_shared<TimedSemaphore>();
    ThreadPool::shared().async([ran] { ran->signal(); });
    EXPECT_TRUE(ran->waitFor(1));
    // One signal for each blocked task, so they leave early and don't hold pool threads into later
    // tests.
    for (int i = 0; i < 8; ++i) release->signal();
}

TEST(Scheduler, RunsDueItemsInDeadlineOrderAndSkipsCancelledOnes) {
    // Shared with the items, which may still be finishing when the test has its answer.
    struct Record {
        std::mutex m;
        std::vector<int> order;
        TimedSemaphore done;
        void add(int v) {
            std::lock_guard lock(m);
            order.push_back(v);
        }
    };
    auto record = std::make_shared<Record>();
    // Posted first but due last, at 60 ms against 20 and 40 ms, so posting order would give 3, 1,
    // 2. It also signals done, as the others are due before it.
    Scheduler::shared().after(0.06, [record] {
        record->add(3);
        record->done.signal();
    });
    Scheduler::shared().after(0.02, [record] { record->add(1); });
    auto cancelled = Scheduler::shared().after(0.03, [record] { record->add(99); });
    Scheduler::shared().after(0.04, [record] { record->add(2); });
    // Cancelled ahead of its 30 ms deadline; had it run, 99 would stand between 1 and 2.
    cancelled->cancel();
    ASSERT_TRUE(record->done.waitFor(2));
    // Leaves time for a wrongly kept item to show up before the order is compared.
    std::this_thread::sleep_for(20ms);
    std::lock_guard lock(record->m);
    EXPECT_EQ(record->order, (std::vector<int>{1, 2, 3}));
}

TEST(TimedSemaphore, TimesOutAndCounts) {
    TimedSemaphore semaphore;
    EXPECT_FALSE(semaphore.waitFor(0.01));
    // Signals given while nobody waits are counted: two of them let two waits through even with a
    // zero timeout, and the third finds none left.
    semaphore.signal();
    semaphore.signal();
    EXPECT_TRUE(semaphore.waitFor(0));
    EXPECT_TRUE(semaphore.waitFor(0));
    EXPECT_FALSE(semaphore.waitFor(0));
}

TEST(WaiterQueue, RunsWorkOnTheWaitingThreadAndHandsLaterWorkToThePool) {
    auto queue = std::make_shared<WaiterQueue>();
    std::atomic<int> ran{0};
    std::thread::id before, during;
    // Posted before anyone serves the queue, so it has to be held until serveUntil runs it on this
    // thread.
    queue->post([&] {
        before = std::this_thread::get_id();
        ++ran;
    });
    std::thread poster([&] {
        std::this_thread::sleep_for(20ms);
        queue->post([&] {
            during = std::this_thread::get_id();
            ++ran;
        });
    });
    // The predicate ends the wait once both items have run, the second arriving about 20 ms into
    // it. The 5 s deadline is just an upper bound.
    EXPECT_TRUE(queue->serveUntil(*Clock::steady(), Clock::steady()->deadlineAfter(5), [&] { return ran == 2; }));
    poster.join();
    EXPECT_EQ(before, std::this_thread::get_id());
    EXPECT_EQ(during, std::this_thread::get_id());

    // Once the wait is over nothing is left behind: later work runs on the shared pool.
    auto late = std::make_shared<TimedSemaphore>();
    auto where = std::make_shared<std::thread::id>();
    queue->post([late, where] {
        *where = std::this_thread::get_id();
        // Signalled after the id is written, so the test reads where only once it is set.
        late->signal();
    });
    ASSERT_TRUE(late->waitFor(2));
    EXPECT_NE(*where, std::this_thread::get_id());

    // Nothing by the deadline: false, with nothing run.
    auto idle = std::make_shared<WaiterQueue>();
    EXPECT_FALSE(idle->serveUntil(*Clock::steady(), Clock::steady()->deadlineAfter(0.01), [] { return false; }));
}

TEST(PostToMain, RunsOnTheMainThreadWhenEventsAreProcessed) {
    std::atomic<bool> ran{false};
    std::thread::id where;
    // Joined at once, so the post is complete before this thread processes any events; the closure
    // can only run in the loop below.
    std::thread([&] {
        postToMain([&] {
            where = std::this_thread::get_id();
            ran = true;
        });
    }).join();
    for (int i = 0; i < 100 && !ran; ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(ran);
    // Holds when the tests run on the thread that owns the QCoreApplication. Reading where is
    // ordered by the atomic ran, which is set after it.
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST(Timer, SuspendedTimerFiresNothingAndResumedOneRepeats) {
    // Events run on the thread that advances the clock, before advance() returns.
    auto clock = test::FakeClock::create();
    int count = 0;
    auto suspended = Timer::create(0.01, std::nullopt, clock);
    suspended->setEventHandler([&] { ++count; });
    // Four times the delay passes, yet the timer was never resumed and stays suspended.
    clock->advance(0.04);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(suspended->state(), Timer::State::suspended);

    int fired = 0;
    auto oneShot = Timer::create(0.01, std::nullopt, clock);
    oneShot->setEventHandler([&] { ++fired; });
    oneShot->resume();
    // Stops 1 ms short of the 10 ms delay; the next step reaches it exactly. With no repeat
    // interval, a further 30 ms adds nothing.
    clock->advance(0.009);
    EXPECT_EQ(fired, 0);
    clock->advance(0.001);
    EXPECT_EQ(fired, 1);
    clock->advance(0.03);
    EXPECT_EQ(fired, 1);

    // A destroyed timer never fires.
    int late = 0;
    {
        auto gone = Timer::create(0.02, std::nullopt, clock);
        gone->setEventHandler([&] { ++late; });
        gone->resume();
    }
    clock->advance(0.06);
    EXPECT_EQ(late, 0);
}

TEST(StopWatch, ZeroBeforeStartThenGrows) {
    StopWatch watch;
    EXPECT_EQ(watch.elapsed(), 0.0);
    watch.start();
    std::this_thread::sleep_for(5ms);
    // The bound lies a little under the 5 ms sleep to leave room for clock granularity.
    EXPECT_GT(watch.elapsed(), 0.004);
}

TEST(ConcurrentQueue, FifoAndEmptyDequeue) {
    ConcurrentQueue<int> queue;
    EXPECT_FALSE(queue.dequeue().has_value());
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t)
        producers.emplace_back([&, t] {
            // Each value carries its producer: item 249 of producer 2 is 2249, and 2249 / 1000
            // gives 2 back.
            for (int i = 0; i < 250; ++i) queue.enqueue(t * 1000 + i);
        });
    for (auto& p : producers) p.join();
    EXPECT_EQ(queue.count(), 1000u);
    std::map<int, int> lastPerProducer;
    // Tests whether the optional holds a value, not the value itself, so the item 0 from producer
    // 0 doesn't end the loop.
    while (auto item = queue.dequeue()) {
        const int producer = *item / 1000;
        // Producers interleave freely, so order is checked within each one only.
        if (lastPerProducer.count(producer)) {
            EXPECT_LT(lastPerProducer[producer], *item);
        }
        lastPerProducer[producer] = *item;
    }
    EXPECT_EQ(queue.count(), 0u);
}
