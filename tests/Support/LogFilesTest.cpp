/*
 * Runs the log file code against real files: rotation by size, reading the tail back, and the
 * refusal of things that are not plain files. The fixture points XDG_STATE_HOME at a temporary
 * folder before a test starts, so the paths LogFiles builds end up there. Log level and attached
 * file are state of the whole process, which is why the teardown resets both.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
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
        // Detached while the folder still exists: the member state removes it only when the
        // fixture is destroyed, after TearDown.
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
    ASSERT_FALSE(LogFiles::attachRotating("rotation-test", spdlog::level::info, kSize, 2).has_value());
    // A message has 46 to 48 characters, so 400 of them come to 19,090 without their timestamps.
    // Three files of 4096 bytes hold 12,288, so the log must rotate and drop its oldest lines.
    for (int i = 0; i < 400; ++i) LOG_INFO("line " + std::to_string(i) + std::string(40, 'x'));
    LOG_DEBUG("not at info");
    const QDir folder(state.path() + "/palmora-tool");
    const QStringList files = folder.entryList({"rotation-test*.log"}, QDir::Files);
    EXPECT_EQ(files.size(), 3) << files.join(' ').toStdString();  // the current one and two rotated
    for (const QString& f : files) EXPECT_LE(QFileInfo(folder.filePath(f)).size(), qint64(kSize));
    const QString tail = LogFiles::tail("rotation-test", 6000);
    EXPECT_TRUE(tail.trimmed().split('\n').last().contains("line 399" + QString(40, 'x')))
        << tail.right(120).toStdString();
    EXPECT_FALSE(tail.contains("not at info"));
    EXPECT_LE(tail.size(), 6000);
    EXPECT_TRUE(tail.startsWith("20")) << "the tail starts at a line";  // a timestamp
}

TEST_F(LogFilesTest, TheLogIsOnlyEverAPlainFileAndTheLinkedStateFolderKeepsItsMode) {
    // The state folder is a link to a folder of the user's: used, its mode left alone.
    const QString victim = state.path() + "/victim";
    ASSERT_EQ(::mkdir(QFile::encodeName(victim).constData(), 0755), 0);
    // The link's target is relative and is resolved from the folder that holds the link, so it
    // reaches victim.
    ASSERT_EQ(::symlink("victim", QFile::encodeName(state.path() + "/palmora-tool").constData()), 0);
    ASSERT_FALSE(LogFiles::attachRotating("linked", spdlog::level::info).has_value());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(victim).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0755u);
    LogFiles::detachRotating();

    // A FIFO in the log's place is refused at once instead of waited for.
    ASSERT_EQ(::mkfifo(QFile::encodeName(LogFiles::logFilePath("fifo")).constData(), 0600), 0);
    const auto problem = LogFiles::attachRotating("fifo", spdlog::level::info);
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("fifo.log"), std::string::npos) << *problem;
    ASSERT_EQ(::mkfifo(QFile::encodeName(LogFiles::logFilePath("tail-fifo")).constData(), 0600), 0);
    // A plain open for reading would block here until a writer came.
    EXPECT_TRUE(LogFiles::tail("tail-fifo", 1000).isEmpty());
    // /dev/null exists and takes writes, so only a look at the file type can refuse it.
    EXPECT_FALSE(LogFiles::fileSink("/dev/null").ok());
}

}  // namespace
