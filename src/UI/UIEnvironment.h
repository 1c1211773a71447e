#pragma once

#include <QString>
#include <memory>

#include "Localization/LanguageManager.h"
#include "Settings/SettingsStoreInterface.h"
#include "UI/Dialogs/DialogPresenterInterface.h"
#include "UI/UnitNotes.h"
#include "USB/DeviceConnectionManager.h"

namespace palmora {

// What the windows and screens are given from outside: the application hands over the real
// services, tests hand over private ones (settings, scripted dialogs, simulated ports).
struct UIEnvironment {
    std::shared_ptr<SettingsStoreInterface> settings;
    std::shared_ptr<LanguageManager> languages;
    std::shared_ptr<DeviceConnectionManager> deviceConnectionManager;  // absent until launch
    std::shared_ptr<DialogPresenterInterface> dialogs;
    QString resourceDirectory;
    QString versionText;  // the application's short version, shown in the main menu
    // What this run of the wizard remembers of units left half done.
    std::shared_ptr<UnitNotes> notes = std::make_shared<UnitNotes>();
};

}  // namespace palmora
