/*
 * Checks the wizard's texts and its path screens. The first test gathers lookup keys by running
 * regular expressions over the source tree and asks the English and German tables for each one.
 * The fixture tests then drive the screens with simulated clicks and keys, entering paths that
 * must be refused and reading the error line, the field's marking and the file system afterwards.
 * Where a test loops over tasks, each pass cancels back to the same main menu object, because the
 * next pass clicks on it again. The last test calls the path normalisation directly, without a
 * window.
 */
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QTranslator>
#include <set>

#include "UI/Flow/Backup/BackupSavePathController.h"
#include "UI/Flow/PathScreen.h"
#include "UI/Flow/Restore/RestorePathViewController.h"
#include "UI/Flow/UIMainFlow.h"
#include "UI/Flow/Update/UpdateBackupPathViewController.h"
#include "UI/ScreenStyle.h"
#include "WizardFixture.h"

namespace palmora::test {
namespace {

// Every key the code and the layouts look up: "ZODIDU_" texts in the sources and .ui files,
// and the messages of the restore screen's alerts, which carry no prefix.
std::set<QString> keysInSources() {
    std::set<QString> keys;
    // Captures a whole string literal that starts with the prefix. A backslash is consumed
    // together with the character after it, so an escaped quote inside the text does not end the
    // key early. The optional T admits keys such as "TZODIDU_he specified path...".
    const QRegularExpression code(QStringLiteral(R"re("(T?ZODIDU_(?:[^"\\]|\\.)+)")re"));
    // In a .ui file a key is element content, so it is delimited by angle brackets instead of
    // quotes.
    const QRegularExpression layout(QStringLiteral(R"re(>(T?ZODIDU_[^<]+)<)re"));
    const QRegularExpression alert(QStringLiteral(R"re(showErrorAlert\("([^"]+)")re"));
    QDirIterator it(QStringLiteral(PALMORA_SOURCE_DIR "/src"), {"*.cpp", "*.h", "*.ui"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that cannot be opened adds no keys and does not stop the scan; the minimum count
        // in the calling test notices when too little was found.
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(file.readAll());
        const bool isLayout = path.endsWith(QLatin1String(".ui"));
        // Layouts are searched with one pattern, sources with two. An alert text that carries the
        // prefix matches both source patterns, and the set keeps it once.
        for (const auto& pattern : isLayout ? std::vector{layout} : std::vector{code, alert}) {
            auto matches = pattern.globalMatch(text);
            while (matches.hasNext()) {
                QString key = matches.next().captured(1);
                // The source text holds a backslash followed by an n, while the running program
                // looks up a real line break. Without this step a key such as "1. data backup of
                // the current system.\n2. ..." would not be found in the tables.
                key.replace(QLatin1String("\\n"), QLatin1String("\n"));
                keys.insert(key);
            }
        }
    }
    return keys;
}

TEST(WizardTexts, EveryKeyTheCodeLooksUpHasATranslationInEveryLanguage) {
    const auto keys = keysInSources();
    // With a wrong source directory the set would be empty and the loops below would pass without
    // checking anything.
    ASSERT_GT(keys.size(), 50u);
    // This text has no prefix, so only the alert pattern can find it; its presence shows that this
    // pattern still works.
    EXPECT_TRUE(keys.count("The backup was not recognized. Please use a different backup."));
    for (const char* code : {"en", "de"}) {
        QTranslator table;
        ASSERT_TRUE(table.load(QStringLiteral(PALMORA_TEST_RESOURCES "/%1.lproj/language.qm").arg(code)));
        for (const QString& key : keys) {
            // Asking the translator object directly returns an empty string for a missing entry. A
            // lookup through the application would fall back to the key and hide the gap.
            const QString translated = table.translate("language", key.toUtf8().constData());
            EXPECT_FALSE(translated.isEmpty()) << code << " lacks " << key.toStdString();
            // Catches an entry that exists but merely repeats its key with the prefix.
            EXPECT_FALSE(translated.contains(QLatin1String("ZODIDU_"))) << code << ": " << key.toStdString();
        }
    }
}

class PathScreenTest : public WizardFixture {};

TEST_F(PathScreenTest, EmptyPathsAndFoldersAreRefusedOnEveryPathScreen) {
    struct Case {
        const char* name;
        std::function<QToolButton*(MainMenuController*)> task;
        // The backup screen uses a differently spelled key from the other two, yet the English
        // wording has to be the same, which is why the text is compared both with the key's
        // translation and with the literal sentence.
        const char* folderKey;
    };
    const std::vector<Case> cases{
        {"backup", [](MainMenuController* m) { return m->buttonBackup(); },
         "TZODIDU_he specified path is a directory. Please enter a valid file path."},
        {"restore", [](MainMenuController* m) { return m->buttonBackupRestore(); },
         "ZODIDU_The specified path is a directory. Please enter a valid file path."},
        {"update", [](MainMenuController* m) { return m->buttonFirmwareUpdate(); },
         "ZODIDU_The specified path is a directory. Please enter a valid file path."},
    };
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(c.task(menu), Qt::LeftButton);
        // Casting to the common base lets the same steps run on all three screens; the result is
        // null if some other screen is embedded.
        auto* screen = qobject_cast<PathScreen*>(mainWindow()->containerController()->embeddedScreen());
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->labelError()->isVisible());
        EXPECT_TRUE(screen->textFieldStoragePath()->hasFocus());

        // The empty path is submitted with Return and the folder below with the Next button, so
        // both ways of continuing are covered.
        screen->textFieldStoragePath()->clear();
        QTest::keyClick(screen->textFieldStoragePath(), Qt::Key_Return);
        EXPECT_TRUE(screen->labelError()->isVisible());
        EXPECT_EQ(screen->labelError()->text(), text("ZODIDU_A valid file path must be specified."));
        EXPECT_TRUE(ScreenStyle::isMarked(screen->textFieldStoragePath()));

        screen->textFieldStoragePath()->setText(files.path());
        QTest::mouseClick(screen->buttonNext(), Qt::LeftButton);
        EXPECT_EQ(screen->labelError()->text(), text(c.folderKey));
        EXPECT_EQ(screen->labelError()->text(), "The specified path is a directory. Please enter a valid file path.");
        // The same screen object must still be embedded: a refused path does not move the flow on.
        EXPECT_EQ(mainWindow()->containerController()->embeddedScreen(), screen);

        // Cancel asks for confirmation, and answer 1 leads back to the menu. The wait matters
        // because the next pass clicks a button of that menu.
        QTest::mouseClick(screen->buttonCancel(), Qt::LeftButton);
        ASSERT_TRUE(dialogs->answer(1));
        ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() == menu; }));
    }
}

TEST_F(PathScreenTest, CheckingAnExistingBackupTargetLeavesItIntact) {
    const QString target = files.filePath("kept.k4t9");
    {
        // The inner scope closes the file, so its content is written out before the screen checks
        // the path.
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier backup");
    }
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->buttonBackup(), Qt::LeftButton);
    auto* screen = shown<BackupSavePathController>();
    ASSERT_NE(screen, nullptr);
    // Acceptance alone is not enough: a check that opened the target with truncation would also
    // return true, but would leave the file empty for the comparison below.
    EXPECT_TRUE(screen->validatePath(target));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("earlier backup"));
    // A new target is made at once, so a place that takes no files is reported before the task.
    const QString fresh = files.filePath("fresh.k4t9");
    EXPECT_TRUE(screen->validatePath(fresh));
    EXPECT_TRUE(QFile::exists(fresh));
    // The check may create a file but not the folder above it, so this path is refused and the
    // folder stays absent.
    EXPECT_FALSE(screen->validatePath(files.filePath("no-such-folder/x.k4t9")));
    EXPECT_FALSE(QFileInfo::exists(files.filePath("no-such-folder")));
}

TEST_F(PathScreenTest, APathInAMissingFolderSaysTheFolderIsMissingOnEveryPathScreen) {
    const QString folder = files.filePath("no-such-folder");
    const QString missing = folder + QStringLiteral("/x.k4t9");
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    const auto& languages = delegate->environment()->languages;
    for (const QString& code : {QStringLiteral("en"), QStringLiteral("de")}) {
        // The language is switched while the main menu is shown, before the path screen opens. Two
        // languages times three tasks gives six passes.
        languages->setLanguage(*languages->languageForCode(code));
        for (QToolButton* task : {menu->buttonBackup(), menu->buttonBackupRestore(), menu->buttonFirmwareUpdate()}) {
            SCOPED_TRACE((code + QLatin1Char(' ') + task->accessibleName()).toStdString());
            QTest::mouseClick(task, Qt::LeftButton);
            auto* screen = qobject_cast<PathScreen*>(mainWindow()->containerController()->embeddedScreen());
            ASSERT_NE(screen, nullptr);
            screen->textFieldStoragePath()->setText(missing);
            QTest::keyClick(screen->textFieldStoragePath(), Qt::Key_Return);
            // The expected text is translated first and has its %@ filled afterwards, since the
            // table entry contains the placeholder. The folder is named in the platform's own
            // separator style, without the file name.
            EXPECT_EQ(screen->labelError()->text(),
                      text("ZODIDU_The folder %@ does not exist. Choose a folder that exists or create it first.", code)
                          .replace(QStringLiteral("%@"), QDir::toNativeSeparators(folder)));
            EXPECT_TRUE(ScreenStyle::isMarked(screen->textFieldStoragePath()));
            EXPECT_FALSE(QFileInfo::exists(folder));
            // No process may exist in the flow's context, which shows that the refusal came before
            // a task was set up.
            EXPECT_EQ(flowControl().runningFlow()->elementContext()->process(), nullptr);
            QTest::mouseClick(screen->buttonCancel(), Qt::LeftButton);
            ASSERT_TRUE(dialogs->answer(1));
            ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() == menu; }));
        }
    }
}

