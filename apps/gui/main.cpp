#include <spdlog/sinks/stdout_sinks.h>

#include <QApplication>
#include <QTimer>

#include "GuiOptions.h"
#include "Settings/QSettingsStore.h"
#include "SimulatedPortSystem.h"
#include "Support/AppLogger.h"
#include "Support/ResourceDirectory.h"
#include "UI/AppDelegate.h"
#include "WizardLaunch.h"

using namespace palmora;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("palmora-config"));
    QApplication::setApplicationVersion(QStringLiteral(PALMORA_VERSION));
    QApplication::setOrganizationName(QString::fromLatin1(QSettingsStore::kOrganization));

    const auto options = gui::GuiOptions::parse(QApplication::arguments());
    if (!options) return 2;
    if (options->verbose) {
        AppLogger::addSink(std::make_shared<spdlog::sinks::stderr_sink_mt>());
        AppLogger::setLevel(spdlog::level::debug);
    }
    if (options->resources) ResourceDirectory::set(*options->resources);
    const QString resources = ResourceDirectory::path();

    auto settings =
        options->settings ? std::make_shared<QSettingsStore>(*options->settings) : std::make_shared<QSettingsStore>();
    const auto simulated = options->simulate ? gui::simulatedUnit(options->simulatedDelayMs) : nullptr;

    AppDelegate delegate(gui::wizardLaunch(std::move(settings), resources, simulated));
    delegate.applicationWillFinishLaunching();
    QTimer::singleShot(0, &delegate, [&delegate] { delegate.applicationDidFinishLaunching(); });
    const int status = app.exec();
    delegate.applicationWillTerminate();
    return status;
}
