/*
 * Builds the window around the flow container and keeps its menu in the current language. The menu
 * and its actions are created without texts; applyTexts() fills them in during construction and
 * again at each notice from the language manager. The observer is registered under a random id,
 * which the destructor uses to remove it.
 */
#include "UI/MainWindowController.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>

#include "Diagnostics/DiagnosticReport.h"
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
    // A fixed role keeps Qt from guessing the entry's place in the macOS menu from its text, which
    // changes with the language.
    _languageAction->setMenuRole(QAction::PreferencesRole);
    connect(_languageAction, &QAction::triggered, this, [languageWindow] {
        if (languageWindow) languageWindow();
    });
    _reportAction = _menu->addAction(QString());
    // Found by this name by the error details of a failed task, which offer it too.
    _reportAction->setObjectName(QStringLiteral("saveDiagnosticReport"));
    connect(_reportAction, &QAction::triggered, this, [this] {
        const QString suggested = QDir::home().filePath(
            QStringLiteral("palmora-report-%1.txt").arg(QDateTime::currentDateTime().toString("yyyyMMdd-HHmm")));
        const QString path = QFileDialog::getSaveFileName(this, _reportAction->text(), suggested);
        // An empty path means that the user cancelled the dialog; nothing is written then.
        if (!path.isEmpty()) saveDiagnosticReport(path);
    });
    _menu->addSeparator();
    _quitAction = _menu->addAction(QString());
    _quitAction->setShortcut(QKeySequence::Quit);
    _quitAction->setMenuRole(QAction::QuitRole);
    connect(_quitAction, &QAction::triggered, qApp, &QCoreApplication::quit);
    // Has to follow the creation of the menu and its actions, since applyTexts() uses their
    // pointers unchecked.
    applyTexts();
    resize(720, 540);
    setMinimumSize(560, 440);
    if (_languages) {
        _languageObserver = QUuid::createUuid();
        // If the window is already gone when the observer is called, the QPointer is null and the
        // call does nothing.
        QPointer<MainWindowController> self(this);
        _languages->addObserver(_languageObserver, [self](const Language&) {
            if (self) self->applyTexts();
        });
    }
}

MainWindowController::~MainWindowController() {
    // The manager is shared and may outlive this window, so the observer is taken out here.
    if (_languages) _languages->removeObserver(_languageObserver);
}

bool MainWindowController::saveDiagnosticReport(const QString& path) {
    const DiagnosticReport::Contents contents{
        QStringLiteral("palmora-config"), QCoreApplication::applicationVersion(), {}, {}};
    auto written = DiagnosticReport::write(path, contents);
    if (written.ok()) return true;
    // The action's text is already localised and serves as the title.
    QMessageBox::warning(this, _reportAction->text(), QString::fromStdString(describe(written.error())));
    return false;
}

void MainWindowController::applyTexts() {
    _menu->setTitle(L("ZODIDU_Program"));
    _languageAction->setText(L("ZODIDU_Language..."));
    _reportAction->setText(L("ZODIDU_Save diagnostic report..."));
    _quitAction->setText(L("ZODIDU_Quit"));
}

}  // namespace palmora
