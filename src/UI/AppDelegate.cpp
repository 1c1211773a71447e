#include "UI/AppDelegate.h"

#include <QApplication>
#include <QLibraryInfo>

#include "UI/AppIcon.h"
#include "UI/IconFont.h"
#include "UI/UIFlowControl.h"

namespace palmora {

AppDelegate::AppDelegate(LaunchOptions options, QObject* parent)
    : QObject(parent), _options(std::move(options)), _environment(std::make_shared<UIEnvironment>()) {
    _environment->settings = _options.settings;
    _environment->dialogs = _options.dialogs;
    _environment->resourceDirectory = _options.resourceDirectory;
    _environment->versionText = _options.versionText;
    _environment->languages = _options.languages;
    _flowControl = std::make_unique<UIFlowControl>(_environment);
}

AppDelegate::~AppDelegate() {
    if (_environment->languages) _environment->languages->removeObserver(_languageObserver);
    QCoreApplication::removeTranslator(&_toolkitTexts);
    _flowControl.reset();
    if (_environment->languages && LanguageManager::shared() == _environment->languages) {
        LanguageManager::setShared(nullptr);
    }
}

void AppDelegate::applicationWillFinishLaunching() {
    // The processes look their state texts up in the shared manager, so it comes first.
    if (!_environment->languages) {
        _environment->languages =
            std::make_shared<LanguageManager>(_environment->resourceDirectory, _environment->settings);
    }
    LanguageManager::setShared(_environment->languages);
    installToolkitTexts(_environment->languages->currentLanguage());
    _languageObserver = QUuid::createUuid();
    _environment->languages->addObserver(_languageObserver,
                                         [this](const Language& language) { installToolkitTexts(language); });
    IconFont::registerFont(_environment->resourceDirectory);
    // On the application, so every window and dialog carries it.
    QApplication::setWindowIcon(AppIcon::icon());
    // The screens carry small style sheets (padding, a marked field); without this their palette
    // would stay as it was when they were made, and a dark theme chosen later would not reach them.
    QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
    if (_options.deviceConnectionManager) _environment->deviceConnectionManager = _options.deviceConnectionManager();
    QApplication::setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
    _flowControl->start();
}

void AppDelegate::installToolkitTexts(const Language& language) {
    QCoreApplication::removeTranslator(&_toolkitTexts);
    if (_toolkitTexts.load(QStringLiteral("qtbase_") + language.code,
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&_toolkitTexts);
}

void AppDelegate::languageWindow() { _flowControl->languageWindow(); }

}  // namespace palmora
