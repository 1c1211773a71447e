#include "UI/Flow/Update/RecoverFlow.h"

#include "UI/Flow/ProcessController.h"

namespace palmora {

std::shared_ptr<RecoverFlow> RecoverFlow::create(UIFlowElementContextPtr elementContext,
                                                 ContainerController* containerController,
                                                 const std::shared_ptr<UIFlowNavigation>& parent, bool firmwareOnly) {
    auto flow = std::shared_ptr<RecoverFlow>(new RecoverFlow(std::move(elementContext), containerController, parent));
    flow->_firmwareOnly = firmwareOnly;
    return make(std::move(flow));
}

std::vector<UIFlowElementPtr> RecoverFlow::makeElements(const std::shared_ptr<UIFlowContext>& context,
                                                        const UIFlowElementContextPtr& elementContext) {
    return {ProcessController::create(context, elementContext, TaskKind::Update, true, _firmwareOnly)};
}

}  // namespace palmora
