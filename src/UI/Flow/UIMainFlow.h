#pragma once

#include "UI/Flow/UIFlowNavigation.h"

namespace palmora {

// The flow of the main window; it runs at most one task flow at a time.
class UIMainFlow : public UIFlowNavigation {
public:
    UIFlowNavigationPtr activeSubNavigation() const { return _activeSubNavigation; }
    void setActiveSubNavigation(UIFlowNavigationPtr flow) { _activeSubNavigation = std::move(flow); }

protected:
    using UIFlowNavigation::UIFlowNavigation;

private:
    UIFlowNavigationPtr _activeSubNavigation;
};

}  // namespace palmora
