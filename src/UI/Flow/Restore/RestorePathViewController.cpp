#include "UI/Flow/Restore/RestorePathViewController.h"

#include <QFileInfo>
#include <QPointer>

#include "Configuration/ConfigurationLoader.h"
#include "Tasks/TaskPreparation.h"
#include "UI/Flow/UIFlowNavigation.h"
#include "UI/Localized.h"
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
}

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
    showError("ZODIDU_The specified path does not exist. Please select a data backup...");
    return false;
}

void RestorePathViewController::continueWithPath(const QString& path) {
    auto context = elementContext();
    storeFilePath(path);
    auto loaded = BackupFileLoader::loadBackup(path);
    if (!loaded.ok()) {
        const ErrorPtr error = loaded.error();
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
            showErrorAlert("The backup was not recognized. Please use a different backup.");
        } else {
            showErrorAlert("An error has occurred. Please try again.", [self, error] {
                if (!self) return;
                if (auto flow = self->flow()) flow->interruptByError(error, self.data());
            });
        }
        return;
    }
    auto loader = std::make_shared<ConfigurationLoader>(environment()->resourceDirectory);
    context->setProcess(TaskPreparation::makeRestoreProcess(context->device(), loaded.value(), loader, processText()));
    if (auto flow = this->flow()) flow->next(this);
}

}  // namespace palmora
