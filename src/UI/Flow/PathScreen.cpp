#include "UI/Flow/PathScreen.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <utility>

#include "Support/AppLogger.h"
#include "Support/Dispatch.h"
#include "Tasks/TaskRun.h"
#include "UI/ChangeTexts.h"
#include "UI/Flow/UIMenuItemFlow.h"
#include "UI/IconFont.h"
#include "UI/Localized.h"
#include "UI/RunningTasks.h"
#include "UI/ScreenStyle.h"

namespace palmora {

const QString PathScreen::lastBackupFolderKey = QStringLiteral("LastBackupFolder");

PathScreen::PathScreen(QWidget* parent) : FlowScreen(parent) {}

// Stores pointers to widgets that belong to the concrete screen's form; nothing here deletes them.
// Call it once, after the form is set up, since each call connects the Return key again.
void PathScreen::bindOutlets(QLabel* description, QLabel* error, QLineEdit* field, QToolButton* choose,
                             QPushButton* next, QPushButton* back, QPushButton* cancel) {
    _labelDescription = description;
    _labelError = error;
    _textFieldStoragePath = field;
    _buttonChooseFile = choose;
    _buttonNext = next;
    _buttonBack = back;
    _buttonCancel = cancel;
    ScreenStyle::prepareButtons(this);
    ScreenStyle::setErrorText(_labelError, true);
    _labelError->hide();
    ScreenStyle::markField(_textFieldStoragePath, false);
    // Return in the field is Next, as a person typing a path expects.
    connect(_textFieldStoragePath, &QLineEdit::returnPressed, this, [this] { nextClick(); });
}

// Makes one absolute, cleaned form of what the user typed, so that paths can be compared as
// strings. With the home folder /home/me, " ~/a/../b.k4t9 " becomes /home/me/b.k4t9, and a bare
// "b.k4t9" gives the same, because relative paths start at the home folder and not at the working
// directory. Blank text gives an empty string, which validateTargetPath() refuses.
QString PathScreen::standardPath(const QString& text) {
    QString path = text.trimmed();
    if (path.isEmpty()) return {};
    if (path == QLatin1String("~")) {
        path = QDir::homePath();
    } else if (path.startsWith(QLatin1String("~/"))) {
        // mid(1) drops only the tilde; the slash after it joins the two parts.
        path = QDir::homePath() + path.mid(1);
    }
    if (QDir::isRelativePath(path)) path = QDir::home().filePath(path);
    return QDir::cleanPath(path);
}

QString PathScreen::proposedBackupName() {
    return QStringLiteral("triPalm_") + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyy_HHmmss"));
}

QString PathScreen::suggestedPath() const {
    QString folder = QDir::homePath();
    if (auto env = environment(); env && env->settings) {
        const QString stored = env->settings->value(lastBackupFolderKey).toString();
        // A remembered folder that has since been removed, or lies on a drive no longer attached,
        // falls back to the home folder.
        if (!stored.isEmpty() && QFileInfo(stored).isDir()) folder = stored;
    }
    return QDir(folder).filePath(proposedBackupName() + QStringLiteral(".k4t9"));
}

void PathScreen::updateVeiw() {
    const Texts t = texts();
    if (auto flow = this->flow()) {
        flow->setTitle(L(t.title));
        flow->setDescription(L(t.description));
    }
    _labelDescription->setText(t.labelDescription);
    _textFieldStoragePath->setPlaceholderText(L(t.placeholder));
    _textFieldStoragePath->setAccessibleName(L(t.placeholder));
    _buttonNext->setText(L("ZODIDU_Next"));
    _buttonBack->setText(L("ZODIDU_Previouse"));
    _buttonCancel->setText(L("ZODIDU_Cancel"));
    // The field's own clear button shows only an icon: its action's text names it for screen readers.
    if (auto* clear = _textFieldStoragePath->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"))) {
        clear->setText(L("ZODIDU_Clear the path"));
        clear->setToolTip(clear->text());
    }
    IconFont::apply(_buttonChooseFile, IconFont::Glyph::ChooseFile, 21, ScreenStyle::iconColor(this),
                    QStringLiteral("…"), L("ZODIDU_Choose file"));
    if (!_errorKey.isEmpty()) {
        _labelError->setText(errorText());
        _textFieldStoragePath->setAccessibleDescription(_labelError->text());
    }
}

// The proposal goes only into an empty field, so a path entered earlier survives a return to this
// screen.
void PathScreen::viewWillAppear() {
    updateVeiw();
    startObservingLanguage();
    // A fresh name each time, in the folder the user keeps backups in.
    if (writesBackup() && _textFieldStoragePath->text().isEmpty())
        _textFieldStoragePath->setText(QDir::toNativeSeparators(suggestedPath()));
    _textFieldStoragePath->setFocus();
}

void PathScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (isShownScreen()) backClick();
        return;
    }
    FlowScreen::keyPressEvent(event);
}

