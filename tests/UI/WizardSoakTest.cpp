#include <malloc.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QToolButton>
#include <cstdio>

#include "UI/Flow/Restore/RestorePathViewController.h"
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

// Many tasks in one wizard process: what each run needs is let go when it ends, so memory,
// threads and descriptors stay where they were after the first runs.
TEST_F(WizardSoakTest, ManyBackupsInOneProcessKeepMemoryThreadsAndDescriptorsFlat) {
    // The pause paces the wire only; the soak is about what stays behind.
    auto fast = std::make_shared<Timing>(*timing);
    fast->pauseAfterAck = 0;
    timing = fast;
    ports = SimulatedPortSystem::create(timing);
    ASSERT_NE(openMainMenu(), nullptr);
    // The shared pool and Qt's own thread pool (one event descriptor per thread) grow to the
    // number of tasks that wait at once and stay there; under a busy machine ten runs were not
    // always enough to get there.
    constexpr int kWarmUp = 20;
    constexpr int kRuns = 25;
    for (int i = 0; i < kWarmUp; ++i) ASSERT_NO_FATAL_FAILURE(backupOnce(i));
    const Footprint before = Footprint::now();
    const auto widgetsBefore = QApplication::allWidgets().size();
    for (int i = 0; i < kRuns; ++i) ASSERT_NO_FATAL_FAILURE(backupOnce(i));
    const Footprint after = Footprint::now();
    std::printf("%d backups: heap %lld -> %lld KB, resident %lld -> %lld KB, threads %d -> %d, descriptors %d -> %d\n",
                kRuns, static_cast<long long>(before.heapKb), static_cast<long long>(after.heapKb),
                static_cast<long long>(before.residentKb), static_cast<long long>(after.residentKb), before.threads,
                after.threads, before.descriptors, after.descriptors);
    // Every screen of a finished flow is gone.
    EXPECT_EQ(QApplication::allWidgets().size(), widgetsBefore);
    // Generous bounds, so that allocator noise never fails the test; a run that kept its
    // screens or its flow (a few hundred KB each) would cross them at once.
    EXPECT_LT(after.heapKb - before.heapKb, 2 * 1024);
    EXPECT_LE(after.threads - before.threads, 3);
    EXPECT_LE(after.descriptors - before.descriptors, 3);
}

}  // namespace
}  // namespace palmora::test
