// palmora-config-screenshots: the wizard's screenshot tour, a program of its own so that the
// shipped wizard carries no tour.
#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>
#include <QTimer>
#include <iostream>

#include "ScreenshotTour.h"
#include "Settings/QSettingsStore.h"
#include "SimulatedPortSystem.h"
#include "Support/ResourceDirectory.h"
#include "UI/AppDelegate.h"
#include "WizardLaunch.h"

using namespace palmora;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("palmora-config"));
    QApplication::setApplicationVersion(QStringLiteral(PALMORA_VERSION));
    QApplication::setOrganizationName(QString::fromLatin1(QSettingsStore::kOrganization));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Walks through every screen of the wizard on a simulated unit, in English and German, "
                       "and saves each as PNG in <dir>."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption resources(QStringLiteral("resources"),
                                       QStringLiteral("Read layouts, firmware and translations from <dir>."),
                                       QStringLiteral("dir"));
    parser.addOption(resources);
    parser.addPositionalArgument(QStringLiteral("dir"), QStringLiteral("The folder for the pictures."));
    parser.process(app);  // --help and --version end the program here
    if (parser.positionalArguments().size() != 1) {
        std::cerr << "palmora-config-screenshots: name one folder for the pictures (see --help)\n";
        return 2;
    }
    if (parser.isSet(resources)) ResourceDirectory::set(parser.value(resources));

    // The tour never touches the user's settings: it keeps them in a temporary file.
    QTemporaryDir tourSettings;
    if (!tourSettings.isValid()) {
        std::cerr << "palmora-config-screenshots: can not make a temporary folder for the settings\n";
        return 1;
    }
    auto settings = std::make_shared<QSettingsStore>(tourSettings.filePath(QStringLiteral("settings.ini")));
    // Nor its catalogue, update journal or last result: the tour's backups and its interrupted
    // update are no one's.
    qputenv("XDG_DATA_HOME", tourSettings.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", tourSettings.filePath(QStringLiteral("state")).toLocal8Bit());
    const auto simulated = gui::simulatedUnit(10);

    AppDelegate delegate(gui::wizardLaunch(std::move(settings), ResourceDirectory::path(), simulated));
    delegate.applicationWillFinishLaunching();
    QTimer::singleShot(0, &delegate, [&delegate] { delegate.applicationDidFinishLaunching(); });
    gui::ScreenshotTour tour(delegate, simulated, parser.positionalArguments().front());
    tour.start();
    const int status = app.exec();
    delegate.applicationWillTerminate();
    return tour.succeeded() ? status : 1;
}
