/*
 * Checks fatalStop in both settings: trapped, where it throws and can be examined in this process,
 * and untrapped, where a death test watches a child process end.
 */
#include <gtest/gtest.h>

#include "Support/FatalStop.h"
#include "Support/FatalStopTrap.h"
#include "TestSupport/LogCapture.h"

using namespace palmora;

TEST(FatalStop, TrappedStopCarriesTheMessageAndLogsItAtErrorLevel) {
    test::LogCapture log(spdlog::level::err);
    // While it lives, fatalStop throws instead of exiting; its destructor puts the previous
    // handler back.
    test::FatalStopTrap trap;
    try {
        fatalStop("Missing hex file in bundle");
        FAIL() << "fatalStop returned";
    } catch (const test::FatalStopped& stopped) {
        EXPECT_STREQ(stopped.what(), "Missing hex file in bundle");
    }
    EXPECT_TRUE(log.contains(spdlog::level::err, "Missing hex file in bundle"));
}

TEST(FatalStop, EndsTheProcessWithStatus70AndTheMessageOnStderr) {
    // This style runs the test binary afresh for the child, which avoids forking with threads left
    // by other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(fatalStop("Missing layout files"), ::testing::ExitedWithCode(kFatalStopExitCode),
                "Missing layout files");
}

TEST(FatalStop, HandlerThatReturnsStillEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setFatalStopHandler([](const std::string&) {});
            fatalStop("still stops");
        },
        ::testing::ExitedWithCode(kFatalStopExitCode), "still stops");
}
