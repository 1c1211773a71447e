#include <malloc.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThreadPool>
#include <QToolButton>
#include <cstdio>

#include "UI/Flow/Restore/RestorePathViewController.h"
#include "UI/Flow/UIMainFlow.h"
#include "WizardFixture.h"

namespace palmora::test {
namespace {

// What the process holds: resident memory, threads and open descriptors.
struct Footprint {
    qint64 residentKb = 0;
    qint64 heapKb = 0;  // in use by the allocator
    int threads = 0;
    int descriptors = 0;

    static Footprint now() {
        Footprint f;
        f.heapKb = static_cast<qint64>(mallinfo2().uordblks / 1024);
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            const QString text = QString::fromLatin1(status.readAll());
            const auto number = [&text](const char* key) {
                const auto m = QRegularExpression(QStringLiteral("%1:\\s+(\\d+)").arg(QLatin1String(key))).match(text);
                return m.hasMatch() ? m.captured(1).toLongLong() : 0;
            };
            f.residentKb = number("VmRSS");
            f.threads = static_cast<int>(number("Threads"));
        }
        f.descriptors = static_cast<int>(
            QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
        return f;
    }
};

class WizardSoakTest : public WizardFixture {
protected:
    // One backup through the screens, back to the main menu.
    void backupOnce(int i) {
        auto* menu = shown<MainMenuController>();
        ASSERT_NE(menu, nullptr);
        QTest::mouseClick(menu->buttonBackup(), Qt::LeftButton);
        enterPath<BackupSavePathController>(path(QStringLiteral("soak-%1.k4t9").arg(i % 4)));
        if (dialogs->pending()) dialogs->answer(1);  // the earlier file of that name is replaced
        auto* process = waitForEnd();
        ASSERT_NE(process, nullptr);
        ASSERT_FALSE(process->hasFailed());
        QTest::mouseClick(process->buttonFinished(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
        dialogs->alerts.clear();
        // Screens of the flow just left go with their deferred deletion.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Qt's own pool (image conversion while painting) keeps up to one thread per core for a while
// after use, more of them on a busy machine; they are Qt's, not a run's, so they are let go
// before each look. The threads of finished runs end on their own a moment later.
Footprint settled() {
    QThreadPool::globalInstance()->waitForDone();
    int last = -1;
    (void)QTest::qWaitFor(
        [&] {
            const int now = Footprint::now().threads;
            const bool still = now == last;
            last = now;
            return still;
        },
        2000);
    return Footprint::now();
}

// Many tasks in one wizard process: what each run needs is let go when it ends, so memory,
// threads and descriptors stay where they were after the first runs.
TEST_F(WizardSoakTest, ManyBackupsInOneProcessKeepMemoryThreadsAndDescriptorsFlat) {
    // The pause paces the wire only; the soak is about what stays behind.
    auto fast = std::make_shared<Timing>(*timing);
    fast->pauseAfterAck = 0;
    timing = fast;
    ports = SimulatedPortSystem::create(timing);
    ASSERT_NE(openMainMenu(), nullptr);
    // The simulated unit stands for hardware outside the process; its record of requests is not
    // the wizard's memory.
    ports->unit()->setHistoryLimit(0);
    auto elementContext = flowControl().runningFlow()->elementContext();
    // The shared pool and Qt's own thread pool grow to the number of tasks that wait at once and
    // stay there; the recent-log ring and Qt's caches fill up. On a busy machine ten runs were
    // not always enough to get there.
    constexpr int kWarmUp = 20;
    constexpr int kRuns = 40;
    for (int i = 0; i < kWarmUp; ++i) ASSERT_NO_FATAL_FAILURE(backupOnce(i));
    const Footprint before = settled();
    const auto widgetsBefore = QApplication::allWidgets().size();
    const auto closuresBefore = elementContext->deviceDisconnectedClosureCount();
    for (int i = 0; i < kRuns; ++i) ASSERT_NO_FATAL_FAILURE(backupOnce(i));
    const Footprint after = settled();
    std::printf("%d backups: heap %lld -> %lld KB, resident %lld -> %lld KB, threads %d -> %d, descriptors %d -> %d\n",
                kRuns, static_cast<long long>(before.heapKb), static_cast<long long>(after.heapKb),
                static_cast<long long>(before.residentKb), static_cast<long long>(after.residentKb), before.threads,
                after.threads, before.descriptors, after.descriptors);
    // Every screen of a finished flow is gone, and so is its reaction to an unplugged unit.
    EXPECT_EQ(QApplication::allWidgets().size(), widgetsBefore);
    EXPECT_EQ(elementContext->deviceDisconnectedClosureCount(), closuresBefore);
    // Averaged over the runs, with room for allocator and cache noise (about 1.5 KB a run here),
    // so it never fails on a busy machine; a run that keeps its flow, its screens' style data or
    // its process (tens of KB each) crosses it at once.
    EXPECT_LT((after.heapKb - before.heapKb) / double(kRuns), 3.0);
    // A thread or descriptor kept per run adds one each run; the pools' plateau may still rise by a
    // few when a slow build (a sanitizer, a loaded machine) lets more tasks wait at once.
    EXPECT_LT(after.threads - before.threads, kRuns / 4);
    EXPECT_LT(after.descriptors - before.descriptors, kRuns / 4);
}

}  // namespace
}  // namespace palmora::test
