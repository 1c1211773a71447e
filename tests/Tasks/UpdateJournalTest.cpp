#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Tasks/BackupCatalogue.h"
#include "Tasks/UpdateJournal.h"
#include "TestSupport/LogCapture.h"

using namespace palmora;

namespace {

// Leaves id and start time unset; the second test fills them in itself, because its handwritten
// lines have to name the id.
UpdateRecord updateOf(const QString& serial) {
    UpdateRecord record;
    record.port = "/dev/ttyUSB0";
    record.serial = serial;
    record.version = VersionInfo{0x10, 1, 0x1A, 3, 2, 1, 1, IntegratedMicroController::UC_ID_R5F104GL};
    record.backupFile = "/home/tech/kept.k4t9";
    record.backupHash = QString(40, 'A');
    record.layout = 2;
    record.imageFile = "/opt/palmora/firmware.hex";
    record.imageHash = QString(40, 'B');
    return record;
}

// The buffer works directly on the array, so the bytes are taken by value and live as long as it
// does. The name "journal" turns up in the warnings.
UpdateJournal::Listing parse(QByteArray bytes) {
    QBuffer buffer(&bytes);
    EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
    return UpdateJournal::parse(buffer, "journal");
}

}  // namespace

// What the journal writes reads back as the same update, through the file and from bytes.
TEST(UpdateJournalTest, WrittenUpdatesReadBackWithTheirStepsAndEnd) {
    QTemporaryDir dir;
    const UpdateJournal journal(dir.filePath("state/palmora-tool/updates.jsonl"));
    UpdateRecord failed = updateOf("A10K3XQ");
    ASSERT_TRUE(journal.begin(failed).ok());
    ASSERT_TRUE(journal.step(failed.id, "firmware").ok());
    ASSERT_TRUE(journal.end(failed.id, false, "DeviceError.Disconnected").ok());
    UpdateRecord open = updateOf("");
    open.version.reset();
    ASSERT_TRUE(journal.begin(open).ok());
    ASSERT_TRUE(journal.step(open.id, "firmware").ok());
    ASSERT_TRUE(journal.step(open.id, "application").ok());

    const auto listing = journal.load();
    ASSERT_EQ(listing.records.size(), 2u);
    EXPECT_TRUE(listing.skippedLines.empty());
    failed.steps = {"firmware"};
    failed.endedOk = false;
    failed.error = "DeviceError.Disconnected";
    open.steps = {"firmware", "application"};
    EXPECT_EQ(listing.records[0], failed);
    EXPECT_EQ(listing.records[1], open);
    EXPECT_EQ(journal.newestUnfinished()->id, open.id);

    QFile file(journal.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(parse(file.readAll()).records, listing.records);
}

// A damaged line is skipped with a warning and named by its number; the lines around it count.
// A line longer than the limit is cut, and each piece is a damaged line of its own.
TEST(UpdateJournalTest, DamagedLinesAreSkippedWithAWarning) {
    UpdateRecord record = updateOf("A10K3XQ");
    record.id = "u1";
    record.started = QDateTime(QDate(2026, 12, 18), QTime(18, 0, 0, 123), Qt::UTC);
    const QDateTime later = record.started.addSecs(5);
    // The step alone has 1 << 20 = 1048576 letters. A much longer line could be cut into more
    // pieces and shift the numbers after it.
    const QByteArray tooLong = "{\"event\":\"step\",\"id\":\"u1\",\"step\":\"" + QByteArray(1 << 20, 's') + "\"}\n";
    const QByteArray lines = UpdateJournal::beginLine(record) +                       // 1
                             "{\"event\":\"step\",\"id\":\"u1\",\"st\n" +             // 2: cut short
                             UpdateJournal::stepLine("other", "firmware", later) +    // 3: unknown update
                             UpdateJournal::beginLine(record) +                       // 4: begun twice
                             "{\"event\":\"end\",\"id\":\"u1\",\"ok\":\"true\"}\n" +  // 5: not a flag
                             "\n" +                                                   // 6: empty, not damaged
                             tooLong +                                                // 7 and 8
                             UpdateJournal::stepLine("u1", "firmware", later);        // 9

    // The capture must exist before parse() runs, or the warning is lost.
    test::LogCapture log(spdlog::level::warn);
    const auto listing = parse(lines);
    ASSERT_EQ(listing.records.size(), 1u);
    EXPECT_EQ(listing.records[0].steps, std::vector<QString>{"firmware"});
    EXPECT_FALSE(listing.records[0].endedOk.has_value());
    EXPECT_EQ(listing.skippedLines, (std::vector<int>{2, 3, 4, 5, 7, 8}));
    EXPECT_TRUE(log.containsText("Update journal journal line 5 is damaged and skipped"));
}

// Where no folder is known the journal and the catalogue keep nothing: an update is not refused,
// a restore finds no record, the catalogue says it was not kept, and nothing lands in the
// working folder.
TEST(UpdateJournalTest, WithoutAFolderNothingIsKeptAndNothingFails) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));

    const UpdateJournal journal{QString()};
    EXPECT_TRUE(journal.proveWritable().ok());
    UpdateRecord record = updateOf("A10K3XQ");
    EXPECT_TRUE(journal.begin(record).ok());
    EXPECT_TRUE(journal.step(record.id, "firmware").ok());
    EXPECT_TRUE(journal.load().records.empty());
    EXPECT_FALSE(journal.load().problem);
    EXPECT_FALSE(journal.unfinishedFor("A10K3XQ", record.port));

    const BackupCatalogue catalogue{QString()};
    BackupCatalogueEntry entry;
    entry.file = "/x/a.k4t9";
    entry.hash = QString(40, 'C');
    const auto recorded = catalogue.record(entry);
    ASSERT_FALSE(recorded.ok());
    EXPECT_NE(recorded.error()->describe().find("not kept"), std::string::npos);
    EXPECT_FALSE(catalogue.find(entry.hash));

    EXPECT_TRUE(QDir(work.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    ASSERT_TRUE(QDir::setCurrent(before));
}
