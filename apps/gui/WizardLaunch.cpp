#include "WizardLaunch.h"

#include <QApplication>
#include <chrono>

#include "Configuration/ConfigurationLoader.h"
#include "Settings/SettingsStoreInterface.h"
#include "SimulatedPortSystem.h"
#include "UI/Dialogs/QtDialogPresenter.h"
#include "USB/DeviceConnectionManager.h"

namespace palmora::gui {

AppDelegate::LaunchOptions wizardLaunch(std::shared_ptr<SettingsStoreInterface> settings, const QString& resources,
                                        std::shared_ptr<SimulatedPortSystem> simulated) {
    AppDelegate::LaunchOptions launch;
    launch.settings = std::move(settings);
    launch.dialogs = std::make_shared<QtDialogPresenter>();
    launch.resourceDirectory = resources;
    launch.versionText = QApplication::applicationVersion();
    if (simulated) {
        launch.deviceConnectionManager = [simulated, resources] {
            return DeviceConnectionManager::create(
                simulated->dependencies(std::make_shared<ConfigurationLoader>(resources)));
        };
    } else {
        launch.deviceConnectionManager = [] { return DeviceConnectionManager::shared(); };
    }
    return launch;
}

std::shared_ptr<SimulatedPortSystem> simulatedUnit(int delayMs) {
    auto simulated = SimulatedPortSystem::create();
    auto unit = simulated->plug();
    // A real unit takes a few milliseconds per answer; so the progress bar moves as it would.
    unit->setResponseDelay(std::chrono::milliseconds(delayMs));
    // Nothing reads its record of requests, which would grow with every task of a long session.
    unit->setHistoryLimit(0);
    return simulated;
}

}  // namespace palmora::gui
