/*
 * Exercises the backup catalogue, a file with one JSON line per backup, through its whole cycle:
 * record appends an entry, load reads the lines back, find looks one up by hash, and state
 * compares an entry with the backup file it names. The helpers build entries and real backup
 * files, and put damaged text into the catalogue behind its back. The tests work in temporary
 * folders, apart from the one for the default path, which only compares names.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Tasks/BackupCatalogue.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Backup/File/BackupFile.h"

using namespace palmora;

namespace {

// The date is in UTC, so an entry read back compares equal in whatever time zone the test runs.
// The minute must stay within 0 to 59 to give a valid time.
BackupCatalogueEntry entryFor(const QString& file, const QString& hash, int64_t layout, int minute) {
    BackupCatalogueEntry entry;
    entry.file = file;
    entry.hash = hash;
    entry.date = QDateTime(QDate(2026, 12, 18), QTime(18, minute), Qt::UTC);
    entry.port = "/dev/ttyUSB0";
    entry.serial = "A10K3XQ";
    entry.version = VersionInfo{0x10, 1, 0x1A, 3, 2, 1, 1, IntegratedMicroController::UC_ID_R5F104GL};
    entry.layout = layout;
    return entry;
}

// Returns the hash of the file just written, after checking that the file and the backup in memory
// give the same one. Another value gives other content, and so a hash that tells the two files
// apart.
QString savedBackup(const QString& path, uint8_t value) {
    BackupFile backup;
    backup.addData(0x10, {value, 0x22});
    EXPECT_TRUE(backup.save(path).ok());
    auto hash = BackupCatalogue::hashLineOfFile(path);
    EXPECT_TRUE(hash.has_value());
    EXPECT_EQ(hash, BackupCatalogue::hashLine(backup).value());
    return hash.value_or("");
}

// Writes past record, so the text lands in the catalogue unchecked. The file is closed when the
// function returns, which flushes the bytes before the next load.
void append(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
    file.write(bytes);
}

}  // namespace

TEST(BackupCatalogueTest, RecordsOneLinePerBackupAndFindsTheNewestForAHash) {
    QTemporaryDir dir;
    // The folders deep and palmora-tool do not exist yet, so the first record has to create them.
    const BackupCatalogue catalogue(dir.filePath("deep/palmora-tool/backups.jsonl"));
    const QString a = savedBackup(dir.filePath("a.k4t9"), 0x11);
    ASSERT_TRUE(catalogue.record(entryFor(dir.filePath("a.k4t9"), a, 1, 1)).ok());
    // No copy.k4t9 is ever written: record does not ask for the backup file to exist. This entry
    // is later both in date and in the file, so find must return its layout 2.
    ASSERT_TRUE(catalogue.record(entryFor(dir.filePath("copy.k4t9"), a, 2, 2)).ok());

    const auto listing = catalogue.load();
    ASSERT_EQ(listing.entries.size(), 2u);
    EXPECT_EQ(listing.entries[0], entryFor(dir.filePath("a.k4t9"), a, 1, 1));  // every field comes back
    EXPECT_EQ(catalogue.find(a)->layout, 2);
    EXPECT_FALSE(catalogue.find(QString(40, 'A')).has_value());
}

// A damaged line is skipped with a warning; the lines around it still count.
TEST(BackupCatalogueTest, ADamagedLineIsSkippedWithAWarning) {
    QTemporaryDir dir;
    const BackupCatalogue catalogue(dir.filePath("backups.jsonl"));
    const QString hash(40, 'B');
    ASSERT_TRUE(catalogue.record(entryFor("/x/one.k4t9", hash, 1, 1)).ok());
    // Three kinds of damage follow: a string that is never closed, valid JSON that is no object,
    // and a layout given as text instead of a number.
    append(catalogue.path(), "{\"file\": \"/x/half.k4t9\", \"hash\": \"BB\n");
    append(catalogue.path(), "[1, 2]\n");
    append(
        catalogue.path(),
        BackupCatalogue::toJsonLine(entryFor("/x/two.k4t9", hash, 2, 2)).replace("\"layout\":2", "\"layout\":\"2\""));
    ASSERT_TRUE(catalogue.record(entryFor("/x/three.k4t9", hash, 2, 3)).ok());

    test::LogCapture log(spdlog::level::warn);
    const auto listing = catalogue.load();
    ASSERT_EQ(listing.entries.size(), 2u);
    EXPECT_EQ(listing.entries[1].file, "/x/three.k4t9");
    EXPECT_EQ(listing.skippedLines, (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(log.containsText("line 3 is damaged and skipped"));
    // A missing catalogue is an empty one.
    EXPECT_TRUE(BackupCatalogue(dir.filePath("none.jsonl")).load().entries.empty());
}

TEST(BackupCatalogueTest, TheFileStateTellsIntactChangedAndMissing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("b.k4t9");
    const auto entry = entryFor(path, savedBackup(path, 0x33), 2, 4);
    EXPECT_EQ(BackupCatalogue::state(entry), BackupCatalogue::FileState::Intact);
    // The file stays readable as a backup, so only its hash can give the change away.
    savedBackup(path, 0x34);  // another valid backup under the same name
    EXPECT_EQ(BackupCatalogue::state(entry), BackupCatalogue::FileState::Changed);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(BackupCatalogue::state(entry), BackupCatalogue::FileState::Missing);
}

// A FIFO is neither waited for nor read; a huge sparse catalogue costs only its bound.
TEST(BackupCatalogueTest, OnlyAPlainFileIsReadAndOnlyUpToTheBound) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.jsonl");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    test::LogCapture log(spdlog::level::warn);
    EXPECT_TRUE(BackupCatalogue(fifo).load().entries.empty());
    EXPECT_FALSE(BackupCatalogue(fifo).record(entryFor("/x/a.k4t9", QString(40, 'C'), 1, 5)).ok());
    EXPECT_TRUE(log.containsText("not a regular file"));

    const BackupCatalogue huge(dir.filePath("backups.jsonl"));
    ASSERT_TRUE(huge.record(entryFor("/x/first.k4t9", QString(40, 'D'), 1, 6)).ok());
    // Growing the file to 10 GiB this way adds zeros that take up no disk space. The record stays
    // at the front, within the bound, so it must still be found.
    ASSERT_EQ(::truncate(QFile::encodeName(huge.path()).constData(), 10LL << 30), 0);
    const auto listing = huge.load();
    ASSERT_FALSE(listing.entries.empty());
    EXPECT_EQ(listing.entries.front().file, "/x/first.k4t9");
    EXPECT_TRUE(log.containsText("bytes after that are skipped"));
}

TEST(BackupCatalogueTest, ACatalogueThatCannotBeWrittenSaysSo) {
    QTemporaryDir dir;
    // Opening a folder for writing fails even for root, which removed write permission would not
    // ensure.
    ASSERT_TRUE(QDir(dir.path()).mkpath("backups.jsonl"));  // a folder where the file belongs
    auto recorded =
        BackupCatalogue(dir.filePath("backups.jsonl")).record(entryFor("/x/a.k4t9", QString(40, 'C'), 1, 5));
    ASSERT_FALSE(recorded.ok());
    EXPECT_NE(recorded.error()->describe().find("FileSystemError.WriteFailed"), std::string::npos);
}

TEST(BackupCatalogueTest, TheDefaultPathFollowsXdgDataHome) {
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/palmora-data");
    EXPECT_EQ(BackupCatalogue::defaultPath(), "/tmp/palmora-data/palmora-tool/backups.jsonl");
    qputenv("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(BackupCatalogue::defaultPath(), QDir::homePath() + "/.local/share/palmora-tool/backups.jsonl");
    // The checks above are EXPECTs, which let the test run on after a failure, so the variable is
    // put back in that case too.
    qputenv("XDG_DATA_HOME", saved);
}
