#include "CliOptions.h"

#include <array>
#include <cmath>

namespace palmora::cli {

namespace {

struct CommandSpec {
    Command command;
    const char* name;
    const char* argument;  // "FILE" or empty
    const char* summary;
    const char* details;  // what the command's own help adds
};

constexpr std::array<CommandSpec, 11> kCommands{{
    {Command::Ports, "ports", "", "list the serial ports: path, name, USB id, serial number, \"unit\" and \"in use\"",
     "  A port qualifies as the unit when its USB id is 0403:6001 (the unit's FTDI converter).\n"
     "  \"in use\" means another program holds the port open or locked.\n"
     "  A converter's latency_timer is shown where the system has one; above 1 ms it is warned of.\n"},
    {Command::Identify, "identify", "", "find the unit, identify it (WhoAreYou, Version) and grade it",
     "  Without --port and --simulate the first accepted unit is taken (see --wait).\n"
     "  Shows whether the port got low latency and the converter's latency_timer; a slow port\n"
     "  (each command about 16 ms instead of about 5) is warned of on stderr with the fix.\n"},
    {Command::Backup, "backup", "FILE", "back the unit's configuration memory up into FILE",
     "  FILE is replaced only when the new backup is complete and checked.\n"
     "  Needs a unit graded Valid or OnlyBackup.\n"},
    {Command::Restore, "restore", "FILE",
     "migrate the backup FILE to the newest layout, write it into the unit, set its clock",
     "  FILE is never changed. Needs a unit graded Valid.\n"
     "  Options: --no-verify, --from-layout N.\n"},
    {Command::Update, "update", "FILE",
     "back up into FILE, write the firmware image, restore the backup, set the clock",
     "  The backup in FILE is kept whatever happens. Needs a unit graded Valid.\n"
     "  Options: --hex FILE, --clean-hex, --no-verify.\n"},
    {Command::Simulate, "simulate", "", "serve the simulated unit on a pseudo-terminal until SIGINT or SIGTERM",
     "  The first line of stdout is the terminal's path; use it with --port.\n"},
    {Command::Verify, "verify", "FILE", "compare the unit's configuration memory with FILE migrated as a restore would",
     "  Exit 0 when equal, 1 when not. Option: --from-layout N.\n"},
    {Command::Recover, "recover", "", "finish the newest unfinished update of the journal",
     "  Boot loader, the whole image again, application, restore of the kept backup, clock, verify.\n"
     "  Option: --no-verify.\n"},
    {Command::Backups, "backups", "", "list the backup catalogue, newest first, with each file's state", ""},
    {Command::Doctor, "doctor", "", "check this machine for what stands between you and a working unit",
     "  Checks the converter on USB, its driver and port, the port's permissions, the udev rule,\n"
     "  ModemManager, brltty, other programs holding the port and the latency timer, and says how\n"
     "  to fix each. Exit 0 when every check passes, 1 otherwise.\n"},
    {Command::Report, "report", "FILE", "write a diagnostic report (log tail, versions, unit, last result) into FILE",
     "  Send FILE with a fault report; it holds no configuration data.\n"},
}};

const CommandSpec* findCommand(const QString& name) {
    for (const auto& entry : kCommands)
        if (name == QLatin1String(entry.name)) return &entry;
    return nullptr;
}

const CommandSpec& specOf(Command command) {
    for (const auto& entry : kCommands)
        if (entry.command == command) return entry;
    return kCommands[0];
}

constexpr const char* kOptionsText = R"(Options
  --port PATH        use the unit at this serial port (no USB-id filter; still identified and graded);
                     given several times, the task runs on each port at once
  --all              run the task on every qualifying unit found within --wait; backup and update
                     then take a FOLDER and write SERIAL_YYYYMMDD-HHMMSS.k4t9 for each unit
  --simulate         use the built-in simulated unit
  --resources DIR    product data: layouts (*.json), one firmware image (*.hex), translations;
                     default: the installed one
  --hex FILE         update only: write this Intel HEX image instead of the one in the resources
  --clean-hex        update only: drop image records that hold only FF bytes
  --lang CODE        language of the state texts printed (default: the stored or system language)
  --json             print exactly one JSON object on stdout as the result
  --log-level LEVEL  debug | info | warning | error (default: info, into the log file)
  --log-file FILE    write the log into FILE instead of the rotating log ("-": standard error)
  --wait SECONDS     without --port/--simulate: how long to wait for a unit (default 10)
  --no-verify        restore, update, recover: skip the read-back check after writing
  --from-layout N    restore, verify: migrate FILE from layout version N
  -h, --help         this help; "palmora COMMAND --help" shows one command's help
  -V, --version      the program's version
  --opt=value and --opt value are the same.
)";

constexpr const char* kTrailerText = R"(
Exit codes
  0    success
  1    the task ran and failed (an error answer, no answer, the unit went away, a failed write)
  2    usage error, or an input that cannot be used (backup, image, target path, product data)
  3    no unit found in time, or the unit's grade does not allow the task
       several units: 0 when every unit succeeded, 1 when any failed, 3 when none was found
  130, 143, 129  stopped by SIGINT, SIGTERM or SIGHUP

Grades
  Valid       a supported unit whose firmware the layouts know: every task
  OnlyBackup  its firmware is newer than the newest layout: backup only
  InvalidUc   its micro-controller is not supported by the layouts: no task
  Invalid     not a supported unit, or it did not answer as one: no task

Environment
  PALMORA_RESOURCES  product data directory when --resources is not given
  XDG_STATE_HOME     base of the log and the update journal (default ~/.local/state)
  XDG_DATA_HOME      base of the backup catalogue (default ~/.local/share)

Files
  $XDG_STATE_HOME/palmora-tool/palmora.log     the log (rotated, info level by default)
  $XDG_DATA_HOME/palmora-tool/backups.jsonl    the backup catalogue
  $XDG_STATE_HOME/palmora-tool/updates.jsonl   the update journal

If no unit is found, "palmora doctor" tells what stands in the way.
)";

}  // namespace

