#pragma once

#include "UI/Flow/UIMenuItemFlow.h"

namespace palmora {

// Backup: the path screen, then the process screen. A failed backup removes the file that its
// path screen made.
class BackupFlow final : public UIMenuItemFlow {
public:
    static std::shared_ptr<BackupFlow> create(UIFlowElementContextPtr elementContext,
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
