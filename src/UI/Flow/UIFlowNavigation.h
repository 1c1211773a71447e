#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Support/Error.h"
#include "UI/Flow/ContainerController.h"
#include "UI/Flow/UIFlowContext.h"
#include "UI/Flow/UIFlowElement.h"
#include "UI/Flow/UIFlowElementContext.h"

namespace palmora {

class ContainerController;

// A flow: an ordered list of screens of which one at a time is shown in the main window's
// container. The shared operations are written here once; flows replace start, confirmLeave
// and interruptByError where they differ. Main thread only.
//
// A flow may be released by its parent in the middle of one of its own operations (next from
// its last screen hands back to the parent, which lets the flow go); the operations keep the
// flow alive until they return.
class UIFlowNavigation : public std::enable_shared_from_this<UIFlowNavigation> {
public:
    virtual ~UIFlowNavigation() = default;
    UIFlowNavigation(const UIFlowNavigation&) = delete;
    UIFlowNavigation& operator=(const UIFlowNavigation&) = delete;

    std::shared_ptr<UIFlowContext> context();
    // Built on first use, then fixed.
    const std::vector<UIFlowElementPtr>& elements();
    UIFlowElementPtr activeElement() const { return _activeElement; }
    void setActiveElement(UIFlowElementPtr element) { _activeElement = std::move(element); }
    const UIFlowElementContextPtr& elementContext() const { return _elementContext; }
    ContainerController* containerController() const { return _containerController; }
    std::shared_ptr<UIFlowNavigation> parentFlowNavigation() const { return _parentFlowNavigation.lock(); }

    // Shows the active element, or the first one when none is active.
    virtual void start();
    virtual void next(UIFlowElement* from);
    virtual void back(UIFlowElement* from);
    virtual void cancel(UIFlowElement* from);
    // Back to the parent flow; with `force` without asking.
    virtual void leave(bool force);
    // Whether the user wants to return to the main menu; the answer may come later.
    virtual void confirmLeave(std::function<void(bool)> answer) = 0;
    // A running operation of `element` failed with `error`.
    virtual void interruptByError(const ErrorPtr& error, UIFlowElement* element) = 0;

    void show(const UIFlowElementPtr& element);
    void setTitle(const QString& text);
    void setDescription(const QString& text);

    // The element in `elements` that is `element`, by identity.
    std::optional<size_t> indexOf(const UIFlowElement* element);

protected:
    UIFlowNavigation(UIFlowElementContextPtr elementContext, ContainerController* containerController,
                     const std::shared_ptr<UIFlowNavigation>& parentFlowNavigation);
    // The flow's screens in order, each made from its layout with this flow's context.
    virtual std::vector<UIFlowElementPtr> makeElements(const std::shared_ptr<UIFlowContext>& context,
                                                       const UIFlowElementContextPtr& elementContext) = 0;

private:
    std::shared_ptr<UIFlowContext> _context;
    std::optional<std::vector<UIFlowElementPtr>> _elements;
    UIFlowElementPtr _activeElement;
    UIFlowElementContextPtr _elementContext;
    QPointer<ContainerController> _containerController;
    std::weak_ptr<UIFlowNavigation> _parentFlowNavigation;
};

using UIFlowNavigationPtr = std::shared_ptr<UIFlowNavigation>;

}  // namespace palmora
