#include "UI/Flow/Restore/RestorePathViewController.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>

#include "Configuration/ConfigurationLoader.h"
#include "Support/AppLogger.h"
#include "Support/Dispatch.h"
#include "Tasks/BackupCatalogue.h"
#include "UI/ErrorTexts.h"
#include "UI/Flow/UIFlowNavigation.h"
#include "UI/Localized.h"
#include "UI/RunningTasks.h"
#include "UI/ScreenStyle.h"
#include "UI/UnitTexts.h"
#include "USB/Device/Api/Backup/File/BackupFileError.h"
#include "USB/Device/Api/Backup/File/BackupFileLoader.h"
#include "ui_RestorePath.h"

namespace palmora {

RestorePathViewController::RestorePathViewController(QWidget* parent)
    : PathScreen(parent), _ui(std::make_unique<Ui::RestorePath>()) {
    _ui->setupUi(this);
    bindOutlets(_ui.get());
    connect(_ui->buttonChooseFile, &QToolButton::clicked, this, &RestorePathViewController::onChooseFilePath);
    connect(_ui->buttonNext, &QPushButton::clicked, this, &RestorePathViewController::onNextClickWithSender);
    connect(_ui->buttonBack, &QPushButton::clicked, this, &RestorePathViewController::onBackClickWithSender);
    connect(_ui->buttonCancel, &QPushButton::clicked, this, &RestorePathViewController::onCancelClickWithSender);
    // Below the field and its error line.
    _recentTitle = new QLabel(this);
    ScreenStyle::makeHeading(_recentTitle, 1.0);
    _recent = new QListWidget(this);
    _recent->setMaximumHeight(fontMetrics().height() * 2 * kRecentBackups + 8);
    const int at = _ui->pathLayout->indexOf(_ui->labelError) + 1;
    _ui->pathLayout->insertWidget(at, _recentTitle);
    _ui->pathLayout->insertWidget(at + 1, _recent);
    _recentTitle->setBuddy(_recent);
    _selectionInfo = new QLabel(this);
    _selectionInfo->setWordWrap(true);
    _selectionInfo->hide();
    _ui->pathLayout->insertWidget(at + 2, _selectionInfo);
    connect(_recent, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        _ui->textFieldStoragePath->setText(item->data(Qt::UserRole).toString());
        compareWithUnit(item->data(Qt::UserRole).toString());
    });
    connect(_recent, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        _ui->textFieldStoragePath->setText(item->data(Qt::UserRole).toString());
        nextClick();
    });
}

void RestorePathViewController::viewWillAppear() {
    PathScreen::viewWillAppear();
    // The unit may hold something else since the last visit.
    _unitMemory.reset();
    _selectionInfo->hide();
    loadRecentBackups();
}

void RestorePathViewController::compareWithUnit(const QString& file) {
    auto env = environment();
    auto context = elementContext();
    const auto device = context ? context->device() : nullptr;
    if (!env || !device) return;
    _selectionInfo->setText(L("ZODIDU_Comparing with the unit..."));
    _selectionInfo->show();
    if (_comparing) {
        _compareNext = file;
        return;
    }
    auto loader = std::make_shared<ConfigurationLoader>(env->resourceDirectory);
    auto backup = TaskPreparation::loadBackup(file);
    auto origin = backup.ok() ? TaskPreparation::restoreOrigin(*backup.value(), *loader)
                              : Result<TaskPreparation::MigrationOrigin>(backup.error());
    if (!origin.ok()) return showComparison(nullptr);
    if (_unitMemory) {
        auto preview = ChangePreview::find(*_unitMemory, *backup.value(), origin.value().layout, loader,
                                           TaskPreparation::unitLayout(device, *loader));
        return showComparison(preview.ok() ? &preview.value() : nullptr);
    }
    // Counted as a task of the unit while it reads, so that the main menu starts none beside it;
    // another task of this unit under way: the unit is not read beside it.
    const auto begun = RunningTasks::shared().begin(TaskPreparation::unitPort(device), TaskKind::Verify, false);
    if (!begun) return _selectionInfo->hide();
    const int task = *begun;
    auto process = std::make_shared<DryRunProcess>(device, backup.value(), origin.value().layout, std::nullopt, loader,
                                                   processText());
    // A restore writes the layout of the unit's firmware.
    process->setMigrationTarget(TaskPreparation::unitLayout(device, *loader));
    _comparing = process;
    QPointer<RestorePathViewController> self(this);
    process->startAsync({}, {}, [self, process, file, task](const ErrorPtr& error) {
        postToMain([self, process, file, error, task] {
            RunningTasks::shared().end(task);
            if (!self || self->_comparing != process) return;
            self->_comparing.reset();
            if (error) LOG_WARNING("The backup could not be compared with the unit: " + describe(error));
            if (!error) self->_unitMemory = process->memory();
            const QString next = std::exchange(self->_compareNext, QString());
            if (!next.isEmpty() && next != file) {
                self->compareWithUnit(next);
            } else {
                self->showComparison(error ? nullptr : &process->preview());
            }
            self->unitFreed();
        });
    });
}