TEST_F(PathScreenTest, UnwritableTargetsAndMissingBackupsAreRefusedBeforeTheUnitIsTouched) {
    if (!QFileInfo(QStringLiteral("/proc/version")).isFile()) GTEST_SKIP() << "no /proc to write into";
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    // /proc takes no new files and lets no file be replaced, not even for root.
    for (const bool update : {false, true}) {
        // The first target does not exist and cannot be created; the second exists but cannot be
        // replaced. Both must end in the same message, for backup and for update.
        for (const char* target : {"/proc/palmora-backup.k4t9", "/proc/version"}) {
            SCOPED_TRACE(std::string(update ? "update " : "backup ") + target);
            QTest::mouseClick(update ? menu->buttonFirmwareUpdate() : menu->buttonBackup(), Qt::LeftButton);
            auto* screen = qobject_cast<PathScreen*>(mainWindow()->containerController()->embeddedScreen());
            ASSERT_NE(screen, nullptr);
            screen->textFieldStoragePath()->setText(target);
            QTest::keyClick(screen->textFieldStoragePath(), Qt::Key_Return);
            EXPECT_EQ(screen->labelError()->text(), text("ZODIDU_A valid file path must be specified."));
            EXPECT_TRUE(ScreenStyle::isMarked(screen->textFieldStoragePath()));
            EXPECT_EQ(mainWindow()->containerController()->embeddedScreen(), screen);
            EXPECT_EQ(flowControl().runningFlow()->elementContext()->process(), nullptr);
            QTest::mouseClick(screen->buttonCancel(), Qt::LeftButton);
            ASSERT_TRUE(dialogs->answer(1));
            ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() == menu; }));
        }
    }
    // Restore needs a file that is already there, so a missing one gets its own message on the
    // error line and no dialog.
    QTest::mouseClick(menu->buttonBackupRestore(), Qt::LeftButton);
    auto* restore = shown<RestorePathViewController>();
    ASSERT_NE(restore, nullptr);
    restore->textFieldStoragePath()->setText(files.filePath("missing.k4t9"));
    QTest::mouseClick(restore->buttonNext(), Qt::LeftButton);
    EXPECT_EQ(restore->labelError()->text(),
              text("ZODIDU_The specified path does not exist. Please select a data backup..."));
    EXPECT_TRUE(dialogs->pending() == nullptr);
    // Unlike the check of a backup target, the restore check must not create the file it looks
    // for.
    EXPECT_FALSE(QFile::exists(files.filePath("missing.k4t9")));
}