std::string usageText() {
    std::string text = "Usage: palmora [OPTIONS] COMMAND [ARGS]\n\nCommands\n";
    for (const auto& entry : kCommands) {
        std::string head = std::string(entry.name) + (*entry.argument ? std::string(" ") + entry.argument : "");
        head.resize(std::max<size_t>(head.size() + 1, 19), ' ');
        text += "  " + head + entry.summary + "\n";
    }
    return text + "\n" + kOptionsText + kTrailerText;
}

std::string commandHelp(Command command) {
    const CommandSpec& entry = specOf(command);
    std::string text = std::string("Usage: palmora [OPTIONS] ") + entry.name +
                       (*entry.argument ? std::string(" ") + entry.argument : "") + "\n\n  " + entry.summary + ".\n" +
                       entry.details + "\n" + kOptionsText + kTrailerText;
    return text;
}

std::string commandName(Command command) { return specOf(command).name; }

ParseOutcome parseArguments(const QStringList& arguments) {
    CliOptions options;
    QStringList positional;
    auto fail = [](const std::string& message) { return ParseOutcome{std::nullopt, message}; };
    bool optionsEnded = false;
    for (int i = 1; i < arguments.size(); ++i) {
        QString a = arguments[i];
        if (optionsEnded || !a.startsWith('-') || a == "-") {
            positional << a;
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        // --opt=value is the same as --opt value.
        std::optional<QString> inlineValue;
        if (a.startsWith("--")) {
            const qsizetype eq = a.indexOf('=');
            if (eq > 2) {
                inlineValue = a.mid(eq + 1);
                a = a.left(eq);
            }
        }
        const std::string name = a.toStdString();
        auto flag = [&](bool& into) -> std::optional<std::string> {
            if (inlineValue) return name + " takes no value";
            into = true;
            return std::nullopt;
        };
        auto value = [&](const char* what, QString& into) -> std::optional<std::string> {
            if (inlineValue) {
                into = *inlineValue;
            } else if (i + 1 < arguments.size()) {
                into = arguments[++i];
            } else {
                return name + " needs " + what;
            }
            if (into.isEmpty()) return name + " needs " + what;
            return std::nullopt;
        };
        QString text;
        std::optional<std::string> problem;
        if (a == "--help" || a == "-h") {
            problem = flag(options.help);
        } else if (a == "--version" || a == "-V") {
            problem = flag(options.version);
        } else if (a == "--simulate") {
            problem = flag(options.simulate);
        } else if (a == "--clean-hex") {
            problem = flag(options.cleanHex);
        } else if (a == "--json") {
            problem = flag(options.json);
        } else if (a == "--no-verify") {
            problem = flag(options.noVerify);
        } else if (a == "--all") {
            problem = flag(options.all);
        } else if (a == "--port") {
            if (!(problem = value("a PATH", text))) {
                if (options.ports.contains(text)) return fail("the port " + text.toStdString() + " is named twice with --port");
                options.ports << text;
            }
        } else if (a == "--resources") {
            if (!(problem = value("a DIR", text))) options.resources = text;
        } else if (a == "--hex") {
            if (!(problem = value("a FILE", text))) options.hex = text;
        } else if (a == "--lang") {
            if (!(problem = value("a CODE", text))) options.lang = text;
        } else if (a == "--log-file") {
            if (!(problem = value("a FILE", text))) options.logFile = text;
        } else if (a == "--log-level") {
            if (!(problem = value("a LEVEL", text))) {
                const std::string l = text.toStdString();
                if (l != "debug" && l != "info" && l != "warning" && l != "error")
                    return fail("--log-level must be debug, info, warning or error");
                options.logLevel = l;
            }
        } else if (a == "--wait") {
            if (!(problem = value("SECONDS", text))) {
                bool ok = false;
                const double seconds = text.toDouble(&ok);
                if (!ok || seconds < 0 || !std::isfinite(seconds)) return fail("--wait needs a number of seconds");
                options.waitSeconds = seconds;
            }
        } else if (a == "--from-layout") {
            if (!(problem = value("a layout version N", text))) {
                bool ok = false;
                const qlonglong version = text.toLongLong(&ok);
                if (!ok || version < 0) return fail("--from-layout needs a layout version number");
                options.fromLayout = version;
            }
        } else {
            return fail("unknown option " + name);
        }
        if (problem) return fail(*problem);
    }
    const CommandSpec* entry = positional.isEmpty() ? nullptr : findCommand(positional.first());
    if (options.help) {
        // "palmora backup --help" and "palmora --help backup" both show backup's own help.
        if (entry) options.helpCommand = entry->command;
        return {options, {}};
    }
    if (options.version) return {options, {}};
    if (positional.isEmpty()) return fail("no command given");
    if (!entry) return fail("unknown command " + positional.first().toStdString());
    positional.removeFirst();
    options.command = entry->command;
    if (*entry->argument) {
        if (positional.isEmpty()) return fail(std::string(entry->name) + " needs a FILE");
        options.file = positional.takeFirst();
        if (options.file.isEmpty()) return fail(std::string(entry->name) + " needs a FILE");
    }
    if (!positional.isEmpty()) return fail("unexpected argument " + positional.first().toStdString());
    if (options.ports.size() == 1) options.port = options.ports.first();
    if (!options.ports.isEmpty() && options.simulate) return fail("--port and --simulate exclude each other");
    if (options.all && !options.ports.isEmpty()) return fail("--all and --port exclude each other");
    if (options.all && options.simulate) return fail("--all and --simulate exclude each other");
    const Command c = options.command;
    const bool severalUnits = c == Command::Identify || c == Command::Backup || c == Command::Restore ||
                              c == Command::Update || c == Command::Verify;
    if (options.all && !severalUnits) return fail("--all belongs to identify, backup, restore, update and verify");
    if (options.ports.size() > 1 && !severalUnits)
        return fail("several --port belong to identify, backup, restore, update and verify");
    if ((options.hex || options.cleanHex) && c != Command::Update)
        return fail("--hex and --clean-hex belong to update");
    if (options.noVerify && c != Command::Restore && c != Command::Update && c != Command::Recover)
        return fail("--no-verify belongs to restore, update and recover");
    if (options.fromLayout && c != Command::Restore && c != Command::Verify)
        return fail("--from-layout belongs to restore and verify");
    return {options, {}};
}

}  // namespace palmora::cli
