#pragma once

#include "Tasks/TaskRun.h"
#include "UI/Flow/UIFlowNavigation.h"

namespace palmora {

// A task flow started from the main menu: a path screen, then the process screen. It asks
// before it returns to the main menu, and sends the user to the device selection when the
// unit goes away.
class UIMenuItemFlow : public UIFlowNavigation {
public:
    ~UIMenuItemFlow() override;
    void confirmLeave(std::function<void(bool)> answer) override;

    // The run this flow's path screen made, with the backup file it claimed. A run goes on in the
    // background after the user has left its flow, so by the time it fails the element context's
    // FilePath may already name the file of a later flow.
    void setRun(TaskRunPtr run) { _run = std::move(run); }
    const TaskRunPtr& run() const { return _run; }
    // A run that was refused before it began: only the empty file of its claim goes.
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
    // This flow's run; its file is taken out of the element context unless a later flow's file
    // stands there now.
    TaskRunPtr takeRun();

private:
    TaskRunPtr _run;
    std::optional<UIFlowElementContext::DisconnectClosureId> _disconnectClosure;
};

}  // namespace palmora
