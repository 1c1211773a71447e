#include "UI/Flow/Update/UpdateFlow.h"

#include "UI/Flow/ProcessController.h"
#include "UI/Flow/Update/UpdateBackupPathViewController.h"
#include "UI/Localized.h"

namespace palmora {

std::shared_ptr<UpdateFlow> UpdateFlow::create(UIFlowElementContextPtr elementContext,
                                               ContainerController* containerController,
                                               const std::shared_ptr<UIFlowNavigation>& parent) {
    return make(std::shared_ptr<UpdateFlow>(new UpdateFlow(std::move(elementContext), containerController, parent)));
}

std::vector<UIFlowElementPtr> UpdateFlow::makeElements(const std::shared_ptr<UIFlowContext>& context,
                                                       const UIFlowElementContextPtr& elementContext) {
    return {UpdateBackupPathViewController::create(context, elementContext),
            ProcessController::create(context, elementContext)};
}

void UpdateFlow::interruptByError(const ErrorPtr&, UIFlowElement* element) {
    auto target = takeRunTarget();
    if (!target) return;
    // The backup written before the firmware may be the only copy of the unit's configuration:
    // it is kept. Only the empty file of the path screen goes, when the run ended before it.
    const QString path = target->path();
    if (target->settleAfterFailure(true) != BackupTarget::AfterFailure::KeptBackup) return;
    auto* screen = dynamic_cast<ProcessController*>(element);
    if (!screen || !screen->startedAt()) return;
    screen->showKeptBackup(path);
    // Left already (a pulled cable sends the user to the device selection before the run ends):
    // the user is told all the same, since the unit may now need exactly this file.
    if (screen->isVisible()) return;
    const auto& environment = elementContext()->environment();
    if (!environment || !environment->dialogs) return;
    DialogPresenterInterface::Alert alert;
    alert.style = DialogPresenterInterface::AlertStyle::Warning;
    alert.message = L("ZODIDU_An error has occurred. Please try again.") + QStringLiteral("\n\n") +
                    ProcessController::keptBackupText(path);
    alert.buttons = {L("ZODIDU_Okay")};
    environment->dialogs->showAlert(containerController(), alert, [](int) {});
}

}  // namespace palmora
