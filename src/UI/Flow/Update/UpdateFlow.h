#pragma once

#include "UI/Flow/UIMenuItemFlow.h"

namespace palmora {

// Firmware update: the path screen, then the process screen. A failed update keeps the backup
// it made; the process screen tells where it is.
class UpdateFlow final : public UIMenuItemFlow {
public:
    static std::shared_ptr<UpdateFlow> create(UIFlowElementContextPtr elementContext,
                                              ContainerController* containerController,
                                              const std::shared_ptr<UIFlowNavigation>& parent);
    void interruptByError(const ErrorPtr& error, UIFlowElement* element) override;

protected:
    std::vector<UIFlowElementPtr> makeElements(const std::shared_ptr<UIFlowContext>& context,
                                               const UIFlowElementContextPtr& elementContext) override;

private:
    using UIMenuItemFlow::UIMenuItemFlow;
    // The alert that says the update failed and where its backup was kept.
    static void announceKeptBackup(const UIFlowElementContextPtr& context, ContainerController* container,
                                   const QString& path, const QString& unit);
};

}  // namespace palmora
