#include "UI/Flow/Backup/BackupFlow.h"

#include "UI/Flow/Backup/BackupSavePathController.h"
#include "UI/Flow/ProcessController.h"

namespace palmora {

std::shared_ptr<BackupFlow> BackupFlow::create(UIFlowElementContextPtr elementContext,
                                               ContainerController* containerController,
                                               const std::shared_ptr<UIFlowNavigation>& parent) {
    return make(std::shared_ptr<BackupFlow>(new BackupFlow(std::move(elementContext), containerController, parent)));
}

std::vector<UIFlowElementPtr> BackupFlow::makeElements(const std::shared_ptr<UIFlowContext>& context,
                                                       const UIFlowElementContextPtr& elementContext) {
    return {BackupSavePathController::create(context, elementContext),
            ProcessController::create(context, elementContext, TaskKind::Backup)};
}

void BackupFlow::interruptByError(const ErrorPtr& error, UIFlowElement*) {
    // Only the file this run made goes: a file the user already had was never touched, since a
    // backup replaces its target only once it is complete.
    if (auto run = takeRun()) run->finish(error);
}

}  // namespace palmora
