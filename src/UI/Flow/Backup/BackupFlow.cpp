#include "UI/Flow/Backup/BackupFlow.h"

#include <QFile>
#include <QFileInfo>

#include "UI/Flow/Backup/BackupSavePathController.h"
#include "UI/Flow/ProcessController.h"
#include "UI/UiLog.h"

namespace palmora {

std::shared_ptr<BackupFlow> BackupFlow::create(UIFlowElementContextPtr elementContext,
                                               ContainerController* containerController,
                                               const std::shared_ptr<UIFlowNavigation>& parent) {
    return make(std::shared_ptr<BackupFlow>(new BackupFlow(std::move(elementContext), containerController, parent)));
}

std::vector<UIFlowElementPtr> BackupFlow::makeElements(const std::shared_ptr<UIFlowContext>& context,
                                                       const UIFlowElementContextPtr& elementContext) {
    return {BackupSavePathController::create(context, elementContext),
            ProcessController::create(context, elementContext)};
}

void BackupFlow::interruptByError(const ErrorPtr&, UIFlowElement*) {
    const auto path = takeRunFilePath();
    if (!path) return;
    // Only the file the path screen made: a file the user already had was never touched, since
    // a backup replaces its target only once it is complete.
    const bool ours = elementContext()->createdByScreen(*path);
    elementContext()->setCreatedByScreen(*path, false);
    if (!ours || !QFileInfo::exists(*path)) return;
    QFile file(*path);
    if (!file.remove()) {
        UI_LOG_ERROR("interruptByError(_:_:)",
                     "Error by deleting file:" + path->toStdString() + " " + file.errorString().toStdString());
    }
}

}  // namespace palmora