void RestorePathViewController::showComparison(const ChangePreview* preview) {
    if (!preview)
        _selectionInfo->setText(L("ZODIDU_The backup could not be compared with the unit."));
    else if (preview->changes.empty())
        _selectionInfo->setText(L("ZODIDU_No setting differs from the unit."));
    else
        _selectionInfo->setText(L("ZODIDU_%1 settings differ from the unit.").arg(preview->changes.size()));
    _selectionInfo->show();
}

void RestorePathViewController::loadRecentBackups() {
    _recent->clear();
    const auto entries = BackupCatalogue().load().entries;
    for (auto it = entries.rbegin(); it != entries.rend() && _recent->count() < kRecentBackups; ++it) {
        // A file moved away or changed since is no backup to offer.
        if (BackupCatalogue::state(*it) != BackupCatalogue::FileState::Intact) continue;
        const QString unit = it->serial.isEmpty() ? L("ZODIDU_Unknown") : it->serial;
        const QString firmware = it->version ? UnitTexts::firmware(it->version->firmwareBuild) : L("ZODIDU_Unknown");
        auto* item = new QListWidgetItem(
            QDir::toNativeSeparators(it->file) + QLatin1Char('\n') +
            L("ZODIDU_%1 · port %2 · USB serial number %3 · firmware %4")
                .arg(uiLocale().toString(it->date.toLocalTime(), QLocale::ShortFormat), it->port, unit, firmware));
        item->setData(Qt::UserRole, it->file);
        _recent->addItem(item);
    }
    _recentTitle->setText(L("ZODIDU_Recent backups"));
    _recent->setAccessibleName(_recentTitle->text());
    _recentTitle->setVisible(_recent->count() > 0);
    _recent->setVisible(_recent->count() > 0);
}

// Defined here because the header only forward-declares Ui::RestorePath, and unique_ptr needs the
// complete type to delete it.
RestorePathViewController::~RestorePathViewController() = default;

std::shared_ptr<RestorePathViewController> RestorePathViewController::create(
    std::shared_ptr<UIFlowContext> context, std::shared_ptr<UIFlowElementContext> elementContext) {
    return adopt(new RestorePathViewController(), std::move(context), std::move(elementContext));
}

PathScreen::Texts RestorePathViewController::texts() const {
    return {"ZODIDU_Restore", "ZODIDU_Backup restore", L("ZODIDU_Please select the desired data backup."),
            "ZODIDU_Backup file path"};
}

DialogPresenterInterface::FileRequest RestorePathViewController::fileRequest() const {
    return {DialogPresenterInterface::FileRequest::Kind::Open, QString(), QStringLiteral("k4t9"), QString()};
}

bool RestorePathViewController::validatePath(const QString& path) {
    if (path.isEmpty()) {
        showError("ZODIDU_A valid file path must be specified.");
        return false;
    }
    const QFileInfo info(path);
    if (info.isFile()) {
        clearError();
        return true;
    }
    if (info.isDir()) {
        showError("ZODIDU_The specified path is a directory. Please enter a valid file path.");
        return false;
    }
    if (refuseMissingFolder(path)) return false;
    showError("ZODIDU_The specified path does not exist. Please select a data backup...");
    return false;
}

void RestorePathViewController::continueWithPath(const QString& path) {
    auto context = elementContext();
    storeFilePath(path);
    auto loaded = BackupFileLoader::loadBackup(path);
    if (!loaded.ok()) {
        const ErrorPtr& error = loaded.error();
        QPointer<RestorePathViewController> self(this);
        const auto* backupError = loaded.errorAs<BackupFileError>();
        if (backupError && backupError->kind() == BackupFileError::Case::CanNotFindOrOpenFile) {
            showErrorAlert("The backup was not found or could not be opened.", [self, error] {
                if (!self) return;
                if (auto flow = self->flow()) {
                    flow->interruptByError(error, self.data());
                    flow->leave(true);
                }
            });
        } else if (backupError) {
            // A file of another kind and a damaged backup call for different files.
            showErrorAlert("The backup was not recognized. Please use a different backup.", nullptr,
                           ErrorTexts::forBackupFile(error, path).joined());
        } else {
            showErrorAlert("An error has occurred. Please try again.", [self, error] {
                if (!self) return;
                if (auto flow = self->flow()) flow->interruptByError(error, self.data());
            });
        }
        return;
    }
    auto device = context->device();
    auto setup = runSetup(path);
    setup.kind = TaskKind::Restore;
    setup.backup = loaded.value();
    auto run = TaskRun::create(std::move(setup));
    if (auto ready = prepareRun(run); !ready.ok()) {
        const ErrorPtr& error = ready.error();
        QPointer<RestorePathViewController> self(this);
        showErrorAlert("An error has occurred. Please try again.", [self, error] {
            if (!self) return;
            if (auto flow = self->flow()) flow->interruptByError(error, self.data());
        });
        return;
    }
    const QString message =
        L("ZODIDU_Write the backup %1 to the unit (%2)?")
            .arg(QDir::toNativeSeparators(path),
                 UnitTexts::identity(*device, environment()->deviceConnectionManager.get())) +
        QStringLiteral("\n\n") +
        L("ZODIDU_The unit's present configuration is replaced. Do not unplug the unit until the restore has ended.");
    QPointer<RestorePathViewController> self(this);
    confirmTask(
        message, L("ZODIDU_Restore"), [self, run] { self->startRun(run); }, run->setup());
}

}  // namespace palmora