void PathScreen::viewWillDisappear() { stopObservingLanguage(); }

QString PathScreen::errorText() const {
    QString text = L(_errorKey);
    return _errorArgument.isEmpty() ? text : text.replace(QStringLiteral("%@"), _errorArgument);
}

bool PathScreen::refuseMissingFolder(const QString& path) {
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (folder.isDir()) return false;
    showError("ZODIDU_The folder %@ does not exist. Choose a folder that exists or create it first.",
              QDir::toNativeSeparators(folder.filePath()));
    return true;
}

void PathScreen::showError(const char* key, const QString& argument) {
    ScreenStyle::markField(_textFieldStoragePath, true);
    _errorKey = QString::fromUtf8(key);
    _errorArgument = argument;
    _labelError->setText(errorText());
    _labelError->show();
    // Read out with the field, where the focus stays.
    _textFieldStoragePath->setAccessibleDescription(_labelError->text());
}

void PathScreen::clearError() {
    ScreenStyle::markField(_textFieldStoragePath, false);
    _errorKey.clear();
    _errorArgument.clear();
    _labelError->clear();
    _labelError->hide();
    _textFieldStoragePath->setAccessibleDescription(QString());
}

bool PathScreen::validateTargetPath(const QString& path, const char* folderKey) {
    _claimedRun.reset();
    if (path.isEmpty()) {
        showError("ZODIDU_A valid file path must be specified.");
        return false;
    }
    if (QFileInfo(path).isDir()) {
        showError(folderKey);
        return false;
    }
    if (refuseMissingFolder(path)) return false;
    // An absent file is made now, so that an unwritable place is reported before the unit is
    // touched; an existing one is left as it is until the task has its data.
    auto setup = runSetup(path);
    setup.placeholder = BackupTarget::Placeholder::Create;
    auto run = TaskRun::create(std::move(setup));
    if (!run->claimTarget().ok()) {
        showError("ZODIDU_A valid file path must be specified.");
        return false;
    }
    _claimedRun = run;
    clearError();
    return true;
}

TaskRun::Setup PathScreen::runSetup(const QString& path) const {
    TaskRun::Setup setup;
    setup.file = path;
    if (auto env = environment()) setup.resourceDirectory = env->resourceDirectory;
    setup.text = processText();
    return setup;
}

TaskRunPtr PathScreen::claimedRun(const QString& path) const {
    return _claimedRun && _claimedRun->setup().file == path ? _claimedRun : nullptr;
}

void PathScreen::storeFilePath(const QString& path) {
    if (auto context = elementContext()) context->setFilePath(path);
    // The flow keeps its own run, whatever later flows store as FilePath.
    if (auto flow = std::dynamic_pointer_cast<UIMenuItemFlow>(this->flow())) flow->setRun(claimedRun(path));
}

Result<TaskRunPtr> PathScreen::prepareRun(const TaskRunPtr& run) {
    auto context = elementContext();
    const auto device = context ? context->device() : nullptr;
    if (auto prepared = run->prepare(); !prepared.ok()) return prepared.error();
    const auto info = device ? device->info() : nullptr;
    const DeviceStatus grade = info ? info->deviceStatus() : DeviceStatus::Invalid;
    const std::string port = TaskPreparation::unitPort(device).toStdString();
    if (auto attached = run->attach(device, grade, port); !attached.ok()) return attached.error();
    return run;
}

