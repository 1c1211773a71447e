#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "UI/Flow/Restore/RestorePathViewController.h"
#include "UI/Flow/Update/UpdateBackupPathViewController.h"
#include "UI/ScreenStyle.h"
#include "WizardFixture.h"

namespace palmora::test {
namespace {

class WizardDesktopTest : public WizardFixture {
protected:
    void useLanguage(const char* code) {
        auto languages = delegate->environment()->languages;
        languages->setLanguage(*languages->languageForCode(QString::fromLatin1(code)));
    }
};

TEST_F(WizardDesktopTest, WindowsAndDialogsCarryTheApplicationsIcon) {
    launch(false);
    auto* languageWindow = flowControl().languageWindowController();
    ASSERT_NE(languageWindow, nullptr);
    // The bundled copy stands in where no icon theme holds the installed one.
    EXPECT_FALSE(languageWindow->windowIcon().pixmap(32, 32).isNull());
    languageWindow->contentViewController()->choose();
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_FALSE(mainWindow()->windowIcon().pixmap(32, 32).isNull());
    QMessageBox box(mainWindow());
    EXPECT_FALSE(box.windowIcon().pixmap(32, 32).isNull());
}

TEST_F(WizardDesktopTest, QtsOwnButtonsFollowTheLanguageAlsoWhenItChangesAtRunTime) {
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")))
        GTEST_SKIP() << "Qt's German translations are not installed (package qt6-translations-l10n)";
    launch();
    QDialogButtonBox before(QDialogButtonBox::Cancel);
    EXPECT_EQ(before.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    useLanguage("de");
    QDialogButtonBox made(QDialogButtonBox::Cancel);
    EXPECT_EQ(made.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    QApplication::processEvents();  // the language-change event reaches the open box
    EXPECT_EQ(before.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    useLanguage("en");
    QDialogButtonBox english(QDialogButtonBox::Cancel);
    EXPECT_EQ(english.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
}

}  // namespace
}  // namespace palmora::test
