#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace palmora::cli {

enum class Command {
    Ports,
    Identify,
    Backup,
    Restore,
    Update,
    Simulate,
    Verify,
    Recover,
    Backups,
    Doctor,
    Report,
    Show,
    Diff
};

struct CliOptions {
    Command command = Command::Identify;
    QString file;       // backup, restore, update, verify, report, show; diff: A
    QString otherFile;  // diff: B
    // Every --port in the order given; several name several units.
    QStringList ports;
    // The only --port, when exactly one was given.
    std::optional<QString> port;
    bool all = false;  // --all: every qualifying unit discovery finds
    bool simulate = false;
    std::optional<QString> resources;
    std::optional<QString> hex;
    bool cleanHex = false;
    std::optional<QString> lang;
    bool json = false;
    std::optional<std::string> logLevel;
    std::optional<QString> logFile;
    double waitSeconds = 10;
    bool noVerify = false;
    bool dryRun = false;  // restore, update: tell what would change, write nothing
    std::optional<int64_t> fromLayout;
    bool help = false;
    bool version = false;
    // The command named beside --help, whose own help is asked for.
    std::optional<Command> helpCommand;
};

struct ParseOutcome {
    std::optional<CliOptions> options;
    std::string error;    // the usage error when options is absent, in English (for --json)
    std::string message;  // the same in the chosen language
};

ParseOutcome parseArguments(const QStringList& arguments);
// The whole help: commands, options, exit codes, environment, files and grades.
std::string usageText();
// One command's help: its arguments, the options it takes, an example.
std::string commandHelp(Command command);
std::string commandName(Command command);

}  // namespace palmora::cli
