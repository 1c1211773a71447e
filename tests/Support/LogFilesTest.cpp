/*
 * Writes enough log lines to force rotation in a temporary state folder, then checks the files'
 * number and size and the text that tail returns. The fixture redirects XDG_STATE_HOME before each
 * test, so the log paths resolve inside that folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "Support/AppLogger.h"
#include "Support/LogFiles.h"

using namespace palmora;

namespace {

// Points the state folder at a temporary one and takes the logger back to silence afterwards.
class LogFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(state.isValid());
        previous = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", state.path().toUtf8());
    }
    void TearDown() override {
        // Detached here because the temporary folder is deleted only after TearDown, when the
        // fixture's members are destroyed.
        LogFiles::detachRotating();
        AppLogger::setLevel(spdlog::level::off);
        qputenv("XDG_STATE_HOME", previous);
    }
    QTemporaryDir state;
    QByteArray previous;
};

TEST_F(LogFilesTest, TheRotatingLogStaysWithinItsLimitAndTheTailEndsWithTheNewestLine) {
    EXPECT_EQ(LogFiles::logFilePath("palmora"), state.path() + "/palmora-tool/palmora.log");
    constexpr std::size_t kSize = 4096;
    // The returned optional carries the failure, so an empty one means the log is attached.
    ASSERT_FALSE(LogFiles::attachRotating("rotation-test", spdlog::level::info, kSize, 2).has_value());
    // The text alone is 19090 bytes, more than three files of 4096 can hold, so the oldest lines
    // must have been dropped.
    for (int i = 0; i < 400; ++i) LOG_INFO("line " + std::to_string(i) + std::string(40, 'x'));
    LOG_DEBUG("not at info");
    const QDir folder(state.path() + "/palmora-tool");
    const QStringList files = folder.entryList({"rotation-test*.log"}, QDir::Files);
    EXPECT_EQ(files.size(), 3) << files.join(' ').toStdString();  // the current one and two rotated
    for (const QString& f : files) EXPECT_LE(QFileInfo(folder.filePath(f)).size(), qint64(kSize));
    // The 6000 asked for is more than one file may contain.
    const QString tail = LogFiles::tail("rotation-test", 6000);
    EXPECT_TRUE(tail.trimmed().split('\n').last().contains("line 399" + QString(40, 'x')))
        << tail.right(120).toStdString();
    EXPECT_FALSE(tail.contains("not at info"));
    EXPECT_LE(tail.size(), 6000);
    EXPECT_TRUE(tail.startsWith("20")) << "the tail starts at a line";  // a timestamp
}

}  // namespace
