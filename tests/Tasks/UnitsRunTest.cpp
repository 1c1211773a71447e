#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "Support/Cancellation.h"
#include "Support/FileSystemError.h"
#include "Tasks/BackupCatalogue.h"
#include "Tasks/UnitsRun.h"
#include "Tasks/UpdateJournal.h"

using namespace palmora;

namespace {

// A task on its own thread: a few steps of progress, then its end. One that is told to wait runs
// until its stop token is cancelled.
class FakeProcess final : public ProcessInterface {
public:
    enum class End { Success, Failure, UntilStopped };
    explicit FakeProcess(End end) : _end(end) {}
    ~FakeProcess() override {
        if (_thread.joinable()) _thread.join();
    }
    void setStopToken(CancellationTokenPtr stop) override { _stop = std::move(stop); }
    bool canStop() const override { return true; }
    void startAsync(ProgressCallback progress, StateCallback state, Completion completion) override {
        _thread = std::thread([this, progress, state, completion] {
            // The one that waits does so in its read-back.
            const auto step = _end == End::UntilStopped ? ProcessStep::Verify : ProcessStep::Working;
            state(ProcessState{step, std::string("working")});
            for (int i = 1; i <= 4; ++i) progress(i / 4.0);
            if (_end == End::UntilStopped)
                while (!_stop->isCancellationRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (_end == End::Success)
                completion(nullptr);
            else if (_end == End::Failure)
                completion(FileSystemError::writeFailed("/x", "full"));
            else
                completion(makeError<CancellationError>());
        });
    }

private:
    End _end;
    CancellationTokenPtr _stop;
    std::thread _thread;
};

TEST(UnitsRunTest, EachUnitEndsOnItsOwnAndAStopReachesOnlyItsUnit) {
    using End = FakeProcess::End;
    std::vector<ProcessPtr> processes{
        std::make_shared<FakeProcess>(End::Success), std::make_shared<FakeProcess>(End::Failure),
        std::make_shared<FakeProcess>(End::UntilStopped), std::make_shared<FakeProcess>(End::Success)};
    UnitsRun run(processes);
    std::mutex mutex;
    std::vector<int> progressCalls(4, 0), states(4, 0), ends(4, 0);
    run.start({[&](size_t i, double) {
                   std::lock_guard lock(mutex);
                   ++progressCalls[i];
               },
               [&](size_t i, const std::string& text) {
                   std::lock_guard lock(mutex);
                   EXPECT_EQ(text, "working");
                   ++states[i];
               },
               [&](size_t i, const ErrorPtr&) {
                   std::lock_guard lock(mutex);
                   ++ends[i];
               }});
    // The others end while the third waits for its stop.
    for (int i = 0; i < 2000 && !(run.outcome(0).ended && run.outcome(1).ended && run.outcome(3).ended); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(run.waitFor(std::chrono::milliseconds(20)));
    EXPECT_FALSE(run.outcome(2).ended);
    run.stop(2);
    ASSERT_TRUE(run.waitFor(std::chrono::seconds(5)));

    EXPECT_FALSE(run.outcome(0).error);
    EXPECT_TRUE(run.outcome(1).error);
    EXPECT_FALSE(run.outcome(1).stopAsked);
    EXPECT_TRUE(run.outcome(2).stopAsked);
    EXPECT_TRUE(run.outcome(2).error);
    EXPECT_EQ(run.outcome(2).step, ProcessStep::Verify);
    EXPECT_EQ(run.outcome(0).step, ProcessStep::Working);
    EXPECT_FALSE(run.outcome(3).error);
    EXPECT_EQ(progressCalls, (std::vector<int>{4, 4, 4, 4}));
    EXPECT_EQ(states, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(ends, (std::vector<int>{1, 1, 1, 1}));
    // A stop after the end changes nothing.
    run.stop(0);
    EXPECT_FALSE(run.outcome(0).stopAsked);
}

// Units' tasks end at the same moment: every line of the catalogue and the journal stays whole.
TEST(UnitsRunTest, TheCatalogueAndTheJournalTakeAppendsFromManyThreadsAtOnce) {
    QTemporaryDir dir;
    const BackupCatalogue catalogue(dir.filePath("backups.jsonl"));
    const UpdateJournal journal(dir.filePath("updates.jsonl"));
    constexpr int kThreads = 8;
    constexpr int kEach = 25;
    std::vector<std::thread> threads;
    std::atomic<bool> go{false};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i) {
                BackupCatalogueEntry entry;
                entry.file = QString("/bench/unit%1_%2.k4t9").arg(t).arg(i);
                entry.hash = QString(40, QChar('0' + t));
                entry.layout = 2;
                entry.date = QDateTime::currentDateTimeUtc();
                entry.port = QString("/dev/ttyUSB%1").arg(t);
                entry.serial = QString("FT%1").arg(t);
                EXPECT_TRUE(catalogue.record(entry).ok());
                UpdateRecord record;
                record.port = entry.port;
                record.serial = entry.serial;
                record.backupFile = entry.file;
                record.imageFile = "/bench/image.hex";
                record.layout = 2;
                EXPECT_TRUE(journal.begin(record).ok());
                EXPECT_TRUE(journal.step(record.id, "FirmwareWritten").ok());
                EXPECT_TRUE(journal.end(record.id, true).ok());
            }
        });
    }
    go = true;
    for (auto& thread : threads) thread.join();
    const auto listed = catalogue.load();
    EXPECT_TRUE(listed.skippedLines.empty());
    EXPECT_EQ(listed.entries.size(), static_cast<size_t>(kThreads * kEach));
    const auto journaled = journal.load();
    EXPECT_TRUE(journaled.skippedLines.empty());
    ASSERT_EQ(journaled.records.size(), static_cast<size_t>(kThreads * kEach));
    for (const auto& record : journaled.records) {
        EXPECT_TRUE(record.finished());
        EXPECT_EQ(record.steps.size(), 1u);
    }
}

}  // namespace
