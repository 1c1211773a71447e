#pragma once

#include <memory>

#include "UI/Flow/UIFlowContext.h"

class QWidget;

namespace palmora {

class UIFlowElementContext;

// One screen of a flow.
class UIFlowElement {
public:
    virtual ~UIFlowElement() = default;

    virtual std::shared_ptr<UIFlowContext> context() const = 0;
    virtual void setContext(std::shared_ptr<UIFlowContext> context) = 0;
    virtual std::shared_ptr<UIFlowElementContext> elementContext() const = 0;
    virtual void setElementContext(std::shared_ptr<UIFlowElementContext> elementContext) = 0;
    // What is embedded in the container: the screen itself.
    virtual QWidget* content() = 0;
    // Whether the window names the selected unit above this screen; every screen after the
    // device selection does.
    virtual bool showsUnitBar() const { return true; }
};

using UIFlowElementPtr = std::shared_ptr<UIFlowElement>;

}  // namespace palmora
