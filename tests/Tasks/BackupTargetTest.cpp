/*
 * Tests what becomes of a backup file when the run that was to write it fails. A run first claims
 * its path, which notes whether a file was already there and can create an empty placeholder;
 * later it settles, and the claim decides whether the file is removed or kept. The decision
 * depends on who made the file, so the tests replace files the way a finished backup would. A
 * later claim of the same path takes over that responsibility from the earlier one.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include "Tasks/BackupTarget.h"
#include "Tasks/TaskPreparation.h"

using namespace palmora;

namespace {

using AfterFailure = BackupTarget::AfterFailure;
using Placeholder = BackupTarget::Placeholder;

const QByteArray kEarlier = "an earlier backup\r\n";
const QByteArray kWritten = "a newer backup!\r\n\r\n";  // as long as kEarlier: only the file's identity tells

// QSaveFile writes a temporary file and renames it over the path on commit, so the path then names
// a different file even where the length is the same.
void replaceAtomically(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    ASSERT_TRUE(file.commit());
}

// Tells a missing file (nullopt) from an empty one, such as a placeholder.
std::optional<QByteArray> contentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

TEST(BackupTargetTest, AfterAFailureOnlyTheRunsOwnFileGoesAndACompletedUpdateBackupStays) {
    // Both are 19 bytes; with different lengths, a check by size alone could pass the cases below.
    ASSERT_EQ(kEarlier.size(), kWritten.size());
    // One row for each combination of earlier file, placeholder, write and kind of run. An empty
    // left means that no file may remain. In the last row the backup stays although keepWritten is
    // false: the user's earlier file is already gone, and removing the new one would leave
    // nothing.
    const struct Case {
        const char* name;
        bool userFile;  // a file stood at the path before the run
        Placeholder placeholder;
        bool runWrote;     // the run replaced the file with a complete backup before it failed
        bool keepWritten;  // an update keeps its backup, a backup does not
        AfterFailure expected;
        std::optional<QByteArray> left;
    } cases[] = {
        {"nothing written, no placeholder", false, Placeholder::None, false, false, AfterFailure::Untouched, {}},
        {"placeholder only, backup", false, Placeholder::Create, false, false, AfterFailure::Removed, {}},
        {"placeholder only, update", false, Placeholder::Create, false, true, AfterFailure::Removed, {}},
        {"own backup written, backup", false, Placeholder::Create, true, false, AfterFailure::Removed, {}},
        {"own backup written, update", false, Placeholder::Create, true, true, AfterFailure::KeptBackup, kWritten},
        {"own backup without placeholder, update", false, Placeholder::None, true, true, AfterFailure::KeptBackup,
         kWritten},
        {"user's file untouched, update", true, Placeholder::None, false, true, AfterFailure::LeftAsItWas, kEarlier},
        {"user's file untouched, placeholder asked", true, Placeholder::Create, false, false, AfterFailure::LeftAsItWas,
         kEarlier},
        {"user's file replaced, backup", true, Placeholder::None, true, false, AfterFailure::KeptBackup, kWritten},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("target.k4t9");
        // Put there before the claim, since existedBefore is judged at that moment.
        if (c.userFile) replaceAtomically(path, kEarlier);
        auto claimed = BackupTarget::claim(path, c.placeholder);
        ASSERT_TRUE(claimed.ok()) << claimed.error()->describe();
        auto target = claimed.value();
        EXPECT_EQ(target->existedBefore(), c.userFile);
        // A placeholder is made only where nothing stood, so a file exists now if the user had one
        // or if a placeholder was asked for.
        EXPECT_EQ(QFile::exists(path), c.userFile || c.placeholder == Placeholder::Create);
        if (c.userFile) {
            EXPECT_EQ(contentOf(path), kEarlier) << "claiming never changes the user's file";
        }
        // A placeholder is not a backup and must not count as written by the run.
        EXPECT_FALSE(target->writtenByThisRun());
        if (c.runWrote) replaceAtomically(path, kWritten);
        EXPECT_EQ(target->writtenByThisRun(), c.runWrote);
        // keepWritten matters once the run has written: with a placeholder and a finished backup,
        // false gives Removed and true gives KeptBackup.
        EXPECT_EQ(target->settleAfterFailure(c.keepWritten), c.expected);
        EXPECT_EQ(contentOf(path), c.left);
        // A second call must do nothing, or it could remove a file that appeared at the path after
        // the first.
        EXPECT_EQ(target->settleAfterFailure(c.keepWritten), AfterFailure::Untouched) << "settled once";
        // Hidden files are counted too, so a leftover temporary file would show.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), c.left ? 1 : 0);
    }
}

TEST(BackupTargetTest, ALaterClaimOfThePathTakesItOver) {
    QTemporaryDir dir;
    const QString path = dir.filePath("shared.k4t9");
    auto first = BackupTarget::claim(path, Placeholder::Create).value();
    // A second run names the same file while the first goes on in the background; the empty file
    // the first made is still the program's, not the user's.
    auto second = BackupTarget::claim(path, Placeholder::Create).value();
    // The empty file is on disk at this point, yet it stems from the first claim and so doesn't
    // count as existing before.
    EXPECT_FALSE(second->existedBefore());
    EXPECT_FALSE(first->isCurrentClaim());
    EXPECT_TRUE(second->isCurrentClaim());
    // Stands for the later run's finished backup. From here the first claim must keep its hands
    // off the path.
    replaceAtomically(path, kWritten);
    EXPECT_EQ(first->settleAfterFailure(false), AfterFailure::Untouched);
    EXPECT_EQ(contentOf(path), kWritten) << "the first run must not remove the later run's file";
    // The second claim holds the path now, and with no user file to protect it removes the backup.
    EXPECT_EQ(second->settleAfterFailure(false), AfterFailure::Removed);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(BackupTargetTest, AnUnusablePathIsRefusedAndNothingIsMade) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("folder");
    const struct {
        QString path;
        TaskInputError::Case expected;
    } cases[] = {
        {dir.filePath("folder"), TaskInputError::Case::PathIsFolder},
        {dir.filePath("missing/x.k4t9"), TaskInputError::Case::PathNotWritable},
        {QString(), TaskInputError::Case::EmptyPath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // A placeholder is asked for on purpose, so a claim that created something before refusing
        // would be noticed in the listing below.
        auto claimed = BackupTarget::claim(c.path, Placeholder::Create);
        ASSERT_FALSE(claimed.ok());
        // Checked before the next line dereferences it; errorAs gives null when the error is of
        // another type.
        ASSERT_NE(claimed.errorAs<TaskInputError>(), nullptr) << claimed.error()->describe();
        EXPECT_EQ(claimed.errorAs<TaskInputError>()->kind(), c.expected);
    }
    // Lists folders as well as files, so a "missing" folder made for the second case would also be
    // found.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"folder"});
}

}  // namespace
