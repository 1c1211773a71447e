#include <fcntl.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <iostream>

#include "GuiOptions.h"
#include "Settings/QSettingsStore.h"
#include "SimulatedPortSystem.h"
#include "Support/AppLogger.h"
#include "Support/FileAccess.h"
#include "Support/LogFiles.h"
#include "Support/ResourceDirectory.h"
#include "UI/AppDelegate.h"
#include "WizardLaunch.h"

using namespace palmora;

namespace {
void nameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("palmora-config"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PALMORA_VERSION));
    QCoreApplication::setOrganizationName(QString::fromLatin1(QSettingsStore::kOrganization));
}

// SIGTERM, SIGINT and SIGHUP end the event loop as closing the window would, so that the ports
// are closed and their lock files removed. A signal inherited as ignored stays ignored.
int gStopPipe[2] = {-1, -1};
int gStopSignal = 0;

void onStopSignal(int signal) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const auto written = ::write(gStopPipe[1], &byte, 1);
    errno = saved;
}

void quitOnStopSignals(QObject* owner) {
    if (::pipe2(gStopPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(gStopPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [] {
        unsigned char byte = 0;
        if (::read(gStopPipe[0], &byte, 1) == 1 && gStopSignal == 0) {
            gStopSignal = byte;
            LOG_INFO("Ending on signal " + std::to_string(byte));
            QCoreApplication::quit();
        }
    });
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction previous {};
        sigaction(signal, nullptr, &previous);
        if (previous.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
    }
}

// Matches exact names only: "warning" gives warn, while "warn" or any other unknown name falls
// back to info.
spdlog::level::level_enum levelNamed(const std::string& name) {
    return name == "debug"     ? spdlog::level::debug
           : name == "warning" ? spdlog::level::warn
           : name == "error"   ? spdlog::level::err
                               : spdlog::level::info;
}
}  // namespace

int main(int argc, char** argv) {
    // A file-size limit must fail a write, not kill the program in the middle of a task.
    palmora::ignoreFileSizeSignal();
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
    quitOnStopSignals(&app);

    // The rotating log is a help for fault reports, never a reason not to start.
    if (auto problem = LogFiles::attachRotating(
            QStringLiteral("palmora-config"), options->verbose ? spdlog::level::debug : levelNamed(options->logLevel)))
        std::cerr << "palmora-config: no log is kept: " << *problem << "\n";
    if (options->verbose) AppLogger::addSink(std::make_shared<spdlog::sinks::stderr_sink_mt>());
    if (options->resources) ResourceDirectory::set(*options->resources);
    const QString resources = ResourceDirectory::path();

    auto settings =
        options->settings ? std::make_shared<QSettingsStore>(*options->settings) : std::make_shared<QSettingsStore>();
    if (settings->problem())
        std::cerr << "palmora-config: settings are not read or kept: " << *settings->problem() << "\n";
    const auto simulated = options->simulate ? gui::simulatedUnit(options->simulatedDelayMs) : nullptr;

    AppDelegate delegate(gui::wizardLaunch(std::move(settings), resources, simulated));
    delegate.applicationWillFinishLaunching();
    QTimer::singleShot(0, &delegate, [&delegate] { delegate.applicationDidFinishLaunching(); });
    const int status = app.exec();
    delegate.applicationWillTerminate();
    return gStopSignal ? 128 + gStopSignal : status;
}
