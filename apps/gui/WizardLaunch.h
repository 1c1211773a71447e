#pragma once

#include <QString>
#include <memory>

#include "UI/AppDelegate.h"

namespace palmora {
class SettingsStoreInterface;
class SimulatedPortSystem;
}  // namespace palmora

namespace palmora::gui {

// What the wizard and its screenshot tour start from: the settings, Qt's dialogs, the product data
// and discovery, over the system's ports or, when `simulated` is given, over its ports.
AppDelegate::LaunchOptions wizardLaunch(std::shared_ptr<SettingsStoreInterface> settings, const QString& resources,
                                        std::shared_ptr<SimulatedPortSystem> simulated);

// A simulated port system with one unit plugged in that answers after `delayMs` milliseconds.
std::shared_ptr<SimulatedPortSystem> simulatedUnit(int delayMs);

}  // namespace palmora::gui
