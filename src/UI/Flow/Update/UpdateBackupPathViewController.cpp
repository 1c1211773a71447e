#include "UI/Flow/Update/UpdateBackupPathViewController.h"

#include <QDir>
#include <QPointer>

#include "Support/AppLogger.h"
#include "UI/ErrorTexts.h"
#include "UI/Flow/UIFlowNavigation.h"
#include "UI/Localized.h"
#include "UI/UiLog.h"
#include "UI/UnitTexts.h"
#include "USB/Device/Api/Hardware/DeviceInfo.h"
#include "USB/GlobalConstants.h"
#include "ui_UpdateBackupPath.h"

namespace palmora {

UpdateBackupPathViewController::UpdateBackupPathViewController(QWidget* parent)
    : PathScreen(parent), _ui(std::make_unique<Ui::UpdateBackupPath>()) {
    // setupUi() creates the widgets, so it has to run before the outlets are bound and the buttons
    // connected.
    _ui->setupUi(this);
    bindOutlets(_ui.get());
    connect(_ui->buttonChooseFile, &QToolButton::clicked, this, &UpdateBackupPathViewController::onChooseFilePath);
    connect(_ui->buttonNext, &QPushButton::clicked, this, &UpdateBackupPathViewController::onNextClickWithSender);
    connect(_ui->buttonBack, &QPushButton::clicked, this, &UpdateBackupPathViewController::onBackClickWithSender);
    connect(_ui->buttonCancel, &QPushButton::clicked, this, &UpdateBackupPathViewController::onCancelClickWithSender);
}

// Defined here because the header only forward-declares Ui::UpdateBackupPath, and unique_ptr needs
// the complete type to delete it.
UpdateBackupPathViewController::~UpdateBackupPathViewController() = default;

std::shared_ptr<UpdateBackupPathViewController> UpdateBackupPathViewController::create(
    std::shared_ptr<UIFlowContext> context, std::shared_ptr<UIFlowElementContext> elementContext) {
    return adopt(new UpdateBackupPathViewController(), std::move(context), std::move(elementContext));
}

PathScreen::Texts UpdateBackupPathViewController::texts() const {
    // The version goes in after the lookup, so the key stays the same for every version. "%@" is
    // no marker that QString::arg() knows, hence replace().
    const QString description =
        L("ZODIDU_1. data backup of the current system.\n2. Firmware update to version %@ is executed")
            .replace(QStringLiteral("%@"), targetVersion());
    // The description is already localised at this point; the other three are still keys.
    return {"ZODIDU_Firmware update", "ZODIDU_Firmware update", description, "ZODIDU_Backup file path"};
}

QString UpdateBackupPathViewController::targetVersion() const {
    // The firmware the product data brings; read once, the files do not change while we run.
    if (_targetVersion.isEmpty()) {
        // The product data is asked first; without an environment, or when no version is found
        // there, the built-in constant takes its place.
        auto env = environment();
        _targetVersion = env ? UnitTexts::targetFirmware(env->resourceDirectory) : QString();
        if (_targetVersion.isEmpty()) _targetVersion = QString::fromStdString(GlobalConstants::targetVersion);
    }
    return _targetVersion;
}

DialogPresenterInterface::FileRequest UpdateBackupPathViewController::fileRequest() const {
    // Without the extension: the dialog adds the one allowed type.
    return {DialogPresenterInterface::FileRequest::Kind::Save, proposedBackupName(), QStringLiteral("k4t9"), QString()};
}

bool UpdateBackupPathViewController::validatePath(const QString& path) {
    return validateTargetPath(path, "ZODIDU_The specified path is a directory. Please enter a valid file path.");
}

// Absent settings and options that fail to load both give nullopt. That does not stop the update:
// the image loader is then simply made without options.
std::optional<ExperimentelOptions> UpdateBackupPathViewController::experimentelOptions() const {
    auto env = environment();
    if (!env || !env->settings) return std::nullopt;
    auto options = ExperimentelOptions::load(*env->settings);
    if (!options.ok()) {
        UI_LOG_WARNING("experimentelOptions()", "Experimentl options can not be load");
        return std::nullopt;
    }
    return options.value();
}

TaskRun::Setup UpdateBackupPathViewController::runSetup(const QString& path) const {
    auto setup = PathScreen::runSetup(path);
    setup.kind = TaskKind::Update;
    // The wizard writes the image of the product data; of the options only the cleaning counts.
    if (const auto options = experimentelOptions()) setup.firmware.cleanHexFile = options->cleanHexFile;
    return setup;
}

void UpdateBackupPathViewController::continueWithPath(const QString& path) {
    auto context = elementContext();
    auto flow = this->flow();
    auto run = claimedRun(path);
    storeFilePath(path);
    auto device = context->device();
    if (!run || !device || !device->info()) {
        if (flow) flow->cancel(this);
        return;
    }
    // The image is read and checked here, before the unit is switched to its boot loader.
    if (auto prepared = run->prepare(); !prepared.ok()) {
        LOG_ERROR("Update can not be prepared " + describe(prepared.error()));
        // The empty file its claim made goes; Next claims the path again.
        run->release();
        showErrorAlert("ZODIDU_An error has occurred. Please try again.", nullptr,
                       ErrorTexts::forError(prepared.error()).joined());
        return;
    }
    if (!prepareRun(run).ok()) {
        if (flow) flow->cancel(this);
        return;
    }
    QString message =
        L("ZODIDU_Update the firmware of the unit (%1) to version %2?")
            .arg(UnitTexts::identity(*device, environment()->deviceConnectionManager.get()), targetVersion()) +
        QStringLiteral("\n\n") +
        // clang-format off
        L("ZODIDU_Its configuration is first backed up to %1 and written back after the update. Do not unplug the unit until the update has ended.")
            // clang-format on
            .arg(QDir::toNativeSeparators(path));
    // Writing the firmware the unit runs already is allowed (it repairs a damaged one), but said.
    const auto target = UnitTexts::targetFirmwareBuild(environment()->resourceDirectory);
    if (target && *target == device->info()->version().firmwareBuild)
        message += QStringLiteral("\n\n") +
                   // clang-format off
                   L("ZODIDU_The unit already runs firmware %1: the update writes the same firmware again.")
                       // clang-format on
                       .arg(UnitTexts::firmware(*target));
    QPointer<UpdateBackupPathViewController> self(this);
    confirmTask(
        message, L("ZODIDU_Update"), [self, run] { self->startRun(run); }, run->setup());
}

}  // namespace palmora
