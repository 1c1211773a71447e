#pragma once

#include <memory>

namespace palmora {

class UIFlowNavigation;

// One per flow, shared by its elements so that a screen can reach its own flow.
struct UIFlowContext {
    std::weak_ptr<UIFlowNavigation> flow;  // does not keep the flow alive
};

}  // namespace palmora
