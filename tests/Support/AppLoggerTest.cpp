/*
 * Checks what the logging macros evaluate, what reaches an attached sink and how a line is laid
 * out. Tests attach a capture or a ring buffer, log, and read the lines back; the first one relies
 * on no output being attached.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include <atomic>

#include "Support/AppLogger.h"
#include "TestSupport/LogCapture.h"

using namespace palmora;

TEST(AppLogger, WritesNothingAndFormatsNothingByDefault) {
    // Counts how often the macro argument is evaluated. Zero shows that the level is tested before
    // the text is built.
    std::atomic<int> built{0};
    auto text = [&] {
        ++built;
        return std::string("expensive");
    };
    LOG_DEBUG(text());
    LOG_ERROR(text());
    EXPECT_EQ(built, 0);
    EXPECT_FALSE(AppLogger::isDebugEnabled());
}

TEST(AppLogger, CapturedLinesCarryLevelAndSourcePath) {
    test::LogCapture capture(spdlog::level::info);
    LOG_DEBUG("hidden");
    LOG_INFO("shown");
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].message, "shown");
    EXPECT_EQ(lines[0].source, "Support/AppLoggerTest");
}

TEST(AppLogger, AnOutputThatFormatsLaterStillReadsTheSourceAndOperation) {
    // The recent-lines ring formats when asked, long after the call that logged.
    auto ring = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(4);
    AppLogger::addSink(ring);
    test::LogCapture capture(spdlog::level::info);
    LOG_INFO("first");
    // Passing path, operation and line by hand makes the expected text exact: they become
    // [Screen:7 show(_:)].
    AppLogger::writeAs(spdlog::level::info, "/x/src/UI/Screen.cpp", "show(_:)", 7, "second");
    // The logger is shared by all tests, so the ring is taken out again; it keeps its lines.
    AppLogger::removeSink(ring);
    const auto lines = ring->last_formatted();
    ASSERT_EQ(lines.size(), 2u);
    // The line number is left out of the match, as it moves with every edit above the call.
    EXPECT_NE(lines[0].find("first [AppLoggerTest:"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("TestBody()]"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("second [Screen:7 show(_:)]"), std::string::npos) << lines[1];
}

TEST(AppLogger, SourcePathDropsProjectFoldersAndExtension) {
    EXPECT_EQ(AppLogger::sourcePath("/work/x/src/USB/Device/DeviceDataReader.cpp"), "USB/Device/DeviceDataReader");
    EXPECT_EQ(AppLogger::sourcePath("/a/src/Support/Timer.h"), "Support/Timer");
    EXPECT_EQ(AppLogger::sourcePath("/work/sim/tests/Support/X.cpp"), "Support/X");
}

TEST(LogMessageModifier, TimestampSpaceLevelColonMessage) {
    LogMessageModifier modifier;
    // Quoted text in the pattern stands for itself, so the timestamp is T whatever the time.
    modifier.timestampFormatter = "'T'";
    EXPECT_EQ(modifier.modifyMessage("abc", spdlog::level::err), "T error: abc");
}
