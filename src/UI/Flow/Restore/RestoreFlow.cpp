/*
 * Builds the two-screen restore flow. The path screen puts the prepared process into the shared
 * element context, then next() moves on to the process screen.
 */
#include "UI/Flow/Restore/RestoreFlow.h"

#include "UI/Flow/ProcessController.h"
#include "UI/Flow/Restore/RestorePathViewController.h"

namespace palmora {

std::shared_ptr<RestoreFlow> RestoreFlow::create(UIFlowElementContextPtr elementContext,
                                                 ContainerController* containerController,
                                                 const std::shared_ptr<UIFlowNavigation>& parent) {
    return make(std::shared_ptr<RestoreFlow>(new RestoreFlow(std::move(elementContext), containerController, parent)));
}

std::vector<UIFlowElementPtr> RestoreFlow::makeElements(const std::shared_ptr<UIFlowContext>& context,
                                                        const UIFlowElementContextPtr& elementContext) {
    return {RestorePathViewController::create(context, elementContext),
            ProcessController::create(context, elementContext, TaskKind::Restore)};
}

// Ignores the error: the path screen shows its own alert first and, for a file that can not be
// found or opened, calls leave(true) itself.
void RestoreFlow::interruptByError(const ErrorPtr&, UIFlowElement*) {}

}  // namespace palmora
