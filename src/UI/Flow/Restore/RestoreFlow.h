#pragma once

#include "UI/Flow/UIMenuItemFlow.h"

namespace palmora {

// Restore: the path screen, then the process screen. The chosen backup file is never removed.
class RestoreFlow final : public UIMenuItemFlow {
public:
    static std::shared_ptr<RestoreFlow> create(UIFlowElementContextPtr elementContext,
                                               ContainerController* containerController,
                                               const std::shared_ptr<UIFlowNavigation>& parent);
    void interruptByError(const ErrorPtr& error, UIFlowElement* element) override;

protected:
    std::vector<UIFlowElementPtr> makeElements(const std::shared_ptr<UIFlowContext>& context,
                                               const UIFlowElementContextPtr& elementContext) override;

private:
    using UIMenuItemFlow::UIMenuItemFlow;
};

}  // namespace palmora
