/*
 * Builds the navigation of the main window from two elements and decides how errors travel. While
 * a task's sub-flow is active, errors go to it; otherwise they end in the log.
 */
#include "UI/Flow/Main/MainFlow.h"

#include "UI/Flow/Main/DeviceSelectionViewController.h"
#include "UI/Flow/Main/MainMenuController.h"
#include "UI/UiLog.h"

namespace palmora {

std::shared_ptr<MainFlow> MainFlow::create(ContainerController* containerController,
                                           std::shared_ptr<UIEnvironment> environment) {
    return std::shared_ptr<MainFlow>(
        new MainFlow(UIFlowElementContext::create(std::move(environment)), containerController));
}

MainFlow::MainFlow(UIFlowElementContextPtr elementContext, ContainerController* containerController)
    : UIMainFlow(std::move(elementContext), containerController, nullptr) {}

std::vector<UIFlowElementPtr> MainFlow::makeElements(const std::shared_ptr<UIFlowContext>& context,
                                                     const UIFlowElementContextPtr& elementContext) {
    // The order matters: the menu's back step has to land on the device selection, so that screen
    // comes first.
    return {DeviceSelectionViewController::create(context, elementContext),
            MainMenuController::create(context, elementContext)};
}

void MainFlow::start() {
    // Keeps this flow alive until the end of the call, even if letting the sub-flow go releases
    // the last other reference to it.
    auto keep = shared_from_this();
    setActiveSubNavigation(nullptr);
    UIMainFlow::start();
}

void MainFlow::confirmLeave(std::function<void(bool)> answer) {
    if (answer) answer(true);
}

void MainFlow::interruptByError(const ErrorPtr& error, UIFlowElement* element) {
    if (auto sub = activeSubNavigation()) {
        sub->interruptByError(error, element);
        return;
    }
    UI_LOG_ERROR("interruptByError(_:_:)", "Error in main menu " + describe(error));
}

}  // namespace palmora
