#include "UI/Flow/Update/UpdateFlow.h"

#include <QPointer>
#include <QTimer>

#include "UI/Flow/ProcessController.h"
#include "UI/Flow/Update/UpdateBackupPathViewController.h"
#include "UI/Localized.h"
#include "USB/Device/DeviceError.h"

namespace palmora {

std::shared_ptr<UpdateFlow> UpdateFlow::create(UIFlowElementContextPtr elementContext,
                                               ContainerController* containerController,
                                               const std::shared_ptr<UIFlowNavigation>& parent) {
    return make(std::shared_ptr<UpdateFlow>(new UpdateFlow(std::move(elementContext), containerController, parent)));
}

std::vector<UIFlowElementPtr> UpdateFlow::makeElements(const std::shared_ptr<UIFlowContext>& context,
                                                       const UIFlowElementContextPtr& elementContext) {
    return {UpdateBackupPathViewController::create(context, elementContext),
            ProcessController::create(context, elementContext, TaskKind::Update)};
}

void UpdateFlow::interruptByError(const ErrorPtr& error, UIFlowElement* element) {
    auto run = takeRun();
    if (!run) return;
    // The backup written before the firmware may be the only copy of the unit's configuration:
    // it is kept. Only the empty file of the path screen goes, when the run ended before it.
    const QString path = run->setup().file;
    if (!run->finish(error).keptBackup()) return;
    auto* screen = dynamic_cast<ProcessController*>(element);
    if (!screen || !screen->startedAt()) return;
    screen->showKeptBackup(path);
    // Left already (a pulled cable sends the user to the device selection before the run ends):
    // the user is told all the same, since the unit may now need exactly this file.
    const QString unit = ProcessController::unitStateAfterFailure(
        TaskKind::Update, screen->steps().at(static_cast<size_t>(screen->currentStep())), path);
    if (!screen->isVisible()) {
        announceKeptBackup(elementContext(), containerController(), path, unit);
        return;
    }
    // A pulled cable can fail the run before its interruption alert takes the user away from
    // this screen: the note is told again once the screen has been left, after that alert.
    const auto* deviceError = dynamic_cast<const DeviceError*>(error.get());
    const bool unplugged = deviceError && deviceError->kind() == DeviceError::Case::Disconnected;
    if (!unplugged) return;
    QPointer<ProcessController> watched(screen);
    QPointer<ContainerController> container(containerController());
    auto context = elementContext();
    auto* timer = new QTimer(containerController());
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, watched, container, context, path, unit] {
        if (watched && watched->isVisible()) return;
        timer->deleteLater();
        if (container) announceKeptBackup(context, container, path, unit);
    });
    timer->start();
}

void UpdateFlow::announceKeptBackup(const UIFlowElementContextPtr& context, ContainerController* container,
                                    const QString& path, const QString& unit) {
    const auto& environment = context->environment();
    if (!environment || !environment->dialogs) return;
    DialogPresenterInterface::Alert alert;
    alert.style = DialogPresenterInterface::AlertStyle::Warning;
    alert.message = L("ZODIDU_An error has occurred. Please try again.") + QStringLiteral("\n\n") +
                    ProcessController::keptBackupText(path);
    if (!unit.isEmpty()) alert.message += QStringLiteral("\n") + unit;
    alert.buttons = {L("ZODIDU_Okay")};
    environment->dialogs->showAlert(container, alert, [](int) {});
}

}  // namespace palmora
