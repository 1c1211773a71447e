#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "BackupFileFixtures.h"
#include "Support/FileSystemError.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Backup/File/BackupFile.h"
#include "USB/Device/Api/Backup/File/BackupFileError.h"

using namespace palmora;
using palmora::test::withHash;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

class BackupFileTest : public ::testing::Test {
protected:
    QString path(const char* name = "unit.k4t9") const { return _dir.filePath(QString::fromLatin1(name)); }

    // Uses EXPECT because ASSERT works only in functions that return void.
    std::string contents(const QString& p) const {
        QFile file(p);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << p.toStdString();
        return file.readAll().toStdString();
    }

    // A failed ASSERT in here ends this helper, not the test that called it.
    void write(const QString& p, const std::string& content) const {
        QFile file(p);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content.data(), static_cast<qint64>(content.size()));
    }

    // Gives nullopt both for no error and for an error of another type, so a comparison with an
    // expected case fails in either situation.
    static std::optional<BackupFileError::Case> backupError(const ErrorPtr& error) {
        const auto* e = error ? error->as<BackupFileError>() : nullptr;
        if (!e) return std::nullopt;
        return e->kind();
    }

    QTemporaryDir _dir;
};

Result<std::shared_ptr<BackupFile>> decode(const std::string& text) {
    return BackupFile::decode(QByteArray::fromStdString(text));
}

// Row 0000105A is byte 0x5A at 0x000010, and 01000001 is byte 0x01 at 0x010000. The hash has no
// line end after it.
const std::string exampleFile = "k4t9;01\r\n0000105A\r\n01000001\r\n\r\n741E0CEECE5AD8E98E64EA3B44E7F827EEC10AF8";

}  // namespace

TEST_F(BackupFileTest, SavesRowsAscendingWithEmptyLineAndUpperCaseHash) {
    // Both orders of adding must give the same file, since rows are sorted by address and not by
    // arrival.
    for (bool lowFirst : {true, false}) {
        BackupFile backup;
        if (lowFirst) backup.addData(0x000010, {0x5A});
        backup.addData(0x010000, {0x01});
        if (!lowFirst) backup.addData(0x000010, {0x5A});
        ASSERT_TRUE(backup.save(path()).ok());
        EXPECT_EQ(contents(path()), exampleFile);
    }
}

TEST_F(BackupFileTest, EmptyBackupIsHeaderEmptyLineAndHash) {
    ASSERT_TRUE(BackupFile().save(path()).ok());
    EXPECT_EQ(contents(path()), "k4t9;01\r\n\r\n847EB52749E206413BFE0DEEFCF374D580EEF917");
    auto loaded = BackupFile::load(path());
    ASSERT_TRUE(loaded.ok()) << describe(loaded.error());
    EXPECT_TRUE(loaded.value()->hexDataRecords().empty());
}

