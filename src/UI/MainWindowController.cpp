#include "UI/MainWindowController.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>

#include "Diagnostics/DiagnosticReport.h"
#include "Localization/LanguageManager.h"
#include "UI/Dialogs/DialogPresenterInterface.h"
#include "UI/Flow/ContainerController.h"
#include "UI/Localized.h"
#include "UI/RunningTasks.h"

namespace palmora {

namespace {
// One line each: the translation test reads the keys from the source.
// clang-format off
const char* const kFirmwareBeingWritten = "ZODIDU_The firmware is being written. Quitting now would leave the unit without working firmware. Please wait until the update has finished.";
const char* const kTaskStillRunning = "ZODIDU_A task is still running on the unit. If you quit now, it is stopped and the unit may be left half written. Quit anyway?";
const char* const kBackupStillRunning = "ZODIDU_A backup is still running. If you quit now, it is stopped and no backup file is written. The unit is not changed. Quit anyway?";
// clang-format on
}  // namespace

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
    _reportAction = _menu->addAction(QString());
    // Found by this name by the error details of a failed task, which offer it too.
    _reportAction->setObjectName(QStringLiteral("saveDiagnosticReport"));
    connect(_reportAction, &QAction::triggered, this, [this] {
        const QString suggested = QDir::home().filePath(
            QStringLiteral("palmora-report-%1.txt").arg(QDateTime::currentDateTime().toString("yyyyMMdd-HHmm")));
        const QString path = QFileDialog::getSaveFileName(this, _reportAction->text(), suggested);
        if (!path.isEmpty()) saveDiagnosticReport(path);
    });
    _menu->addSeparator();
    _quitAction = _menu->addAction(QString());
    _quitAction->setShortcut(QKeySequence::Quit);
    _quitAction->setMenuRole(QAction::QuitRole);
    connect(_quitAction, &QAction::triggered, this, &MainWindowController::requestQuit);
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
    // The manager is shared and may outlive this window, so the observer is taken out here.
    if (_languages) _languages->removeObserver(_languageObserver);
}

bool MainWindowController::mayLeave(std::function<void()> confirmed) {
    const auto& tasks = RunningTasks::shared();
    if (_leaveConfirmed || !tasks.any()) return true;
    if (_asking) return false;
    using Presenter = DialogPresenterInterface;
    if (!_dialogs) return !tasks.writingFirmware();
    _asking = true;
    QPointer<MainWindowController> self(this);
    if (tasks.writingFirmware()) {
        _dialogs->showAlert(this, {Presenter::AlertStyle::Warning, L(kFirmwareBeingWritten), {L("ZODIDU_Okay")}},
                            [self](int) {
                                if (self) self->_asking = false;
                            });
        return false;
    }
    _dialogs->showAlert(this,
                        {Presenter::AlertStyle::Warning,
                         L(tasks.onlyBackingUp() ? kBackupStillRunning : kTaskStillRunning),
                         {L("ZODIDU_Keep running"), L("ZODIDU_Quit anyway")}},
                        [self, confirmed = std::move(confirmed)](int button) {
                            if (!self) return;
                            self->_asking = false;
                            // The firmware phase may have begun while the alert was open.
                            if (button != 1 || RunningTasks::shared().writingFirmware()) return;
                            self->_leaveConfirmed = true;
                            // What the runs leave behind is settled before they are cut off.
                            RunningTasks::shared().abandonAll();
                            confirmed();
                        });
    return false;
}

void MainWindowController::requestQuit() {
    if (mayLeave([] { QCoreApplication::quit(); })) QCoreApplication::quit();
}

void MainWindowController::closeEvent(QCloseEvent* event) {
    QPointer<MainWindowController> self(this);
    if (mayLeave([self] {
            if (self) self->close();
        })) {
        event->accept();
    } else {
        event->ignore();
    }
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
