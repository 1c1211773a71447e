#include <spdlog/sinks/stdout_sinks.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <iostream>

#include "Configuration/ConfigurationLoader.h"
#include "GuiOptions.h"
#include "ScreenshotTour.h"
#include "Settings/QSettingsStore.h"
#include "SimulatedPortSystem.h"
#include "Support/AppLogger.h"
#include "Support/LogFiles.h"
#include "Support/ResourceDirectory.h"
#include "UI/AppDelegate.h"
#include "UI/Dialogs/QtDialogPresenter.h"

using namespace palmora;

namespace {
void nameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("palmora-config"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PALMORA_VERSION));
    QCoreApplication::setOrganizationName(QString::fromLatin1(QSettingsStore::kOrganization));
}

spdlog::level::level_enum levelNamed(const std::string& name) {
    return name == "debug"     ? spdlog::level::debug
           : name == "warning" ? spdlog::level::warn
           : name == "error"   ? spdlog::level::err
                               : spdlog::level::info;
}
}  // namespace

int main(int argc, char** argv) {
    // The arguments are read before the window system is touched, so --help, --version and a
    // mistyped option work without a display.
    std::optional<gui::GuiOptions> options;
    {
        QCoreApplication early(argc, argv);
        nameApplication();
        options = gui::GuiOptions::parse(QCoreApplication::arguments());
    }
    if (!options) return 2;
    QApplication app(argc, argv);
    nameApplication();

    // The rotating log is a help for fault reports, never a reason not to start.
    if (auto problem = LogFiles::attachRotating(
            QStringLiteral("palmora-config"), options->verbose ? spdlog::level::debug : levelNamed(options->logLevel)))
        std::cerr << "palmora-config: no log is kept: " << *problem << "\n";
    if (options->verbose) AppLogger::addSink(std::make_shared<spdlog::sinks::stderr_sink_mt>());
    if (options->resources) ResourceDirectory::set(*options->resources);
    const QString resources = ResourceDirectory::path();

    // A tour never touches the user's settings: without --settings it keeps them in a temporary file.
    QTemporaryDir tourSettings;
    std::shared_ptr<SettingsStoreInterface> settings;
    if (options->settings) {
        settings = std::make_shared<QSettingsStore>(*options->settings);
    } else if (options->screenshot) {
        settings = std::make_shared<QSettingsStore>(tourSettings.filePath(QStringLiteral("settings.ini")));
    } else {
        settings = std::make_shared<QSettingsStore>();
    }

    std::shared_ptr<SimulatedPortSystem> simulated;
    AppDelegate::LaunchOptions launch;
    launch.settings = settings;
    launch.dialogs = std::make_shared<QtDialogPresenter>();
    launch.resourceDirectory = resources;
    launch.versionText = QApplication::applicationVersion();
    if (options->simulate) {
        simulated = SimulatedPortSystem::create();
        auto unit = simulated->plug();
        // A real unit takes a few milliseconds per answer; so the progress bar moves as it would.
        unit->setResponseDelay(std::chrono::milliseconds(options->simulatedDelayMs));
        launch.deviceConnectionManager = [simulated, resources] {
            return DeviceConnectionManager::create(
                simulated->dependencies(std::make_shared<ConfigurationLoader>(resources)));
        };
    } else {
        launch.deviceConnectionManager = [] { return DeviceConnectionManager::shared(); };
    }

    AppDelegate delegate(std::move(launch));
    delegate.applicationWillFinishLaunching();
    QTimer::singleShot(0, &delegate, [&delegate] { delegate.applicationDidFinishLaunching(); });

    std::unique_ptr<gui::ScreenshotTour> tour;
    if (options->screenshot) {
        tour = std::make_unique<gui::ScreenshotTour>(delegate, simulated, *options->screenshot);
        tour->start();
    }
    const int status = app.exec();
    delegate.applicationWillTerminate();
    if (tour && !tour->succeeded()) return 1;
    return status;
}