void PathScreen::startRun(const TaskRunPtr& run) {
    if (auto context = elementContext()) context->setProcess(run->process());
    auto flow = this->flow();
    if (auto menuFlow = std::dynamic_pointer_cast<UIMenuItemFlow>(flow)) menuFlow->setRun(run);
    if (flow) flow->next(this);
}

ProcessInterface::TextFunction PathScreen::processText() const {
    auto env = environment();
    std::shared_ptr<LanguageManager> languages = env ? env->languages : nullptr;
    // Captures the language manager and not the screen, so the function stays usable after the
    // screen is gone. The text is looked up at each call; without a manager the key itself is
    // returned.
    return [languages](const std::string& key) {
        return languages ? languages->localizedText(QString::fromStdString(key)).toStdString() : key;
    };
}

void PathScreen::showErrorAlert(const char* key, std::function<void()> closed, const QString& detail) {
    auto env = environment();
    if (!env || !env->dialogs) return;
    DialogPresenterInterface::Alert alert;
    alert.style = DialogPresenterInterface::AlertStyle::Warning;
    alert.message = L(key);
    if (!detail.isEmpty()) alert.message += QStringLiteral("\n\n") + detail;
    alert.buttons = {L("ZODIDU_Okay")};
    // The alert has one button, so its number does not matter; closed may be empty.
    env->dialogs->showAlert(this, alert, [closed](int) {
        if (closed) closed();
    });
}

void PathScreen::confirmTask(const QString& message, const QString& goButton, std::function<void()> proceed,
                             std::optional<TaskRun::Setup> preview) {
    auto env = environment();
    auto context = elementContext();
    if (!env || !env->dialogs || !context) return;
    DialogPresenterInterface::Alert alert;
    alert.style = DialogPresenterInterface::AlertStyle::Warning;
    alert.message = message;
    alert.buttons = {L("ZODIDU_Cancel"), goButton};
    if (preview) alert.buttons << L("ZODIDU_What will change");
    QPointer<PathScreen> self(this);
    const DeviceInterfacePtr device = context->device();
    env->dialogs->showAlert(this, alert, [self, device, proceed, message, goButton, preview](int button) {
        if (!self) return;
        auto context = self->elementContext();
        // Unplugged while the question stood: the interruption alert takes over. A task started on
        // the unit meanwhile (from another window of the flow) keeps it.
        const bool sameUnit = context && device && context->device() == device;
        if (button == 2 && sameUnit && preview && self->isShownScreen()) {
            self->confirmWithChanges(message, goButton, proceed, *preview);
            return;
        }
        if (button != 1 || !sameUnit || !self->isShownScreen()) {
            self->releaseClaim();
            return;
        }
        // The screen's own read of the unit ends first; the task follows it.
        if (self->readingUnit()) {
            self->_proceedWhenFree = proceed;
            return;
        }
        if (!self->unitIsFree()) {
            self->releaseClaim();
            return;
        }
        proceed();
    });
}

void PathScreen::confirmWithChanges(const QString& message, const QString& goButton, std::function<void()> proceed,
                                    TaskRun::Setup preview) {
    preview.dryRun = true;
    preview.placeholder = BackupTarget::Placeholder::None;
    auto run = TaskRun::create(std::move(preview));
    QPointer<PathScreen> self(this);
    const TaskKind kind = run->kind();
    // Asks again with the changes, or with the reason they could not be found.
    auto askAgain = [self, message, goButton, proceed, kind](const TaskRunPtr& ended, const ErrorPtr& error) {
        if (!self || self->_dryRun != ended) return;
        self->_dryRun.reset();
        self->_nextWhenFree = false;
        const ChangePreview* found = error ? nullptr : ended->changePreview();
        const QString changes =
            found ? ChangeTexts::describe(*found, kind) : L("ZODIDU_What will change could not be read from the unit.");
        if (error) LOG_WARNING("The dry run behind the confirmation failed: " + describe(error));
        self->confirmTask(message + QStringLiteral("\n\n") + changes, goButton, proceed);
    };
    _dryRun = run;
    auto ready = prepareRun(run);
    if (!ready.ok()) {
        askAgain(run, ready.error());
        return;
    }
    // Counted as a task of the unit while it reads, so that the main menu starts none beside it.
    const auto begun = RunningTasks::shared().begin(TaskPreparation::unitPort(run->device()), kind, false);
    if (!begun) {
        // Another task took the unit while the question stood: nothing is read, nothing started.
        _dryRun.reset();
        _nextWhenFree = false;
        releaseClaim();
        unitIsFree();
        return;
    }
    const int task = *begun;
    run->process()->startAsync({}, {}, [run, askAgain, task](const ErrorPtr& error) {
        // The dry run ends on its own queue; the screen hears of it on the main thread.
        postToMain([run, askAgain, error, task] {
            RunningTasks::shared().end(task);
            (void)run->finish(error);
            askAgain(run, error);
        });
    });
}

