#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "Configuration/ConfigurationLoader.h"
#include "ScriptedDialogPresenter.h"
#include "Settings/MemorySettingsStore.h"
#include "SimulatedPortSystem.h"
#include "Support/Timing.h"
#include "UI/AppDelegate.h"
#include "UI/Flow/Backup/BackupSavePathController.h"
#include "UI/Flow/ContainerController.h"
#include "UI/Flow/Main/DeviceSelectionViewController.h"
#include "UI/Flow/Main/MainMenuController.h"
#include "UI/Flow/ProcessController.h"
#include "UI/IconFont.h"
#include "UI/LanguageWindowController.h"
#include "UI/MainWindowController.h"
#include "UI/SelectLanguageViewController.h"
#include "UI/UIFlowControl.h"
#include "USB/GlobalConstants.h"

namespace palmora::test {

// The wizard as a user meets it, on simulated ports with a private settings store and scripted
// dialogs. Time limits are shortened so that a pulled cable ends a task in well under a second.
class WizardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto shortWaits = std::make_shared<Timing>();
        shortWaits->resendInterval = 0.05;
        shortWaits->commandTimeout = 0.3;
        shortWaits->blockingGrace = 0.2;
        shortWaits->syncWait = 0.6;
        shortWaits->debounce = 0.05;
        timing = shortWaits;
        ASSERT_TRUE(files.isValid());
        // Each test its own update journal: an update one test leaves unfinished is not the next one's.
        stateHome = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", files.filePath(QStringLiteral("state")).toLocal8Bit());
        settings = std::make_shared<MemorySettingsStore>();
        dialogs = std::make_shared<ScriptedDialogPresenter>();
        ports = SimulatedPortSystem::create(timing);
    }

    void TearDown() override {
        delegate.reset();
        // Deferred deletions of screens and windows.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        qputenv("XDG_STATE_HOME", stateHome);
    }

    // Starts the wizard as the application does; a unit plugged in before shows up at once.
    void launch(bool languageSelected = true) {
        if (languageSelected) settings->setBool(GlobalConstants::isLanguageSelectedKey, true);
        AppDelegate::LaunchOptions options;
        options.settings = settings;
        options.dialogs = dialogs;
        options.resourceDirectory = QStringLiteral(PALMORA_TEST_RESOURCES);
        options.versionText = QStringLiteral("9.8.7");
        // English is what the machine prefers, whatever the machine running the tests says.
        options.languages = std::make_shared<LanguageManager>(QStringLiteral(PALMORA_TEST_RESOURCES), settings,
                                                              QStringList{QStringLiteral("en")});
        auto ports = this->ports;
        options.deviceConnectionManager = [ports] {
            return DeviceConnectionManager::create(
                ports->dependencies(std::make_shared<ConfigurationLoader>(QStringLiteral(PALMORA_TEST_RESOURCES))));
        };
        delegate = std::make_unique<AppDelegate>(std::move(options));
        delegate->applicationWillFinishLaunching();
    }

    UIFlowControl& flowControl() { return delegate->flowControl(); }
    MainWindowController* mainWindow() { return flowControl().mainWindowController(); }

    // The screen the main window shows now, if it is of that kind.
    template <class Screen>
    Screen* shown() {
        auto* window = mainWindow();
        if (!window || !window->isVisible()) return nullptr;
        auto* screen = qobject_cast<Screen*>(window->containerController()->embeddedScreen());
        return screen && screen->isVisible() ? screen : nullptr;
    }

    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 8000) {
        return QTest::qWaitFor(condition, timeoutMs);
    }

    // Launches with the default unit and goes on to the main menu with it.
    MainMenuController* openMainMenu() {
        if (!ports->unit()) ports->plug();
        if (!delegate) launch();
        EXPECT_TRUE(waitFor([&] {
            auto* selection = shown<DeviceSelectionViewController>();
            return selection && selection->buttonSelect()->isEnabled();
        }));
        auto* selection = shown<DeviceSelectionViewController>();
        if (!selection) return nullptr;
        QTest::mouseClick(selection->buttonSelect(), Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
        return shown<MainMenuController>();
    }

    QString path(const QString& name) const { return files.filePath(name); }

    // Types the path on the shown path screen and presses Next.
    template <class Screen>
    Screen* enterPath(const QString& text) {
        EXPECT_TRUE(waitFor([&] { return shown<Screen>() != nullptr; }));
        auto* screen = shown<Screen>();
        if (!screen) return nullptr;
        screen->textFieldStoragePath()->setText(text);
        QTest::mouseClick(screen->buttonNext(), Qt::LeftButton);
        return screen;
    }

    // Types the path, presses Next and agrees to the question before the unit is written.
    template <class Screen>
    Screen* startTask(const QString& text) {
        auto* screen = enterPath<Screen>(text);
        EXPECT_TRUE(waitFor([&] { return dialogs->pending() != nullptr; }));
        dialogs->answer(1);
        return screen;
    }

    // The process screen once its run has ended.
    ProcessController* waitForEnd() {
        EXPECT_TRUE(waitFor(
            [&] {
                auto* process = shown<ProcessController>();
                return process && process->buttonFinished()->isEnabled();
            },
            20000));
        return shown<ProcessController>();
    }

    ProcessController* runBackup(const QString& target) {
        auto* menu = openMainMenu();
        if (!menu) return nullptr;
        QTest::mouseClick(menu->buttonBackup(), Qt::LeftButton);
        enterPath<BackupSavePathController>(target);
        // An existing backup is replaced only when the user says so.
        if (dialogs->pending()) dialogs->answer(1);
        return waitForEnd();
    }

    // The text of a key in a language, as the screens show it.
    QString text(const char* key, const QString& code = QStringLiteral("en")) {
        const auto& languages = delegate->environment()->languages;
        return languages->localizedText(QString::fromUtf8(key), *languages->languageForCode(code));
    }

    QTemporaryDir files;
    QByteArray stateHome;
    std::shared_ptr<MemorySettingsStore> settings;
    std::shared_ptr<ScriptedDialogPresenter> dialogs;
    std::shared_ptr<SimulatedPortSystem> ports;
    TimingPtr timing;  // short waits: a pulled cable ends a task in well under a second
    std::unique_ptr<AppDelegate> delegate;
};

}  // namespace palmora::test
