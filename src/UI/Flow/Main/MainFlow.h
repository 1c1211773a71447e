#pragma once

#include <memory>

#include "UI/Flow/UIMainFlow.h"

namespace palmora {

// The flow of the main window: the device selection, then the main menu; the task flows run
// as its sub-flows.
class MainFlow final : public UIMainFlow {
public:
    // Makes a new element context, which registers with discovery.
    static std::shared_ptr<MainFlow> create(ContainerController* containerController,
                                            std::shared_ptr<UIEnvironment> environment);

    // Lets the task flow go, then shows the element that was active (the main menu after a task).
    void start() override;
    // The main flow has nowhere to return to and never asks.
    void confirmLeave(std::function<void(bool)> answer) override;
    void interruptByError(const ErrorPtr& error, UIFlowElement* element) override;

protected:
    std::vector<UIFlowElementPtr> makeElements(const std::shared_ptr<UIFlowContext>& context,
                                               const UIFlowElementContextPtr& elementContext) override;

private:
    MainFlow(UIFlowElementContextPtr elementContext, ContainerController* containerController);
};

}  // namespace palmora
