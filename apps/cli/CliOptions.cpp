#include "CliOptions.h"

#include <cmath>

namespace palmora::cli {

std::string usageText() {
    return R"(Usage: palmora [OPTIONS] COMMAND [ARGS]

Commands
  ports              list the serial ports and the ones that qualify as a unit (0403:6001)
  identify           find the unit, identify it and grade it
  backup FILE        back the unit's configuration memory up into FILE
  restore FILE       migrate the backup FILE to the newest layout, write it into the unit, set its clock
  update FILE        back up into FILE, write the firmware image, restore the backup, set the clock
  simulate           serve the simulated unit on a pseudo-terminal until SIGINT or SIGTERM
  verify FILE        read the unit's configuration memory and compare it with FILE migrated as a
                     restore would migrate it; exit 0 when equal, 1 when not
  recover            finish the newest unfinished update of the journal: boot loader, the whole
                     image again, application, restore of the kept backup, clock, verify
  backups            list the backup catalogue, newest first, with each file's state

Options
  --port PATH        use the unit at this serial port (graded as discovery grades it)
  --simulate         use the built-in simulated unit
  --resources DIR    product data directory (layouts, firmware image, translations)
  --hex FILE         update only: write this Intel HEX image instead of the one in the resources
  --clean-hex        update only: drop image records that hold only FF bytes
  --lang CODE        language of the state texts printed
  --json             print exactly one JSON object on stdout as the result
  --log-level LEVEL  debug | info | warning | error
  --log-file FILE    write the log there instead of stderr
  --wait SECONDS     without --port/--simulate: how long to wait for a unit (default 10)
  --no-verify        restore, update, recover: skip the read-back check after writing
  --from-layout N    restore, verify: migrate FILE from layout version N instead of the one the
                     catalogue records (or the oldest, for a file the catalogue does not know)
  --help, --version
)";
}

std::string commandName(Command command) {
    switch (command) {
        case Command::Ports:
            return "ports";
        case Command::Identify:
            return "identify";
        case Command::Backup:
            return "backup";
        case Command::Restore:
            return "restore";
        case Command::Update:
            return "update";
        case Command::Simulate:
            return "simulate";
        case Command::Verify:
            return "verify";
        case Command::Backups:
            return "backups";
        case Command::Recover:
            return "recover";
    }
    return "";
}

ParseOutcome parseArguments(const QStringList& arguments) {
    CliOptions options;
    QStringList positional;
    auto fail = [](const std::string& message) { return ParseOutcome{std::nullopt, message}; };
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        auto takeValue = [&](std::optional<QString>& into) -> bool {
            if (i + 1 >= arguments.size()) return false;
            into = arguments[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--version") {
            options.version = true;
        } else if (a == "--simulate") {
            options.simulate = true;
        } else if (a == "--clean-hex") {
            options.cleanHex = true;
        } else if (a == "--no-verify") {
            options.noVerify = true;
        } else if (a == "--from-layout") {
            std::optional<QString> value;
            if (!takeValue(value)) return fail("--from-layout needs a layout version N");
            bool ok = false;
            const qlonglong version = value->toLongLong(&ok);
            if (!ok || version < 0) return fail("--from-layout needs a layout version number");
            options.fromLayout = version;
        } else if (a == "--json") {
            options.json = true;
        } else if (a == "--port") {
            if (!takeValue(options.port)) return fail("--port needs a PATH");
        } else if (a == "--resources") {
            if (!takeValue(options.resources)) return fail("--resources needs a DIR");
        } else if (a == "--hex") {
            if (!takeValue(options.hex)) return fail("--hex needs a FILE");
        } else if (a == "--lang") {
            if (!takeValue(options.lang)) return fail("--lang needs a CODE");
        } else if (a == "--log-file") {
            if (!takeValue(options.logFile)) return fail("--log-file needs a FILE");
        } else if (a == "--log-level") {
            std::optional<QString> level;
            if (!takeValue(level)) return fail("--log-level needs a LEVEL");
            const std::string l = level->toStdString();
            if (l != "debug" && l != "info" && l != "warning" && l != "error")
                return fail("--log-level must be debug, info, warning or error");
            options.logLevel = l;
        } else if (a == "--wait") {
            std::optional<QString> value;
            if (!takeValue(value)) return fail("--wait needs SECONDS");
            bool ok = false;
            const double seconds = value->toDouble(&ok);
            if (!ok || seconds < 0 || !std::isfinite(seconds)) return fail("--wait needs a number of seconds");
            options.waitSeconds = seconds;
        } else if (a.startsWith("--")) {
            return fail("unknown option " + a.toStdString());
        } else {
            positional << a;
        }
    }
    if (options.help || options.version) return {options, {}};
    if (positional.isEmpty()) return fail("no command given");
    const QString command = positional.takeFirst();
    bool needsFile = false;
    if (command == "ports") {
        options.command = Command::Ports;
    } else if (command == "identify") {
        options.command = Command::Identify;
    } else if (command == "backup") {
        options.command = Command::Backup;
        needsFile = true;
    } else if (command == "restore") {
        options.command = Command::Restore;
        needsFile = true;
    } else if (command == "update") {
        options.command = Command::Update;
        needsFile = true;
    } else if (command == "simulate") {
        options.command = Command::Simulate;
    } else if (command == "verify") {
        options.command = Command::Verify;
        needsFile = true;
    } else if (command == "recover") {
        options.command = Command::Recover;
    } else if (command == "backups") {
        options.command = Command::Backups;
    } else {
        return fail("unknown command " + command.toStdString());
    }
    if (needsFile) {
        if (positional.isEmpty()) return fail(command.toStdString() + " needs a FILE");
        options.file = positional.takeFirst();
    }
    if (!positional.isEmpty()) return fail("unexpected argument " + positional.first().toStdString());
    if (options.port && options.simulate) return fail("--port and --simulate exclude each other");
    if ((options.hex || options.cleanHex) && options.command != Command::Update)
        return fail("--hex and --clean-hex belong to update");
    if (options.noVerify && options.command != Command::Restore && options.command != Command::Update &&
        options.command != Command::Recover)
        return fail("--no-verify belongs to restore, update and recover");
    if (options.fromLayout && options.command != Command::Restore && options.command != Command::Verify)
        return fail("--from-layout belongs to restore and verify");
    return {options, {}};
}

}  // namespace palmora::cli
