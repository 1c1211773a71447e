#include <gtest/gtest.h>

#include <atomic>

#include "Support/AppLogger.h"
#include "TestSupport/LogCapture.h"

using namespace palmora;

TEST(AppLogger, WritesNothingAndFormatsNothingByDefault) {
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

TEST(AppLogger, SourcePathDropsProjectFoldersAndExtension) {
    EXPECT_EQ(AppLogger::sourcePath("/work/x/src/USB/Device/DeviceDataReader.cpp"), "USB/Device/DeviceDataReader");
    EXPECT_EQ(AppLogger::sourcePath("/a/src/Support/Timer.h"), "Support/Timer");
    EXPECT_EQ(AppLogger::sourcePath("/work/sim/tests/Support/X.cpp"), "Support/X");
}

TEST(LogMessageModifier, TimestampSpaceLevelColonMessage) {
    LogMessageModifier modifier;
    modifier.timestampFormatter = "'T'";
    EXPECT_EQ(modifier.modifyMessage("abc", spdlog::level::err), "T error: abc");
}
