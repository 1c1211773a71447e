#pragma once

#include "UI/Flow/UIMenuItemFlow.h"

namespace palmora {

// Finishing an interrupted update: the process screen alone, with the recovery the main menu
// put into the element context.
class RecoverFlow final : public UIMenuItemFlow {
public:
    static std::shared_ptr<RecoverFlow> create(UIFlowElementContextPtr elementContext,
                                               ContainerController* containerController,
                                               const std::shared_ptr<UIFlowNavigation>& parent,
                                               bool firmwareOnly = false);
    // The kept backup is only read: a failure leaves it, and the journal's entry, as they were.
    void interruptByError(const ErrorPtr&, UIFlowElement*) override {}

protected:
    std::vector<UIFlowElementPtr> makeElements(const std::shared_ptr<UIFlowContext>& context,
                                               const UIFlowElementContextPtr& elementContext) override;

private:
    using UIMenuItemFlow::UIMenuItemFlow;
    // The user chose to finish without a backup: no restore step.
    bool _firmwareOnly = false;
};

}  // namespace palmora
