/*
 * Checks how the loader finds a backup file's header line, reads its version and reports what it
 * refuses. The parameterised test writes each content to a temporary file, loads it and compares
 * the outcome and the log. Apart from the empty file, the contents carry a matching hash, so a
 * refusal comes from the header. The remaining tests cover a missing file, a round trip through
 * save, and the two header helpers called directly.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "BackupFileFixtures.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Backup/File/BackupFile.h"
#include "USB/Device/Api/Backup/File/BackupFileError.h"
#include "USB/Device/Api/Backup/File/BackupFileLoader.h"

using namespace palmora;
using palmora::test::withHash;

namespace {

struct HeaderCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string content;
    bool loads;
    std::string logged;  // the error-level text, "" for none; "%s" stands for the path
};

class BackupFileLoaderTest : public ::testing::TestWithParam<HeaderCase> {
protected:
    QTemporaryDir _dir;
};

}  // namespace

TEST_P(BackupFileLoaderTest, ChecksTheHeaderLine) {
    const auto& c = GetParam();
    const QString path = _dir.filePath("backup.k4t9");
    {
        // Opened without text mode so the CR LF bytes are written unchanged, and closed by the
        // block before the loader opens the path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content.data(), static_cast<qint64>(c.content.size()));
    }
    test::LogCapture capture(spdlog::level::debug);
    auto loaded = BackupFileLoader::loadBackup(path);
    EXPECT_EQ(loaded.ok(), c.loads) << describe(loaded.error());
    if (!c.loads) {
        ASSERT_NE(loaded.errorAs<BackupFileError>(), nullptr) << describe(loaded.error());
        EXPECT_EQ(loaded.errorAs<BackupFileError>()->kind(), BackupFileError::Case::InvalidData);
    }
    if (c.logged.empty()) {
        // Stricter than the error level: no line from debug level upwards is accepted.
        EXPECT_TRUE(capture.lines().empty()) << capture.lines().front().message;
    } else {
        std::string expected = c.logged;
        // A text that is not empty must contain "%s"; without it find gives npos and replace
        // throws.
        expected.replace(expected.find("%s"), 2, path.toStdString());
        EXPECT_TRUE(capture.contains(spdlog::level::err, expected)) << expected;
    }
}

// Versions are decimal: 001 counts as 1 and loads, while 0x01, 0A and a number of 20 digits count
// as no version. 02 is a readable number but is refused without a log line. Two header lines are
// refused with the same message as none.
INSTANTIATE_TEST_SUITE_P(
    Headers, BackupFileLoaderTest,
    ::testing::Values(
        HeaderCase{"Valid", withHash("k4t9;01\r\n0000105A\r\n\r\n"), true, ""},
        HeaderCase{"UpperCaseMagic", withHash("K4T9;01\r\n0000105A\r\n\r\n"), true, ""},
        HeaderCase{"LeadingZeros", withHash("k4t9;001\r\n\r\n"), true, ""}, HeaderCase{"Empty", "", false, ""},
        HeaderCase{"NoHeader", withHash("k4t8;01\r\n\r\n"), false, "Backup file %s is empty"},
        HeaderCase{"TwoHeaders", withHash("k4t9;01\r\nk4t9;01\r\n\r\n"), false, "Backup file %s is empty"},
        HeaderCase{"HexPrefixedVersion", withHash("k4t9;0x01\r\n\r\n"), false,
                   "Backup header %s dose not contain version no"},
        HeaderCase{"HexVersion", withHash("k4t9;0A\r\n\r\n"), false, "Backup header %s dose not contain version no"},
        HeaderCase{"NoVersion", withHash("k4t9;\r\n\r\n"), false, "Backup header %s dose not contain version no"},
        HeaderCase{"VersionTwo", withHash("k4t9;02\r\n\r\n"), false, ""},
        HeaderCase{"VersionTooLong", withHash("k4t9;99999999999999999999\r\n\r\n"), false,
                   "Backup header %s dose not contain version no"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackupFileLoader, MissingFile) {
    QTemporaryDir dir;
    auto loaded = BackupFileLoader::loadBackup(dir.filePath("absent.k4t9"));
    ASSERT_NE(loaded.errorAs<BackupFileError>(), nullptr);
    EXPECT_EQ(loaded.errorAs<BackupFileError>()->kind(), BackupFileError::Case::CanNotFindOrOpenFile);
}

TEST(BackupFileLoader, LoadsWhatSaveWrote) {
    QTemporaryDir dir;
    const QString path = dir.filePath("unit.k4t9");
    BackupFile backup;
    backup.addData(0x0100, {0x12, 0x34});
    ASSERT_TRUE(backup.save(path).ok());
    auto loaded = BackupFileLoader::loadBackup(path);
    ASSERT_TRUE(loaded.ok()) << describe(loaded.error());
    EXPECT_EQ(loaded.value()->hexDataRecords(), backup.hexDataRecords());
}

TEST(BackupFileLoader, ValidateAndReadVersionChecksTheMagicGroup) {
    test::LogCapture capture(spdlog::level::err);
    // The list has the form headerMatches returns: whole match, magic, version.
    auto version = BackupFileLoader::validateAndReadVersion("p", {"k4t8;01", "k4t8;", "01"});
    EXPECT_FALSE(version.ok());
    EXPECT_TRUE(capture.contains(spdlog::level::err, "Backup header p dose not contain magic data k4t9"));
    // The result is 12 although a file with version 02 does not load, so this helper reads the
    // number without limiting it.
    EXPECT_EQ(BackupFileLoader::validateAndReadVersion("p", {"K4t9;12", "K4t9;", "12"}).value(), 12);
}

TEST(BackupFileLoader, HeaderPatternMatchesAtAnyLineWithAnyLineEnd) {
    EXPECT_EQ(BackupFileLoader::headerMatches("x\r\nk4t9;01\r\ny"), (QStringList{"k4t9;01", "k4t9;", "01"}));
    EXPECT_EQ(BackupFileLoader::headerMatches("k4t9;0x1f\n"), (QStringList{"k4t9;0x1f", "k4t9;", "0x1f"}));
    EXPECT_TRUE(BackupFileLoader::headerMatches("k4t9;01 \r\n").isEmpty());
    // Two matches of three strings each; any size other than 3 means there is not exactly one
    // header.
    EXPECT_EQ(BackupFileLoader::headerMatches("k4t9;01\rk4t9;02").size(), 6);
}
