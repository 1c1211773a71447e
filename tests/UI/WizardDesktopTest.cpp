/*
 * Runs the wizard on simulated ports and checks how it fits into the desktop: window icons, the
 * translation of Qt's own buttons, palette changes, the contrast of the error colour, and German
 * texts that must fit the smallest window. The tests walk through the screens with the fixture's
 * helpers. For the fit, expectFitsAtMinimumSize shrinks a window and lets its layout settle, then
 * clippedTexts lists what is cut. The palette belongs to the whole application, so PaletteForTest
 * puts it back when its scope ends. The long German test depends on its order, since each screen
 * is reached from the one before.
 */
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "UI/Flow/Restore/RestorePathViewController.h"
#include "UI/Flow/Update/UpdateBackupPathViewController.h"
#include "UI/ScreenStyle.h"
#include "WizardFixture.h"

namespace palmora::test {
namespace {

class WizardDesktopTest : public WizardFixture {
protected:
    // Needs a launched wizard, because the languages come from the delegate. The lookup is
    // dereferenced unchecked, so the code must be one the test resources hold.
    void useLanguage(const char* code) {
        auto languages = delegate->environment()->languages;
        languages->setLanguage(*languages->languageForCode(QString::fromLatin1(code)));
    }
};

// Sets the application's palette for one test and puts the earlier one back, also on failure.
struct PaletteForTest {
    // The member is initialised before the body runs, so it holds the palette from before the
    // change.
    explicit PaletteForTest(const QPalette& palette) : earlier(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~PaletteForTest() { QApplication::setPalette(earlier); }
    QPalette earlier;
};

// Each colour is set by role alone, which covers the active, inactive and disabled groups alike.
// The palette test compares against the WindowText value, so change the two together.
QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    dark.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    return dark;
}

TEST_F(WizardDesktopTest, WindowsAndDialogsCarryTheApplicationsIcon) {
    // With false the fixture leaves the language-selected setting untouched, and the language
    // window comes up before the main window.
    launch(false);
    auto* languageWindow = flowControl().languageWindowController();
    ASSERT_NE(languageWindow, nullptr);
    // The bundled copy stands in where no icon theme holds the installed one.
    EXPECT_FALSE(languageWindow->windowIcon().pixmap(32, 32).isNull());
    languageWindow->contentViewController()->choose();
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_FALSE(mainWindow()->windowIcon().pixmap(32, 32).isNull());
    // The box sets no icon of its own: QWidget looks through the parents and then asks the
    // application. It need not be shown for that.
    QMessageBox box(mainWindow());
    EXPECT_FALSE(box.windowIcon().pixmap(32, 32).isNull());
}

TEST_F(WizardDesktopTest, QtsOwnButtonsFollowTheLanguageAlsoWhenItChangesAtRunTime) {
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")))
        GTEST_SKIP() << "Qt's German translations are not installed (package qt6-translations-l10n)";
    launch();
    // This box is made in English and kept through the change, to show that existing buttons are
    // translated again. The boxes made later show that new ones start in the language then set.
    QDialogButtonBox before(QDialogButtonBox::Cancel);
    EXPECT_EQ(before.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    useLanguage("de");
    QDialogButtonBox made(QDialogButtonBox::Cancel);
    EXPECT_EQ(made.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    QApplication::processEvents();  // the language-change event reaches the open box
    EXPECT_EQ(before.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    // Going back to English proves that the German texts do not stick once they have been loaded.
    useLanguage("en");
    QDialogButtonBox english(QDialogButtonBox::Cancel);
    EXPECT_EQ(english.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
}

TEST_F(WizardDesktopTest, APaletteChangeRecoloursTheGlyphsAtOnce) {
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    if (IconFont::family().isEmpty()) GTEST_SKIP() << "no icon font on this machine; the buttons show text";
    // Asks for the active group by name, so the answer does not depend on whether the window has
    // the focus.
    const auto glyphColour = [](QAbstractButton* button) {
        return button->palette().color(QPalette::Active, QPalette::ButtonText);
    };
    // Taken before the palette changes; the last check in the loop needs it to tell a real change
    // from a colour that was right by chance.
    const QColor light = glyphColour(menu->buttonBackup());
    PaletteForTest dark(darkPalette());
    QApplication::processEvents();  // the change arrives as events; no text is applied again
    // The screen follows the new palette (its small style sheet does not pin the old one), and
    // the glyphs with it.
    EXPECT_EQ(menu->labelBackupTitle()->palette().color(QPalette::Active, QPalette::WindowText),
              QColor(0xee, 0xee, 0xee));
    const QColor expected = ScreenStyle::iconColor(menu);
    // Lightness runs from 0 to 255. Without this bound, a dark glyph colour on the dark window
    // would pass as long as the buttons and iconColor agreed.
    EXPECT_GT(expected.lightness(), 150);
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(menu->buttonBackup()),
                                    static_cast<QAbstractButton*>(menu->buttonBackupRestore()),
                                    static_cast<QAbstractButton*>(menu->buttonFirmwareUpdate())}) {
        EXPECT_EQ(glyphColour(button), expected) << button->objectName().toStdString();
        EXPECT_NE(glyphColour(button), light);
    }
}

// What of a screen's texts a person would not see whole at the window's size: a label or button
// narrower than its text, a wrapped label lower than its lines, or a widget cut by the window.
QStringList clippedTexts(QWidget* window) {
    // Hidden widgets are passed over, and the rest are measured as they stand, so the layout must
    // have settled before the call. An empty list means that nothing is cut.
    QStringList clipped;
    const QRect area = window->rect();
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        QString text;
        bool fits = true;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
            if (text.isEmpty()) continue;
            // A wrapped label is judged by height: if its text needs 51 pixels at the label's
            // width and the label is 34 high, it is reported. An unwrapped one must fit in width
            // and in height.
            fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                     : label->sizeHint().width() <= label->width() &&
                                           label->minimumSizeHint().height() <= label->height();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            text = button->text();
            // A tool button with an icon shows only the icon.
            auto* tool = qobject_cast<QToolButton*>(button);
            if (text.isEmpty() || (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()))
                continue;
            // A button draws its text on one line without wrapping, so the width decides.
            fits = button->sizeHint().width() <= button->width();
        } else {
            // Other widgets, such as line edits and lists, are not judged by their text.
            continue;
        }
        // The position is mapped into the window's coordinates, where its area starts at 0,0. In a
        // window 640 wide, a label at x 600 that is 50 wide ends at 650 and is reported even
        // though its own text fits.
        const QRect placed(widget->mapTo(window, QPoint(0, 0)), widget->size());
        if (!fits || !area.contains(placed))
            clipped << QStringLiteral("%1 \"%2\" (%3x%4)")
                           .arg(widget->objectName(), text.left(60))
                           .arg(widget->width())
                           .arg(widget->height());
    }
    return clipped;
}

// The assertion on null leaves just this helper; the calling test goes on after it. The screen
// name goes into the messages, because one test calls this many times.
void expectFitsAtMinimumSize(QWidget* window, const char* screen) {
    ASSERT_NE(window, nullptr);
    window->resize(window->minimumSize());
    // Layouts settle through events.
    QApplication::processEvents();
    // Handling the first events can post new layout requests. They are delivered here, and the
    // next call handles what they cause in turn.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    // The result below counts for this size alone, so a window that did not stay at its minimum
    // has to show up here.
    EXPECT_EQ(window->size(), window->minimumSize()) << screen;
    const QStringList clipped = clippedTexts(window);
    EXPECT_TRUE(clipped.isEmpty()) << screen << ": " << clipped.join(QStringLiteral("; ")).toStdString();
    // A button that shows a glyph rather than words is named for screen readers.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        const QString text = button->text();
        // One letter is enough to count as words. An empty text or a lone symbol has none, so such
        // a button needs an accessible name.
        const bool words = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
        if (button->isVisible() && !words) {
            EXPECT_FALSE(button->accessibleName().isEmpty())
                << screen << ": " << button->objectName().toStdString() << " " << button->metaObject()->className();
        }
    }
}

// The error red keeps 4.5:1 against the window, in a light and in a dark theme.
TEST(ScreenStyleColours, ErrorRedIsReadableOnLightAndDarkWindows) {
    // Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted. The
    // weights add up to 1, so black gives 0 and white gives 1.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // No single red can pass for all three windows. On 0xefefef its luminance may be at most about
    // 0.153, on the dark window it must be at least about 0.241, so errorColor has to follow the
    // palette it is given.
    for (const QColor window : {QColor(0x22, 0x20, 0x20), QColor(0xff, 0xff, 0xff), QColor(0xef, 0xef, 0xef)}) {
        QPalette palette;
        palette.setColor(QPalette::Window, window);
        const QColor red = ScreenStyle::errorColor(palette);
        // The ratio divides the lighter by the darker value, and the red is the lighter one on the
        // dark window but the darker one on the light windows. Hence max and min instead of a
        // fixed order.
        const double a = luminance(red) + 0.05, b = luminance(window) + 0.05;
        EXPECT_GE(std::max(a, b) / std::min(a, b), 4.5)
            << window.name().toStdString() << " " << red.name().toStdString();
    }
}

TEST_F(WizardDesktopTest, EveryScreenShowsItsGermanTextsWholeAtTheMinimumWindowSize) {
    // Stored before launch, which hands this store to the LanguageManager with English as the
    // machine's preference; this entry asks for German instead.
    settings->setValue(LanguageManager::AppleLanguageKey, QStringList{QStringLiteral("de")});
    // The fault hits memory writes. The backup below still finishes, while the update fails once
    // it writes to the unit.
    ports->plug()->addFault({VirtualUnit::Fault::Kind::ErrorAnswer, VirtualUnit::ModId::MemoryWrite, 0, 0,
                             VirtualUnit::ErrorCode::WriteInvalidAdr});
    launch(false);
    auto* languageWindow = flowControl().languageWindowController();
    expectFitsAtMinimumSize(languageWindow, "language window");
    languageWindow->contentViewController()->choose();
    ASSERT_TRUE(waitFor([&] {
        auto* selection = shown<DeviceSelectionViewController>();
        return selection && selection->buttonSelect()->isEnabled();
    }));
    expectFitsAtMinimumSize(mainWindow(), "device selection");
    auto* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    expectFitsAtMinimumSize(mainWindow(), "main menu");

    // A backup: the path screen with its error line, then the finished run.
    QTest::mouseClick(menu->buttonBackup(), Qt::LeftButton);
    // An empty path and a path in a missing folder are both refused, so the same screen stays up
    // for the next two calls.
    enterPath<BackupSavePathController>(QString());
    expectFitsAtMinimumSize(mainWindow(), "backup path with an error");
    enterPath<BackupSavePathController>(path(QStringLiteral("no-such-folder/fit.k4t9")));
    expectFitsAtMinimumSize(mainWindow(), "backup path in a missing folder");
    const QString backup = path(QStringLiteral("fit.k4t9"));
    enterPath<BackupSavePathController>(backup);
    auto* process = waitForEnd();
    ASSERT_NE(process, nullptr);
    expectFitsAtMinimumSize(mainWindow(), "backup finished");
    QTest::mouseClick(process->buttonFinished(), Qt::LeftButton);

    // The restore path screen offers that backup beside the field.
    ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
    QTest::mouseClick(shown<MainMenuController>()->buttonBackupRestore(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown<RestorePathViewController>() != nullptr; }));
    expectFitsAtMinimumSize(mainWindow(), "restore path");
    // A restore of that backup cut on this unit: the menu offers it again.
    delegate->environment()->notes->recordInterruptedRestore(
        {QString(), QStringLiteral("/dev/ttySIM0"), backup, QDateTime::currentDateTime()});
    QTest::mouseClick(shown<RestorePathViewController>()->buttonBack(), Qt::LeftButton);
    // An answer is given just when Back has asked; 1 is the button that agrees.
    if (dialogs->pending()) dialogs->answer(1);
    ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
    ASSERT_TRUE(shown<MainMenuController>()->frameInterruptedRestore()->isVisible());
    expectFitsAtMinimumSize(mainWindow(), "main menu offering a cut restore again");
    QTest::mouseClick(shown<MainMenuController>()->buttonDismissRestore(), Qt::LeftButton);

    // An update that fails while restoring: steps, the cause, the unit's state, the details.
    ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
    QTest::mouseClick(shown<MainMenuController>()->buttonFirmwareUpdate(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown<UpdateBackupPathViewController>() != nullptr; }));
    expectFitsAtMinimumSize(mainWindow(), "update path");
    // Unlike enterPath for the backup, startTask also agrees to the question that comes before the
    // unit is written.
    startTask<UpdateBackupPathViewController>(path(QStringLiteral("fit-update.k4t9")));
    process = waitForEnd();
    ASSERT_NE(process, nullptr);
    // Without this check an update that succeeded would be measured in place of the failure
    // screen, with its longer texts.
    ASSERT_TRUE(process->hasFailed());
    QTest::mouseClick(process->buttonDetails(), Qt::LeftButton);
    expectFitsAtMinimumSize(mainWindow(), "failed update with its details");

    // Back in the menu with the note of the interrupted update.
    QTest::mouseClick(process->buttonFinished(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
    ASSERT_TRUE(shown<MainMenuController>()->frameUnfinishedUpdate()->isVisible());
    expectFitsAtMinimumSize(mainWindow(), "main menu with an interrupted update");
}

}  // namespace
}  // namespace palmora::test
