/*
 * Turns the wizard's arguments into a GuiOptions, starting from the defaults in the struct and
 * overwriting just what was given. QCommandLineParser does the splitting and the help text; the
 * ranges, the level names and stray arguments are checked here. The first wrong value prints one
 * line on stderr and yields nullopt, so a caller gets either a complete set of options or none.
 */
#include "GuiOptions.h"

#include <QCommandLineParser>
#include <iostream>

namespace palmora::gui {

std::optional<GuiOptions> GuiOptions::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Maintenance wizard for the Palmora unit."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption simulate(QStringLiteral("simulate"),
                                      QStringLiteral("Work with a simulated unit instead of the serial ports."));
    const QCommandLineOption resources(QStringLiteral("resources"),
                                       QStringLiteral("Read layouts, firmware and translations from <dir>."),
                                       QStringLiteral("dir"));
    const QCommandLineOption settings(QStringLiteral("settings"),
                                      QStringLiteral("Keep the settings in the INI file <file>."),
                                      QStringLiteral("file"));
    const QCommandLineOption delay(QStringLiteral("sim-delay"),
                                   QStringLiteral("Answer time of the simulated unit in milliseconds (default 10)."),
                                   QStringLiteral("ms"));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Also write the log to standard error, at debug level."));
    const QCommandLineOption logLevel(QStringLiteral("log-level"),
                                      QStringLiteral("Level of the log: debug, info, warning or error (default info)."),
                                      QStringLiteral("level"));
    parser.addOptions({simulate, resources, settings, delay, verbose, logLevel});
    // An unknown option or a missing value ends the program here as well, so nullopt stands just
    // for the checks below.
    parser.process(arguments);  // --help and --version end the program here

    GuiOptions options;
    options.simulate = parser.isSet(simulate);
    // Left empty when the option is absent, so that the caller can tell "not given" from a given
    // value.
    if (parser.isSet(resources)) options.resources = parser.value(resources);
    if (parser.isSet(settings)) options.settings = parser.value(settings);
    if (parser.isSet(delay)) {
        bool ok = false;
        const int ms = parser.value(delay).toInt(&ok);
        // toInt() returns 0 for text such as "abc", so ok is what tells it from a real 0. Both
        // ends are allowed: 0 and 5000 pass, -1 and 5001 do not.
        if (!ok || ms < 0 || ms > 5000) {
            std::cerr << "palmora-config: --sim-delay takes milliseconds from 0 to 5000\n";
            return std::nullopt;
        }
        options.simulatedDelayMs = ms;
    }
    options.verbose = parser.isSet(verbose);
    if (parser.isSet(logLevel)) {
        options.logLevel = parser.value(logLevel).toStdString();
        // The match is exact: "Debug" or "warn" is refused. The default "info" needs no check.
        if (options.logLevel != "debug" && options.logLevel != "info" && options.logLevel != "warning" &&
            options.logLevel != "error") {
            std::cerr << "palmora-config: --log-level must be debug, info, warning or error\n";
            return std::nullopt;
        }
    }
    // The wizard takes options only, so a bare word, such as a folder typed without --resources,
    // is refused rather than ignored.
    if (!parser.positionalArguments().isEmpty()) {
        std::cerr << "palmora-config: unexpected argument " << parser.positionalArguments().front().toStdString()
                  << "\n";
        return std::nullopt;
    }
    return options;
}

}  // namespace palmora::gui
