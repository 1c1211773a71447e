#pragma once

#include "UI/Flow/UIFlowNavigation.h"

namespace palmora {

// A task flow started from the main menu: a path screen, then the process screen. It asks
// before it returns to the main menu, and sends the user to the device selection when the
// unit goes away.
class UIMenuItemFlow : public UIFlowNavigation {
public:
    void confirmLeave(std::function<void(bool)> answer) override;

    // The file this flow's path screen named for its run. A run goes on in the background after
    // the user has left its flow, so by the time it fails the element context's FilePath may
    // already name the file of a later flow.
    void setRunFilePath(const QString& path) { _runFilePath = path; }
    std::optional<QString> runFilePath() const { return _runFilePath; }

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
    // The file of this flow's run, taken out of the element context unless a later flow's file
    // stands there now; without a run of its own, the element context's file.
    std::optional<QString> takeRunFilePath();

private:
    std::optional<QString> _runFilePath;
};

}  // namespace palmora
