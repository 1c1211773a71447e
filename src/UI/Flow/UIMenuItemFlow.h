#pragma once

#include "UI/Flow/UIFlowNavigation.h"

namespace palmora {

// A task flow started from the main menu: a path screen, then the process screen. It asks
// before it returns to the main menu, and sends the user to the device selection when the
// unit goes away.
class UIMenuItemFlow : public UIFlowNavigation {
public:
    void confirmLeave(std::function<void(bool)> answer) override;

protected:
    using UIFlowNavigation::UIFlowNavigation;
    // Registers the reaction to an unplugged unit; every task flow calls it right after it is made.
    void registerDisconnectCallback();
    // Makes the flow and registers it.
    template <class Flow>
    static std::shared_ptr<Flow> make(std::shared_ptr<Flow> flow) {
        flow->registerDisconnectCallback();
        return flow;
    }
};

}  // namespace palmora
