#pragma once

#include <QObject>
#include <QTranslator>
#include <QUuid>
#include <functional>
#include <memory>

#include "UI/UIEnvironment.h"

namespace palmora {

class UIFlowControl;

// The application's delegate: the launch work, quitting with the last window, and the menu
// command that opens the language window.
class AppDelegate final : public QObject {
    Q_OBJECT
public:
    struct LaunchOptions {
        std::shared_ptr<SettingsStoreInterface> settings;
        std::shared_ptr<DialogPresenterInterface> dialogs;
        // Makes discovery's manager at launch: the system's ports, or simulated ones.
        std::function<std::shared_ptr<DeviceConnectionManager>()> deviceConnectionManager;
        QString resourceDirectory;
        QString versionText;
        // Made at launch from the resource directory and the settings when absent.
        std::shared_ptr<LanguageManager> languages;
    };

    explicit AppDelegate(LaunchOptions options, QObject* parent = nullptr);
    ~AppDelegate() override;

    // In this order: the languages, the icon font, discovery, the first window.
    void applicationWillFinishLaunching();
    void applicationDidFinishLaunching() {}
    void applicationWillTerminate() {}
    bool applicationShouldTerminateAfterLastWindowClosed() const { return true; }

    UIFlowControl& flowControl() { return *_flowControl; }
    const std::shared_ptr<UIEnvironment>& environment() const { return _environment; }
    std::shared_ptr<DeviceConnectionManager> deviceConnectionManager() const {
        return _environment->deviceConnectionManager;
    }

public slots:
    void languageWindow();

private:
    // Qt's own texts (the file dialogs' buttons and columns) in the chosen language, where Qt
    // ships them.
    void installToolkitTexts(const Language& language);

    LaunchOptions _options;
    QTranslator _toolkitTexts;
    QUuid _languageObserver;
    std::shared_ptr<UIEnvironment> _environment;
    std::unique_ptr<UIFlowControl> _flowControl;
};

}  // namespace palmora