TEST_F(PathScreenTest, ALanguageChangeReappliesTheScreenAndItsErrorLine) {
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->buttonFirmwareUpdate(), Qt::LeftButton);
    auto* screen = shown<UpdateBackupPathViewController>();
    ASSERT_NE(screen, nullptr);
    screen->textFieldStoragePath()->clear();
    QTest::mouseClick(screen->buttonNext(), Qt::LeftButton);
    ASSERT_EQ(screen->labelError()->text(), text("ZODIDU_A valid file path must be specified."));

    mainWindow()->languageAction()->trigger();
    auto* languageScreen = flowControl().languageWindowController()->contentViewController();
    // Rows of the table follow the order of languages(), so the index of the "de" entry is also
    // the row to select; Return then confirms it.
    for (size_t i = 0; i < languageScreen->languages().size(); ++i)
        if (languageScreen->languages()[i].code == "de")
            languageScreen->tableView()->setCurrentRow(static_cast<int>(i));
    QTest::keyClick(languageScreen->tableView(), Qt::Key_Return);

    // The pointer comparison proves that the open screen was retranslated in place and not
    // replaced by a new one.
    ASSERT_EQ(shown<UpdateBackupPathViewController>(), screen);
    // Next was not pressed again after the switch, so the German text can only come from
    // reapplying the error already shown. The field's accessible description has to follow it.
    EXPECT_EQ(screen->labelError()->text(), text("ZODIDU_A valid file path must be specified.", "de"));
    EXPECT_EQ(screen->textFieldStoragePath()->accessibleDescription(), screen->labelError()->text());
    EXPECT_EQ(screen->textFieldStoragePath()->placeholderText(), text("ZODIDU_Backup file path", "de"));
    EXPECT_EQ(screen->buttonBack()->text(), text("ZODIDU_Previouse", "de"));
    EXPECT_EQ(mainWindow()->windowTitle(), text("ZODIDU_Firmware update", "de"));
    // The target is the firmware the newest layout belongs to, not a placeholder.
    EXPECT_FALSE(screen->labelDescription()->text().contains("a.b.c.d"));
    EXPECT_EQ(screen->labelDescription()->text(),
              text("ZODIDU_1. data backup of the current system.\n2. Firmware update to version %@ is executed", "de")
                  .replace("%@", "0x1A"));
}

TEST(PathScreenPaths, StandardFormExpandsHomeAndDropsRedundantParts) {
    // The outer blanks go, ~ becomes the home folder, and a/.. cancels out, leaving b.k4t9
    // directly under home.
    EXPECT_EQ(PathScreen::standardPath("  ~/a/../b.k4t9 "), QDir::homePath() + "/b.k4t9");
    EXPECT_EQ(PathScreen::standardPath("/tmp//x/./y.k4t9"), "/tmp/x/y.k4t9");
    // A bare file name is taken relative to the home folder, not to the working directory of the
    // process.
    EXPECT_EQ(PathScreen::standardPath("backup.k4t9"), QDir::homePath() + "/backup.k4t9");
    // Blank input stays empty and does not turn into the home folder, so it can still be refused
    // as a missing path.
    EXPECT_EQ(PathScreen::standardPath("   "), QString());
}

}  // namespace
}  // namespace palmora::test
