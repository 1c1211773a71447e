#include "UI/Flow/UIFlowNavigation.h"

#include <QWidget>
#include <cassert>

#include "Support/FatalStop.h"
#include "UI/Flow/ContainerController.h"
#include "UI/Localized.h"
#include "UI/UnitTexts.h"

namespace palmora {

UIFlowNavigation::UIFlowNavigation(UIFlowElementContextPtr elementContext, ContainerController* containerController,
                                   const std::shared_ptr<UIFlowNavigation>& parentFlowNavigation)
    : _elementContext(std::move(elementContext)),
      _containerController(containerController),
      _parentFlowNavigation(parentFlowNavigation) {}

// Made on first use, since weak_from_this() is empty during construction. The link back is weak
// because the flow owns its elements and they hold this context; a strong one would form a cycle.
std::shared_ptr<UIFlowContext> UIFlowNavigation::context() {
    if (!_context) {
        _context = std::make_shared<UIFlowContext>();
        _context->flow = weak_from_this();
    }
    return _context;
}

const std::vector<UIFlowElementPtr>& UIFlowNavigation::elements() {
    if (!_elements) {
        // makeElements must not call elements() itself: _elements is still unset here, so the call
        // would recurse.
        auto made = makeElements(context(), _elementContext);
        _elements = std::move(made);
    }
    return *_elements;
}

// An element of another flow gives nullopt; next then acts as on the last screen and back as on
// the first.
std::optional<size_t> UIFlowNavigation::indexOf(const UIFlowElement* element) {
    const auto& list = elements();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == element) return i;
    }
    return std::nullopt;
}

void UIFlowNavigation::show(const UIFlowElementPtr& element) {
    if (!element) return;
    // Active before it appears, so that the screen knows itself the shown one while it appears.
    _activeElement = element;
    if (_containerController) {
        std::function<QString()> unit;
        if (element->showsUnitBar() && _elementContext) {
            std::weak_ptr<UIFlowElementContext> context = _elementContext;
            unit = [context]() -> QString {
                auto shared = context.lock();
                auto device = shared ? shared->device() : nullptr;
                if (!device) return {};
                auto env = shared->environment();
                return L("ZODIDU_Unit %1 · serial number %2 · firmware %3")
                    .arg(UnitTexts::port(*device),
                         UnitTexts::usbSerialNumber(*device, env ? env->deviceConnectionManager.get() : nullptr),
                         UnitTexts::firmware(*device));
            };
        }
        _containerController->showUnit(std::move(unit));
    }
    if (QWidget* content = element->content(); content && _containerController) _containerController->embed(content);
}

void UIFlowNavigation::setTitle(const QString& text) {
    if (_containerController) _containerController->window()->setWindowTitle(text);
}

void UIFlowNavigation::setDescription(const QString& text) {
    if (_containerController) _containerController->setDescription(text);
}

void UIFlowNavigation::start() {
    auto keep = shared_from_this();
    const auto& list = elements();
    // Checked before front(), which is undefined on an empty vector.
    if (list.empty()) fatalStop("A flow without elements can not be started");
    show(_activeElement ? _activeElement : list.front());
}

void UIFlowNavigation::next(UIFlowElement* from) {
    auto keep = shared_from_this();
    const auto index = indexOf(from);
    const auto& list = elements();
    // With two screens, index 0 shows index 1; from index 1 the test 2 < 2 fails and the parent
    // starts.
    if (index && *index + 1 < list.size()) {
        show(list[*index + 1]);
        return;
    }
    if (auto parent = parentFlowNavigation()) parent->start();
}

void UIFlowNavigation::back(UIFlowElement* from) {
    auto keep = shared_from_this();
    const auto index = indexOf(from);
    if (index && *index > 0) {
        show(elements()[*index - 1]);
        return;
    }
    // From the first screen, going back means leaving the flow, so the user is asked as on cancel.
    cancel(from);
}

void UIFlowNavigation::cancel(UIFlowElement*) { leave(false); }

void UIFlowNavigation::leave(bool force) {
    auto keep = shared_from_this();
    if (force) {
        if (auto parent = parentFlowNavigation()) parent->start();
        return;
    }
    // The answer may come after the parent has released this flow; the weak pointer then makes it
    // do nothing.
    std::weak_ptr<UIFlowNavigation> weak = weak_from_this();
    confirmLeave([weak](bool leave) {
        if (!leave) return;
        auto self = weak.lock();
        if (!self) return;
        if (auto parent = self->parentFlowNavigation()) parent->start();
    });
}

}  // namespace palmora