TEST_F(BackupFileTest, HashLineEqualsSha1sumOfTheBytesBeforeIt) {
    const QString sha1sum = QStandardPaths::findExecutable("sha1sum");
    if (sha1sum.isEmpty()) GTEST_SKIP() << "sha1sum not installed";
    BackupFile backup;
    Bytes memory(0x400);
    // 7 is odd, so every byte value occurs once in each 256 addresses.
    for (size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<uint8_t>(i * 7);
    backup.addData(0, memory);
    ASSERT_TRUE(backup.save(path()).ok());

    const std::string file = contents(path());
    // A SHA-1 in hex has 40 characters, and nothing follows it in the file.
    const size_t hashStart = file.size() - 40;
    write(path("body"), file.substr(0, hashStart));
    QProcess process;
    process.start(sha1sum, {path("body")});
    ASSERT_TRUE(process.waitForFinished(10000));
    // The tool prints a lower-case digest followed by the file name, so the first 40 characters
    // are taken and raised to upper case.
    const std::string digest = QString::fromLatin1(process.readAllStandardOutput()).left(40).toUpper().toStdString();
    EXPECT_EQ(file.substr(hashStart), digest);
    // The first CR LF ends the last row and the second is the empty line; both belong to the
    // hashed bytes.
    EXPECT_EQ(file.substr(hashStart - 4, 4), "\r\n\r\n");
}

TEST_F(BackupFileTest, SavedFileLoadsBackToTheSameBytes) {
    BackupFile backup;
    // The three bytes end at 0xFFFFF2, near the top of the 24-bit range, to show that high
    // addresses survive the round trip.
    backup.addData(0xFFFFF0, {1, 2, 3});
    backup.addData(0, {0xFF, 0x00});
    backup.addData(1, {0xAB});  // replaces
    ASSERT_TRUE(backup.save(path()).ok());
    auto loaded = BackupFile::load(path());
    ASSERT_TRUE(loaded.ok()) << describe(loaded.error());
    EXPECT_EQ(loaded.value()->configVersion(), 1);
    EXPECT_THAT(loaded.value()->hexDataRecords(),
                ElementsAre(Pair(0, 0xFF), Pair(1, 0xAB), Pair(0xFFFFF0, 1), Pair(0xFFFFF1, 2), Pair(0xFFFFF2, 3)));
}

TEST_F(BackupFileTest, SaveReplacesAnEarlierFileAndAFailedSaveLeavesItAsItWas) {
    write(path(), "earlier contents");
    BackupFile backup;
    backup.addData(0x10, {0x5A});
    backup.addData(0x010000, {0x01});
    ASSERT_TRUE(backup.save(path()).ok());
    EXPECT_EQ(contents(path()), exampleFile);

    // A row holds 24 address bits: a higher address would be written as another address.
    backup.addData(0x1000000, {0x77});
    // The refusal comes from save, and it comes before the existing file is replaced.
    auto failed = backup.save(path());
    EXPECT_EQ(backupError(failed.error()), BackupFileError::Case::InvalidData);
    EXPECT_EQ(contents(path()), exampleFile);

    // A missing folder is reported as a FileSystemError, unlike bad data, which is a
    // BackupFileError.
    auto unwritable = BackupFile().save(path("no-such-folder/unit.k4t9"));
    ASSERT_FALSE(unwritable.ok());
    EXPECT_NE(unwritable.errorAs<FileSystemError>(), nullptr) << describe(unwritable.error());
    EXPECT_FALSE(QFile::exists(path("no-such-folder/unit.k4t9")));
}

TEST_F(BackupFileTest, ChangingAnyCharacterBeforeTheHashLineGivesInvalidHash) {
    ASSERT_TRUE(decode(exampleFile).ok());
    const size_t hashStart = exampleFile.size() - 40;
    // The positions include the header, the rows and their line ends. Each must give InvalidHash
    // and not InvalidData, so the hash has to be checked before the header and rows are judged.
    for (size_t i = 0; i < hashStart; ++i) {
        std::string changed = exampleFile;
        // A position that already holds X gets Y, so the text really changes each time.
        changed[i] = changed[i] == 'X' ? 'Y' : 'X';
        EXPECT_EQ(backupError(decode(changed).error()), BackupFileError::Case::InvalidHash) << "position " << i;
    }
    // A character slipped into the empty line is caught too.
    std::string inserted = exampleFile;
    // Two characters before the hash is the start of the empty line's CR LF, so that line turns
    // into a well-formed row.
    inserted.insert(hashStart - 2, "0000105B");
    EXPECT_EQ(backupError(decode(inserted).error()), BackupFileError::Case::InvalidHash);
}

TEST_F(BackupFileTest, LowerCaseOrTerminatedHashLineIsInvalidHashAndLogged) {
    const std::string body = "k4t9;01\r\n0000105A\r\n01000001\r\n\r\n";
    const std::string upper = exampleFile.substr(body.size());
    std::string lower = upper;
    for (char& c : lower) c = static_cast<char>(std::tolower(c));

    test::LogCapture capture(spdlog::level::err);
    // The digits are the same, but the comparison respects case.
    EXPECT_EQ(backupError(decode(body + lower).error()), BackupFileError::Case::InvalidHash);
    EXPECT_TRUE(
        capture.contains(spdlog::level::err, "Backup hash " + lower + " not equal to calculated hash " + upper));
    EXPECT_EQ(backupError(decode(exampleFile + "\r\n").error()), BackupFileError::Case::InvalidHash);
}

TEST_F(BackupFileTest, RowsAreReadByTheirFirstEightCharactersAndLaterRowsWin) {
    // The 99 after the first eight characters is ignored, lower-case hex is accepted, and the last
    // row replaces 0x5A at 0x10 with 0x01.
    auto loaded = decode(withHash("k4t9;01\r\n0000105A99\r\n0a0b0cff\r\n00001001\r\n\r\n"));
    ASSERT_TRUE(loaded.ok()) << describe(loaded.error());
    EXPECT_THAT(loaded.value()->hexDataRecords(), ElementsAre(Pair(0x10, 0x01), Pair(0x0A0B0C, 0xFF)));
}

TEST_F(BackupFileTest, ShortRowIsLoggedWithItsLineNumber) {
    test::LogCapture capture(spdlog::level::err);
    // The short row has seven characters. The logged index counts lines from 1 with the header
    // included, which makes it 3.
    auto loaded = decode(withHash("k4t9;01\r\n0000105A\r\n0000115\r\n\r\n"));
    EXPECT_EQ(backupError(loaded.error()), BackupFileError::Case::InvalidData);
    EXPECT_TRUE(capture.contains(spdlog::level::err,
                                 "Length of backup row (idx:3) invalid. Backup row need to be at least 8 bytes long"));
}

TEST_F(BackupFileTest, MalformedFilesAreInvalidData) {
    // The plus sign and the leading space matter because a lenient number parser would accept
    // them. An empty row is allowed only directly before the hash; anywhere else it is a row that
    // is too short.
    for (const auto& [what, text] : {
             std::pair{"two lines", std::string("k4t9;01\r\n847EB52749E206413BFE0DEEFCF374D580EEF917")},
             std::pair{"empty", std::string()},
             std::pair{"non-hex in address", withHash("k4t9;01\r\n00G0105A\r\n\r\n")},
             std::pair{"sign in data", withHash("k4t9;01\r\n000010+5\r\n\r\n")},
             std::pair{"space in address", withHash("k4t9;01\r\n 000105A\r\n\r\n")},
             std::pair{"extra empty row", withHash("k4t9;01\r\n\r\n0000105A\r\n\r\n")},
             std::pair{"not ASCII", withHash("k4t9;01\r\n0000105A\xC3\xA4\r\n\r\n")},
             // Without the empty line the last row would stand where the empty line belongs and
             // be dropped unread, although the hash over the file's bytes matches.
             std::pair{"no empty line", withHash("k4t9;01\r\n0000105A\r\n")},
             std::pair{"no empty line, several rows", withHash("k4t9;01\r\n0000105A\r\n01000001\r\n")},
         }) {
        EXPECT_EQ(backupError(decode(text).error()), BackupFileError::Case::InvalidData) << what;
    }
}

TEST_F(BackupFileTest, MissingOrUnreadablePath) {
    EXPECT_EQ(backupError(BackupFile::load(path("absent.k4t9")).error()), BackupFileError::Case::CanNotFindOrOpenFile);
    // The folder exists but cannot be read as a file, which is a different error from a path that
    // is absent.
    auto folder = BackupFile::load(_dir.path());
    ASSERT_FALSE(folder.ok());
    EXPECT_NE(folder.errorAs<FileSystemError>(), nullptr) << describe(folder.error());
}

TEST_F(BackupFileTest, ReadByteOfAMissingAddressIsAddressNotFound) {
    BackupFile backup;
    backup.writeByte(5, 0x42);
    EXPECT_EQ(backup.readByte(5).value(), 0x42);
    // An address next to a written one is still missing: reading it gives an error, not a filler
    // value.
    EXPECT_EQ(backupError(backup.readByte(6).error()), BackupFileError::Case::AddressNotFound);
    EXPECT_EQ(BackupFileError(BackupFileError::Case::AddressNotFound).describe(), "BackupFileError.AddressNotFound");
}