void PathScreen::releaseClaim() {
    if (!_claimedRun) return;
    _claimedRun->release();
    _claimedRun.reset();
}

void PathScreen::chooseFile() {
    if (!isShownScreen()) return;
    auto env = environment();
    if (!env || !env->dialogs) return;
    QPointer<PathScreen> self(this);
    auto request = fileRequest();
    request.currentPath = standardPath(_textFieldStoragePath->text());
    const bool save = request.kind == DialogPresenterInterface::FileRequest::Kind::Save;
    env->dialogs->chooseFile(this, request, [self, save](const std::optional<QString>& path) {
        if (!self || !path) return;
        const QString chosen = standardPath(*path);
        // The save dialog has asked about replacing the file already.
        if (save) self->_replaceApproved = chosen;
        self->_textFieldStoragePath->setText(QDir::toNativeSeparators(chosen));
        // Back where the dialog's answer went, ready for Return.
        if (self->isShownScreen()) self->_textFieldStoragePath->setFocus(Qt::OtherFocusReason);
    });
}

void PathScreen::unitFreed() {
    if (readingUnit()) return;
    if (auto proceed = std::exchange(_proceedWhenFree, nullptr)) {
        if (isShownScreen() && unitIsFree()) {
            proceed();
        } else {
            releaseClaim();
        }
        return;
    }
    if (!_nextWhenFree) return;
    _nextWhenFree = false;
    nextClick();
}

void PathScreen::nextClick() {
    // A unit unplugged a moment ago: the interruption alert is on its way and takes over.
    auto context = elementContext();
    if (!context || !context->device() || !isShownScreen()) return;
    // One task at a time on the unit: the task starts once the screen's own read has ended.
    if (readingUnit()) {
        _nextWhenFree = true;
        return;
    }
    // Nothing is claimed or asked while the unit is busy with another task.
    if (!unitIsFree()) return;
    const QString path = standardPath(_textFieldStoragePath->text());
    const QFileInfo existing(path);
    // A typed name of a backup that exists is replaced only when the user says so, as the save
    // dialog asks; an empty file holds nothing to lose.
    if (!writesBackup() || !existing.isFile() || existing.size() == 0 || path == _replaceApproved) {
        checkAndContinue(path);
        return;
    }
    auto env = environment();
    if (!env || !env->dialogs) return;
    DialogPresenterInterface::Alert alert;
    alert.style = DialogPresenterInterface::AlertStyle::Warning;
    alert.message = L("ZODIDU_%@ already exists. Do you want to replace it?")
                        .replace(QStringLiteral("%@"), QDir::toNativeSeparators(path));
    alert.buttons = {L("ZODIDU_No"), L("ZODIDU_Yes")};
    QPointer<PathScreen> self(this);
    env->dialogs->showAlert(this, alert, [self, path](int button) {
        if (!self || button != 1 || !self->isShownScreen()) return;
        self->_replaceApproved = path;
        self->checkAndContinue(path);
    });
}

void PathScreen::checkAndContinue(const QString& path) {
    auto context = elementContext();
    if (!context || !context->device() || !isShownScreen() || !unitIsFree()) return;
    if (!validatePath(path)) return;
    if (writesBackup()) {
        if (auto env = environment(); env && env->settings)
            env->settings->setValue(lastBackupFolderKey, QFileInfo(path).absolutePath());
    }
    continueWithPath(path);
}

void PathScreen::backClick() {
    if (!isShownScreen()) return;
    if (auto flow = this->flow()) flow->back(this);
}

void PathScreen::cancelClick() {
    if (!isShownScreen()) return;
    if (auto flow = this->flow()) flow->cancel(this);
}

}  // namespace palmora
