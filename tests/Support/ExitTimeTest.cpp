#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "Localization/LanguageManager.h"
#include "Settings/MemorySettingsStore.h"
#include "Support/Clock.h"
#include "Support/Timing.h"

using namespace palmora;

namespace {

// What a pool worker still running at exit reaches: the shared timing and clock, and the texts
// of a task's steps. Run after the process's static objects are destroyed, this reads only live
// objects when they are never destroyed (the AddressSanitizer run reports a use after free if not).
void useSharedObjectsAtExit() {
    const auto timing = Timing::standard();
    const auto clock = Clock::steady();
    const QString text = localizedText(QStringLiteral("ZODIDU_Process successfully completed"));
    std::fprintf(stderr, "at exit: %.1f %s %s\n", timing->syncWait, clock ? "clock" : "no clock",
                 text.toUtf8().constData());
}

}  // namespace

TEST(ExitTime, TheSharedObjectsOfWorkerThreadsOutliveStaticDestruction) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Registered before the objects are first made, so it runs after their destructors would.
            std::atexit(useSharedObjectsAtExit);
            (void)Timing::standard();
            (void)Clock::steady();
            LanguageManager::setShared(
                std::make_shared<LanguageManager>(PALMORA_TEST_RESOURCES, std::make_shared<MemorySettingsStore>()));
            std::exit(0);  // NOLINT(concurrency-mt-unsafe): the exit is what is tested, in a child process
        },
        ::testing::ExitedWithCode(0), "at exit: 5.0 clock Process successfully completed");
}
