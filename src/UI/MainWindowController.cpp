#include "UI/MainWindowController.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPointer>

#include "Localization/LanguageManager.h"
#include "UI/Flow/ContainerController.h"
#include "UI/Localized.h"

namespace palmora {

MainWindowController::MainWindowController(std::shared_ptr<LanguageManager> languages,
                                           std::function<void()> languageWindow, QWidget* parent)
    : QMainWindow(parent), _languages(std::move(languages)) {
    setObjectName(QStringLiteral("MainWindow"));
    _container = new ContainerController(_languages, this);
    setCentralWidget(_container);
    _menu = menuBar()->addMenu(QString());
    _languageAction = _menu->addAction(QString());
    _languageAction->setMenuRole(QAction::PreferencesRole);
    connect(_languageAction, &QAction::triggered, this, [languageWindow] {
        if (languageWindow) languageWindow();
    });
    _menu->addSeparator();
    _quitAction = _menu->addAction(QString());
    _quitAction->setShortcut(QKeySequence::Quit);
    _quitAction->setMenuRole(QAction::QuitRole);
    connect(_quitAction, &QAction::triggered, qApp, &QCoreApplication::quit);
    applyTexts();
    resize(720, 540);
    setMinimumSize(560, 440);
    if (_languages) {
        _languageObserver = QUuid::createUuid();
        QPointer<MainWindowController> self(this);
        _languages->addObserver(_languageObserver, [self](const Language&) {
            if (self) self->applyTexts();
        });
    }
}

MainWindowController::~MainWindowController() {
    if (_languages) _languages->removeObserver(_languageObserver);
}

void MainWindowController::applyTexts() {
    _menu->setTitle(L("ZODIDU_Program"));
    _languageAction->setText(L("ZODIDU_Language..."));
    _quitAction->setText(L("ZODIDU_Quit"));
}

}  // namespace palmora
