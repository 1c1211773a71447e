/*
 * Tests the checks and loads that come before a backup, restore or update touches a unit: target
 * paths, backup files, migrations, layouts and firmware images. Most tests run a table of inputs
 * and compare the described error, so the error texts are part of what is fixed here. The last
 * test follows one update's files through the journal, the loading of recovery inputs and the
 * catalogue, under a folder name that is not valid UTF-8.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Configuration/ConfigurationLoader.h"
#include "Configuration/LayoutFixtures.h"
#include "Support/FileAccess.h"
#include "Support/NativePath.h"
#include "Tasks/BackupCatalogue.h"
#include "Tasks/TaskPreparation.h"
#include "USB/Device/Api/Backup/File/BackupFile.h"

using namespace palmora;

namespace {

// Replaces what the file held before. A failed ASSERT leaves only this helper, and the calling
// test goes on.
void write(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file that cannot be opened and an empty one both give an empty array, so a caller cannot tell
// them apart.
QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Turns success and failure into one kind of text, so a table can hold both. The error is touched
// only when there is one.
std::string outcome(const VoidResult& result) { return result.ok() ? "ok" : result.error()->describe(); }

TEST(TaskPreparationTest, TargetPathChecksNeverTouchTheTarget) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("folder");
    const QString existing = dir.filePath("existing.k4t9");
    write(existing, "keep me");
    const struct {
        QString path;
        std::string expected;
    } cases[] = {
        {"", "TaskInputError.EmptyPath"},
        {"  ", "TaskInputError.EmptyPath"},
        {dir.filePath("folder"), "TaskInputError.PathIsFolder(" + dir.filePath("folder").toStdString() + ")"},
        {dir.filePath("missing/x.k4t9"),
         "TaskInputError.PathNotWritable(" + dir.filePath("missing/x.k4t9").toStdString() + ")"},
        {dir.filePath("new.k4t9"), "ok"},
        {existing, "ok"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outcome(TaskPreparation::checkTargetPath(c.path)), c.expected) << c.path.toStdString();
    // The existing file is not emptied, no new file is made, and the write probe is gone.
    EXPECT_EQ(read(existing), QByteArray("keep me"));
    // QDir::Hidden belongs in the filter: without it, a leftover probe whose name starts with a
    // dot would go unnoticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"existing.k4t9"});
}

TEST(TaskPreparationTest, ARestoreBackupMustExistAndBeValid) {
    QTemporaryDir dir;
    BackupFile good;
    good.addData(0, Bytes(16, 0xAB));
    const QString goodPath = dir.filePath("good.k4t9");
    ASSERT_TRUE(good.save(goodPath).ok());
    QByteArray tampered = read(goodPath);
    // Picks a letter that differs from the present one, so the content changes whatever stood
    // there. The file must then fail on its hash.
    tampered[12] = tampered[12] == 'A' ? 'B' : 'A';
    write(dir.filePath("tampered.k4t9"), tampered);
    QByteArray version2 = read(goodPath);
    // Only the version mark changes. The expected error is InvalidData, not InvalidHash, so an
    // unknown version is not reported as a damaged file.
    version2.replace("k4t9;01", "k4t9;02");
    write(dir.filePath("version2.k4t9"), version2);

    auto loaded = TaskPreparation::loadBackup(goodPath);
    ASSERT_TRUE(loaded.ok());
    // Records are counted per byte: the 16 bytes stored at addresses 0 to 15 come back as 16.
    EXPECT_EQ(loaded.value()->hexDataRecords().size(), 16u);
    const struct {
        QString path;
        std::string expected;
    } refused[] = {
        {dir.filePath("none.k4t9"), "TaskInputError.BackupMissing(" + dir.filePath("none.k4t9").toStdString() + ")"},
        {dir.path(), "TaskInputError.PathIsFolder(" + dir.path().toStdString() + ")"},
        {dir.filePath("tampered.k4t9"), "BackupFileError.InvalidHash"},
        {dir.filePath("version2.k4t9"), "BackupFileError.InvalidData"},
    };
    for (const auto& c : refused) {
        auto result = TaskPreparation::loadBackup(c.path);
        ASSERT_FALSE(result.ok()) << c.path.toStdString();
        EXPECT_EQ(result.error()->describe(), c.expected);
    }
}

TEST(TaskPreparationTest, TheMigrationCheckLeavesTheBackupAsItWas) {
    auto layouts = std::make_shared<ConfigurationLoader>(QString(PALMORA_TEST_RESOURCES));
    BackupFile full;
    // The cast keeps the low byte: address 37 gives 259, stored as 3. As 7 is odd, a value comes
    // back only after 256 addresses, so a byte moved by less than that would show.
    for (uint32_t a = 0; a < 0x400; ++a) full.writeByte(a, static_cast<uint8_t>(a * 7));
    const auto before = full.hexDataRecords();
    EXPECT_EQ(outcome(TaskPreparation::checkMigration(full, layouts)), "ok");
    EXPECT_EQ(full.hexDataRecords(), before);

    BackupFile partial;
    // Ends at 0xFF, short of addresses the layouts need. The check must report the gap and not
    // fill it with a made-up value.
    for (uint32_t a = 0; a < 0x100; ++a) partial.writeByte(a, 0);
    EXPECT_EQ(outcome(TaskPreparation::checkMigration(partial, layouts)), "BackupFileError.AddressNotFound");
}

// An update finds out before it touches the unit whether the newest layout can take a backup.
TEST(TaskPreparationTest, ALayoutThatCannotTakeABackupIsRefusedBeforehand) {
    auto layouts = ConfigurationLoader(QString(PALMORA_TEST_RESOURCES)).loadConfigurations();
    ASSERT_TRUE(layouts.ok());
    // The sample layouts have to pass, which keeps the check from becoming too strict for real
    // ones.
    for (const auto& layout : layouts.value()) EXPECT_EQ(outcome(TaskPreparation::checkLayout(layout)), "ok");

    // Builds a layout with a sound header and one group at 0x10 around the given element. Passing
    // another end spoils the header instead, so a case breaks one thing at a time.
    const auto withElement = [](const std::string& element, const std::string& end = "0x00FF") {
        return test::decodeLayout(R"({"Header": {"StartAdr": "0x0000", "EndAdr": ")" + end +
                                  R"(", "Version_Config_File": 3, "uC_Valid": 3, "Firmware_BuildVersion": "0x1B"},
            "Daten": [{"Key": "I", "Anz": 1, "Adr": "0x10", "Elemente": [)" +
                                  element + "]}]}");
    };
    const struct {
        const char* what;
        Configuration layout;
        const char* error;
    } cases[] = {
        {"an element without Size", withElement(R"({"Key": "E", "Anz": 1, "Default": "00"})"),
         "ConfigurationError.InvalidConfiguration"},
        {"a filter that does not read", withElement(R"({"Key": "E", "Anz": 1, "Size": 1, "Default": "00", "Operation": [
            {"Key": "F", "Shift": 0, "Filter": "zz"}]})"),
         "ConfigurationError.InvalidConfiguration"},
        {"an element beyond 24 bits",
         withElement(R"({"Key": "E", "Anz": 1, "Size": 1, "Adr": "0x1000000", "Default": "00"})"),
         "ConfigurationError.InvalidConfiguration"},
        {"a range that does not read", withElement(R"({"Key": "E", "Anz": 1, "Size": 1, "Default": "00"})", "end"),
         "ConfigurationError.InvalidHeaderField(endAddress)"},
    };
    // The address 0x1000000 is one more than 0xFFFFFF, the highest that 24 bits can hold. These
    // layouts all decode, so it is checkLayout that has to find what is wrong.
    for (const auto& c : cases) EXPECT_EQ(outcome(TaskPreparation::checkLayout(c.layout)), c.error) << c.what;
}

TEST(TaskPreparationTest, TheFirmwareImageIsReadCompletelyOrRefused) {
    QTemporaryDir dir;
    ExperimentelOptions options;
    auto shipped = TaskPreparation::loadFirmware(PALMORA_TEST_RESOURCES, options);
    ASSERT_TRUE(shipped.ok()) << describe(shipped.error());
    EXPECT_FALSE(shipped.value().records().empty());

    options.cleanHexFile = true;
    auto cleaned = TaskPreparation::loadFirmware(PALMORA_TEST_RESOURCES, options);
    ASSERT_TRUE(cleaned.ok());
    // Cleaning drops records, so the count must fall. This holds only as long as the sample image
    // contains records of nothing but FF.
    EXPECT_LT(cleaned.value().records().size(), shipped.value().records().size()) << "the sample has FF-only records";

    // The record announces 0x10, that is 16 data bytes, but only four bytes follow its header.
    write(dir.filePath("broken.hex"), ":10000000FFFFFFFF\n");
    const struct {
        QString path;
        std::string expectedPrefix;
    } refused[] = {
        {dir.filePath("none.hex"), "TaskInputError.FirmwareMissing("},
        {dir.path(), "TaskInputError.PathIsFolder("},
        {dir.filePath("broken.hex"), "HexFileInterpreterError."},
    };
    for (const auto& c : refused) {
        ExperimentelOptions explicitImage;
        // The resource folder still holds a good image, so a refusal also shows that a bad
        // explicit path does not fall back to it.
        explicitImage.explicitHexFilePath = c.path;
        auto result = TaskPreparation::loadFirmware(PALMORA_TEST_RESOURCES, explicitImage);
        ASSERT_FALSE(result.ok()) << c.path.toStdString();
        // With position 0, rfind tries only the start of the text, so the result is 0 exactly when
        // the description begins with the prefix.
        EXPECT_EQ(result.error()->describe().rfind(c.expectedPrefix, 0), 0u) << result.error()->describe();
    }
}

}  // namespace

// An update whose backup and image lie in a folder whose name is not UTF-8 is journalled and
// catalogued with the names' bytes, so that its recovery finds both files again.
TEST(TaskPreparationTest, NamesThatAreNotUtf8CarryThroughTheJournalAndTheCatalogue) {
    QTemporaryDir dir;
    // The byte 0xFF never occurs in valid UTF-8, so an ordinary conversion to QString and back
    // would lose it. The paths below go through pathFromNative and nativePath for that reason.
    const QByteArray folder = nativePath(dir.path()) + "/dir\xff";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    const QString backupPath = pathFromNative(folder + "/kept.k4t9");
    const QString imagePath = pathFromNative(folder + "/image.hex");
    BackupFile backup;
    backup.addData(0, Bytes(16, 0x5A));
    ASSERT_TRUE(backup.save(backupPath).ok());
    ASSERT_TRUE(writeFileAtomically(imagePath, read(QString(PALMORA_TEST_RESOURCES) + "/palmora_firmware.hex")).ok());

    const UpdateJournal journal(dir.filePath("updates.jsonl"));
    UpdateRecord record;
    record.port = "/dev/ttyUSB0";
    record.backupFile = backupPath;
    record.backupHash = BackupCatalogue::hashLine(backup).value();
    record.layout = 1;
    record.imageFile = imagePath;
    record.imageHash = UpdateJournal::fileHash(imagePath);
    // Shows that the image can be read under its converted name before the journal entry depends
    // on it.
    ASSERT_FALSE(record.imageHash.isEmpty());
    ASSERT_TRUE(journal.begin(record).ok());
    // The record was begun but never finished, so it must come back as the newest unfinished one.
    const auto unfinished = journal.newestUnfinished();
    ASSERT_TRUE(unfinished.has_value());
    // Compared as native bytes, because these are what the system needs to open the file again.
    EXPECT_EQ(nativePath(unfinished->backupFile), folder + "/kept.k4t9");
    EXPECT_EQ(nativePath(unfinished->imageFile), folder + "/image.hex");
    // Opens both files by the names read back from the journal, as a recovery would, instead of
    // the ones still held here.
    auto inputs = TaskPreparation::loadRecoveryInputs(*unfinished);
    EXPECT_TRUE(inputs.ok()) << inputs.error()->describe();

    const BackupCatalogue catalogue(dir.filePath("backups.jsonl"));
    BackupCatalogueEntry entry;
    entry.file = backupPath;
    entry.hash = record.backupHash;
    entry.date = QDateTime::currentDateTimeUtc();
    entry.layout = 1;
    ASSERT_TRUE(catalogue.record(entry).ok());
    const auto found = catalogue.find(entry.hash);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(nativePath(found->file), folder + "/kept.k4t9");
    // Intact takes more than an equal name: the file must be found under the name read from the
    // catalogue, and its hash must match.
    EXPECT_EQ(BackupCatalogue::state(*found), BackupCatalogue::FileState::Intact);
    EXPECT_EQ(BackupCatalogue::hashLineOfFile(backupPath), entry.hash);
}
