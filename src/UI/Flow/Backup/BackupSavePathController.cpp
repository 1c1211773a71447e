/*
 * Lets the user name the file a backup is written to, then starts the backup run. The constructor
 * ties the form's buttons to slots that pass straight on to the base screen, and the overrides
 * supply what is particular to a backup. In continueWithPath the run is claimed, prepared and
 * started in that order; a failure before the start cancels the flow.
 */
#include "UI/Flow/Backup/BackupSavePathController.h"

#include "UI/Flow/UIFlowNavigation.h"
#include "UI/Localized.h"
#include "ui_BackupSavePath.h"

namespace palmora {

BackupSavePathController::BackupSavePathController(QWidget* parent)
    : PathScreen(parent), _ui(std::make_unique<Ui::BackupSavePath>()) {
    _ui->setupUi(this);
    bindOutlets(_ui.get());
    connect(_ui->buttonChooseFile, &QToolButton::clicked, this, &BackupSavePathController::onChooseSavePath);
    connect(_ui->buttonNext, &QPushButton::clicked, this, &BackupSavePathController::onNextClick);
    connect(_ui->buttonBack, &QPushButton::clicked, this, &BackupSavePathController::onBackClick);
    connect(_ui->buttonCancel, &QPushButton::clicked, this, &BackupSavePathController::onCancelClick);
}

BackupSavePathController::~BackupSavePathController() = default;

std::shared_ptr<BackupSavePathController> BackupSavePathController::create(
    std::shared_ptr<UIFlowContext> context, std::shared_ptr<UIFlowElementContext> elementContext) {
    return adopt(new BackupSavePathController(), std::move(context), std::move(elementContext));
}

PathScreen::Texts BackupSavePathController::texts() const {
    return {"ZODIDU_Backup", "ZODIDU_Backup", L("ZODIDU_Please select your storage location for the data backup"),
            "ZODIDU_Storage path"};
}

// The proposed name needs the dot and the ending, the next field the ending alone: a proposal of
// "unit" gives "unit.k4t9" and "k4t9".
DialogPresenterInterface::FileRequest BackupSavePathController::fileRequest() const {
    return {DialogPresenterInterface::FileRequest::Kind::Save, proposedBackupName() + QStringLiteral(".k4t9"),
            QStringLiteral("k4t9"), QString()};
}

bool BackupSavePathController::validatePath(const QString& path) {
    return validateTargetPath(path, "TZODIDU_he specified path is a directory. Please enter a valid file path.");
}

TaskRun::Setup BackupSavePathController::runSetup(const QString& path) const {
    auto setup = PathScreen::runSetup(path);
    setup.kind = TaskKind::Backup;
    return setup;
}

void BackupSavePathController::continueWithPath(const QString& path) {
    auto run = claimedRun(path);
    storeFilePath(path);
    // The null test comes first, so prepareRun is not reached without a run. Either failure gives
    // the claim back before the flow is cancelled.
    if (!run || !prepareRun(run).ok()) {
        releaseClaim();
        if (auto flow = this->flow()) flow->cancel(this);
        return;
    }
    startRun(run);
}

}  // namespace palmora
