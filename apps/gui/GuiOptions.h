#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace palmora::gui {

// The wizard's command line: where its data and settings come from, and the simulated unit.
struct GuiOptions {
    bool simulate = false;
    std::optional<QString> resources;  // --resources DIR
    std::optional<QString> settings;   // --settings FILE, an INI file
    int simulatedDelayMs = 10;         // --sim-delay MS: the simulated unit's answer time
    bool verbose = false;              // --verbose: the log on standard error too, at debug level
    std::string logLevel = "info";     // --log-level LEVEL of the rotating log

    // Parses the arguments (argv[0] included); nothing and a message on stderr when they are wrong.
    static std::optional<GuiOptions> parse(const QStringList& arguments);
};

}  // namespace palmora::gui
