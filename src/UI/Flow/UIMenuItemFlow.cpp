#include "UI/Flow/UIMenuItemFlow.h"

#include <QDir>

#include "UI/Flow/ContainerController.h"
#include "UI/Flow/ProcessController.h"
#include "UI/Flow/UIMainFlow.h"
#include "UI/Localized.h"

namespace palmora {

UIMenuItemFlow::~UIMenuItemFlow() {
    if (_disconnectClosure && elementContext()) elementContext()->removeDeviceDisconnectedClosure(*_disconnectClosure);
}

void UIMenuItemFlow::confirmLeave(std::function<void(bool)> answer) {
    const auto& environment = elementContext()->environment();
    DialogPresenterInterface::Alert alert;
    alert.style = DialogPresenterInterface::AlertStyle::Informational;
    alert.message = L("ZODIDU_Do you really want to return to the main menu?");
    alert.buttons = {L("ZODIDU_No"), L("ZODIDU_Yes")};
    environment->dialogs->showAlert(containerController(), alert, [answer](int button) {
        // The number is the position in alert.buttons: No is 0, Yes is 1. Any other value counts
        // as No, and reordering the buttons would turn the answer round.
        if (answer) answer(button == 1);
    });
}

TaskRunPtr UIMenuItemFlow::takeRun() {
    auto own = std::move(_run);
    _run.reset();
    const auto stored = elementContext()->filePath();
    if (stored && own && QDir::cleanPath(*stored) == QDir::cleanPath(own->setup().file))
        elementContext()->setFilePath(std::nullopt);
    return own;
}

void UIMenuItemFlow::releaseRunTarget() {
    if (auto run = takeRun()) run->release();
}

void UIMenuItemFlow::registerDisconnectCallback() {
    std::weak_ptr<UIFlowNavigation> weak = weak_from_this();
    _disconnectClosure = elementContext()->addDeviceDisconnectedClosure([weak] {
        auto self = weak.lock();
        if (!self) return;
        auto parent = std::dynamic_pointer_cast<UIMainFlow>(self->parentFlowNavigation());
        // A flow that was already left (its process screen may keep it while the process ends)
        // has nothing to interrupt.
        if (!parent || parent->activeSubNavigation() != self) return;
        DialogPresenterInterface::Alert alert;
        alert.style = DialogPresenterInterface::AlertStyle::Warning;
        alert.message =
            L("ZODIDU_The connection to the device is interrupted. You will be forwarded to the Device selection.");
        // A write cut short says what it left on the unit and what to do about it.
        if (auto* process = dynamic_cast<ProcessController*>(self->activeElement().get())) {
            const QString left = process->interruptedWriteText();
            if (!left.isEmpty()) alert.message += QStringLiteral("\n\n") + left;
        }
        alert.buttons = {L("ZODIDU_Okay")};
        self->elementContext()->environment()->dialogs->showAlert(self->containerController(), alert, [weak](int) {
            auto flow = weak.lock();
            if (!flow) return;
            auto main = flow->parentFlowNavigation();
            if (!main) return;
            main->setActiveElement(nullptr);
            main->start();
        });
    });
}

}  // namespace palmora
