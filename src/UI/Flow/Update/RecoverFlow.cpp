#include "UI/Flow/Update/RecoverFlow.h"

#include "UI/Flow/ProcessController.h"

namespace palmora {

std::shared_ptr<RecoverFlow> RecoverFlow::create(UIFlowElementContextPtr elementContext,
                                                 ContainerController* containerController,
                                                 const std::shared_ptr<UIFlowNavigation>& parent) {
    return make(std::shared_ptr<RecoverFlow>(new RecoverFlow(std::move(elementContext), containerController, parent)));
}

std::vector<UIFlowElementPtr> RecoverFlow::makeElements(const std::shared_ptr<UIFlowContext>& context,
                                                        const UIFlowElementContextPtr& elementContext) {
    return {ProcessController::create(context, elementContext, TaskKind::Update, true)};
}

}  // namespace palmora
