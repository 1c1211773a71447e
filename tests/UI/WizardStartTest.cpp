/*
 * Starts the wizard and changes its language through simulated clicks and key presses, then
 * compares the visible texts with the translation tables and looks at what reached the settings.
 * The launch tests call launch(false) and meet the language window while no main window exists;
 * the later ones pass through openMainMenu() first. Two settings are kept apart throughout: the
 * flag that a choice was made, and the stored language list. One can be written without the other.
 */
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "WizardFixture.h"

namespace palmora::test {
namespace {

using WizardStartTest = WizardFixture;

// Relies on the rows of tableView() having the same order as languages(). An unknown code gives
// -1, which is also Qt's current row when nothing is highlighted.
int rowOf(SelectLanguageViewController* screen, const QString& code) {
    for (size_t i = 0; i < screen->languages().size(); ++i)
        if (screen->languages()[i].code == code) return static_cast<int>(i);
    return -1;
}

TEST_F(WizardStartTest, FirstLaunchAsksForTheLanguageAndStoresNothingUntilSelect) {
    launch(false);
    auto* window = flowControl().languageWindowController();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // Null, not hidden: the main window is not created before a language has been chosen.
    EXPECT_EQ(mainWindow(), nullptr);
    auto* screen = window->contentViewController();
    EXPECT_FALSE(screen->buttonCancel()->isVisible());
    EXPECT_EQ(screen->tableView()->currentRow(), rowOf(screen, "en"));
    EXPECT_EQ(screen->labelHeadDescription()->text(), text("ZODIDU_Select language"));

    // Highlighting previews the language at once, and stores nothing.
    screen->tableView()->setCurrentRow(rowOf(screen, "de"));
    EXPECT_EQ(screen->labelHeadDescription()->text(), text("ZODIDU_Select language", "de"));
    EXPECT_EQ(screen->buttonSelect()->text(), text("ZODIDU_Select", "de"));
    EXPECT_EQ(window->windowTitle(), text("ZODIDU_Select language", "de"));
    // contains() is asked instead of comparing values, so even writing a default during the
    // preview would fail here.
    EXPECT_FALSE(settings->contains(LanguageManager::AppleLanguageKey));
    EXPECT_FALSE(settings->contains(GlobalConstants::isLanguageSelectedKey));

    // Without Cancel there is no way around the choice.
    QTest::keyClick(screen->tableView(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(settings->contains(GlobalConstants::isLanguageSelectedKey));

    // Qt reports the keypad's Enter as a different key from Key_Return, so the list has to accept
    // it separately.
    QTest::keyClick(screen->tableView(), Qt::Key_Enter, Qt::KeypadModifier);
    // Comparing with a filled optional fails for a missing value as well as for false.
    EXPECT_EQ(settings->boolValue(GlobalConstants::isLanguageSelectedKey), std::optional<bool>(true));
    EXPECT_EQ(settings->value(LanguageManager::AppleLanguageKey).toStringList(), QStringList{"de"});
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(mainWindow()->containerController()->titleText(),
              text("ZODIDU_Quellbrink K4T9 Configuration tool", "de"));
}

// "en" is already highlighted at launch, so Select is pressed without moving. The flag has to be
// written all the same, or the question would come again, while the language key stays absent and
// no observer is told.
TEST_F(WizardStartTest, ChoosingTheCurrentLanguageStoresOnlyTheChoiceItself) {
    launch(false);
    auto languages = delegate->environment()->languages;
    int changes = 0;
    const QUuid observer = QUuid::createUuid();
    languages->addObserver(observer, [&](const Language&) { ++changes; });
    auto* screen = flowControl().languageWindowController()->contentViewController();
    ASSERT_EQ(screen->tableView()->currentRow(), rowOf(screen, "en"));
    QTest::mouseClick(screen->buttonSelect(), Qt::LeftButton);
    // The observer writes to a local counter, so it is taken off while that counter still exists.
    languages->removeObserver(observer);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(settings->contains(LanguageManager::AppleLanguageKey));
    EXPECT_EQ(settings->boolValue(GlobalConstants::isLanguageSelectedKey), std::optional<bool>(true));
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_TRUE(mainWindow()->isVisible());
}

// QVariant would convert the integer 1 to true. The flag counts only if it is stored as a boolean,
// so here the language window still comes up. The value is set before launch() because that is
// when it is read.
TEST_F(WizardStartTest, StoredChoiceThatIsNoBooleanAsksAgain) {
    settings->setValue(GlobalConstants::isLanguageSelectedKey, 1);
    launch(false);
    ASSERT_NE(flowControl().languageWindowController(), nullptr);
    EXPECT_TRUE(flowControl().languageWindowController()->isVisible());
    EXPECT_EQ(mainWindow(), nullptr);
}

TEST_F(WizardStartTest, LanguageChangeFromTheMenuReappliesEveryVisibleText) {
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->labelBackupTitle()->text(), text("ZODIDU_Backup"));

    // trigger() comes back with the window open, so the window does not block in an event loop of
    // its own and the test can go on using it.
    mainWindow()->languageAction()->trigger();
    auto* window = flowControl().languageWindowController();
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_TRUE(mainWindow()->isVisible());  // stays behind the language window
    auto* screen = window->contentViewController();
    EXPECT_TRUE(screen->buttonCancel()->isVisible());
    screen->tableView()->setCurrentRow(rowOf(screen, "de"));
    QTest::mouseClick(screen->buttonSelect(), Qt::LeftButton);

    // The same menu object, so the texts below were set again on living widgets and do not come
    // from a rebuilt screen.
    ASSERT_EQ(shown<MainMenuController>(), menu);
    EXPECT_EQ(menu->labelBackupTitle()->text(), text("ZODIDU_Backup", "de"));
    EXPECT_EQ(menu->labelBackupRestorDescription()->text(),
              text("ZODIDU_Restore a saved configuration on your [DEVICENAME]", "de"));
    EXPECT_EQ(menu->buttonDeviceSelection()->text(), text("ZODIDU_Device selection", "de"));
    EXPECT_EQ(mainWindow()->windowTitle(), text("ZODIDU_Menu", "de"));
    EXPECT_EQ(mainWindow()->containerController()->descriptionText(), text("ZODIDU_Choose your next step", "de"));
    EXPECT_EQ(mainWindow()->containerController()->titleText(),
              text("ZODIDU_Quellbrink K4T9 Configuration tool", "de"));
    EXPECT_EQ(mainWindow()->languageAction()->text(), text("ZODIDU_Language...", "de"));

    // Cancel from the menu returns unchanged; so does Escape.
    mainWindow()->languageAction()->trigger();
    // The screen and window pointers from the first opening are used again, which holds because
    // the language window is hidden on closing and not destroyed.
    QTest::mouseClick(screen->buttonCancel(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    mainWindow()->languageAction()->trigger();
    ASSERT_TRUE(window->isVisible());
    QTest::keyClick(screen->tableView(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(settings->value(LanguageManager::AppleLanguageKey).toStringList(), QStringList{"de"});
}

TEST_F(WizardStartTest, IconFontMissingFallsBackToTextLabels) {
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    // The family is shared by the whole process. No ASSERT stands between emptying it and putting
    // it back, so a failed check cannot leave it empty for later tests.
    const QString family = IconFont::family();
    IconFont::setFamily(QString());
    menu->updateView();
    EXPECT_EQ(menu->buttonBackup()->text(), text("ZODIDU_Backup"));
    EXPECT_EQ(menu->buttonBackup()->accessibleName(), text("ZODIDU_Backup"));
    IconFont::setFamily(family);
    menu->updateView();
    // Where the icon font is not available the family was empty from the start, and there is no
    // glyph to compare with.
    if (!family.isEmpty()) {
        EXPECT_EQ(menu->buttonBackup()->text(), IconFont::glyphText(IconFont::Glyph::Backup));
    }
}

}  // namespace
}  // namespace palmora::test
