#pragma once

#include "Tasks/BackupTarget.h"
#include "UI/Flow/UIFlowNavigation.h"

namespace palmora {

// A task flow started from the main menu: a path screen, then the process screen. It asks
// before it returns to the main menu, and sends the user to the device selection when the
// unit goes away.
class UIMenuItemFlow : public UIFlowNavigation {
public:
    ~UIMenuItemFlow() override;
    void confirmLeave(std::function<void(bool)> answer) override;

    // The backup file this flow's path screen claimed for its run. A run goes on in the background
    // after the user has left its flow, so by the time it fails the element context's FilePath may
    // already name the file of a later flow.
    void setRunTarget(BackupTargetPtr target) { _runTarget = std::move(target); }
    const BackupTargetPtr& runTarget() const { return _runTarget; }
    // A run that was refused before it began: the target it claimed goes, a placeholder with it.
    void releaseRunTarget();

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
    // The target of this flow's run; its path is taken out of the element context unless a later
    // flow's file stands there now.
    BackupTargetPtr takeRunTarget();

private:
    BackupTargetPtr _runTarget;
    std::optional<UIFlowElementContext::DisconnectClosureId> _disconnectClosure;
};

}  // namespace palmora
