/*
 * Turns the words of the command line into checked options or an error, and builds the help texts.
 * The tables kOptions and kCommands serve both: the parser registers its options from the first
 * and finds the command in the second, and a command's own help is put together from the two.
 * parseArguments screens the words, lets CLI11 sort options from arguments, checks the values and
 * last checks what the command allows; the first problem ends it. The table texts are keys, looked
 * up only when printed, so the language must be chosen before help is built.
 */
#include "CliOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>

#include "Console.h"
#include "Support/NativePath.h"

namespace palmora::cli {

namespace {

// One row of the option table. A field that does not apply is an empty string, not null, because
// the code tests it by its first character. The value field also decides how parseArguments
// registers the option: empty makes it a flag, anything else makes it take a word.
struct OptionSpec {
    const char* name;
    const char* shortName;  // "-h" or empty
    const char* value;      // what it takes ("PATH"), empty for a flag
    const char* need;       // the words after "needs" when the value is missing (a key)
    const char* help;       // one line for a command's own help (a key)
};

// The array's size must equal the number of rows. A size too large would compile and leave rows of
// null pointers at the end, which the loops over the table dereference.
constexpr std::array<OptionSpec, 16> kOptions{{
    {"--port", "", "PATH", "PALMORA_a PATH",
     "PALMORA_use the unit at this serial port; given several times: each port at once"},
    {"--all", "", "", "", "PALMORA_run on every qualifying unit that is found within --wait"},
    {"--simulate", "", "", "", "PALMORA_use the built-in simulated unit"},
    {"--wait", "", "SECONDS", "PALMORA_SECONDS",
     "PALMORA_without --port/--simulate: how long to wait for a unit (default 10)"},
    {"--hex", "", "FILE", "PALMORA_a FILE", "PALMORA_write this Intel HEX image instead of the one in the resources"},
    {"--clean-hex", "", "", "", "PALMORA_drop image records that hold only FF bytes"},
    {"--no-verify", "", "", "", "PALMORA_skip the read-back check after writing"},
    {"--dry-run", "", "", "", "PALMORA_show what would change on the unit, setting by setting, and write nothing"},
    {"--from-layout", "", "N", "PALMORA_a layout version N", "PALMORA_read FILE as layout version N"},
    {"--resources", "", "DIR", "PALMORA_a DIR",
     "PALMORA_product data directory (layouts, firmware image, translations)"},
    {"--lang", "", "CODE", "PALMORA_a CODE", "PALMORA_language of the texts printed"},
    {"--json", "", "", "", "PALMORA_print exactly one JSON object on stdout as the result"},
    {"--log-level", "", "LEVEL", "PALMORA_a LEVEL", "PALMORA_debug | info | warning | error"},
    {"--log-file", "", "FILE", "PALMORA_a FILE", "PALMORA_write the log into FILE (\"-\": standard error)"},
    {"--help", "-h", "", "", "PALMORA_this help"},
    {"--version", "-V", "", "", "PALMORA_the program's version"},
}};

// Matches a whole long or short name, without abbreviations. The test for an empty short name
// keeps an empty word from matching the options that have none. The pointer leads into the table
// and stays valid for the program's whole run; null means unknown.
const OptionSpec* findOption(const std::string& name) {
    for (const auto& option : kOptions)
        if (name == option.name || (*option.shortName && name == option.shortName)) return &option;
    return nullptr;
}

// The options every command takes; a command's own help names them on one line.
constexpr const char* kGeneralOptions = "--json, --lang CODE, --resources DIR, --log-level LEVEL, --log-file FILE";

// One row of the command table, read by the parser and by both kinds of help. As in OptionSpec, a
// field that does not apply is an empty string.
struct CommandSpec {
    Command command;
    const char* name;
    // Any text here makes parseArguments ask for one FILE; the two files of diff are handled there
    // by the command itself, not by counting the words of this field.
    const char* argument;  // "FILE", "A B" or empty
    const char* summary;   // its line in the whole help (a key)
    // Split into lines by rendered, so each line should be short enough for a terminal once it is
    // indented by two blanks.
    const char* details;   // what the command's own help adds: lines split by "\n" (a key), or empty
    // Its arguments for its help: the argument's column and its description (a key); empty for none.
    const char* argumentColumn;
    // When this is empty, the help leaves out the whole arguments section.
    const char* arguments;
    // Serves the command's help only. What the parser accepts is decided by the checks at the end
    // of parseArguments, so a change here usually needs one there. Each name has to be in
    // kOptions, or the help leaves it out.
    const char* options;  // the options it takes beyond the general ones, space-separated
    const char* example;
};

// Shared by identify and backup; the other commands for several units spell out their list because
// they take more.
constexpr const char* kUnitOptions = "--port --all --simulate --wait";

// clang-format off
constexpr std::array<CommandSpec, 13> kCommands{{
    {Command::Ports, "ports", "", "PALMORA_list the serial ports: path, name, USB id, serial number, \"unit\" and \"in use\"",
     "PALMORA_A port qualifies as the unit when its USB id is 0403:6001 (the unit's FTDI converter).\n\"in use\" means another program holds the port open or locked.\nA converter's latency_timer is shown where the system has one; above 1 ms it is warned of.",
     "", "", "", "palmora ports"},
    {Command::Identify, "identify", "", "PALMORA_find the unit, identify it (WhoAreYou, Version) and grade it",
     "PALMORA_Without --port and --simulate the first accepted unit is taken (see --wait).\nShows whether the port got low latency and the converter's latency_timer; a slow port\n(each command about 16 ms instead of about 5) is warned of on stderr with the fix.",
     "", "", kUnitOptions, "palmora identify --wait 30"},
    {Command::Backup, "backup", "FILE", "PALMORA_back the unit's configuration memory up into FILE",
     "PALMORA_FILE is replaced only when the new backup is complete and checked.\nNeeds a unit graded Valid or OnlyBackup.",
     "FILE", "PALMORA_the backup to write (*.k4t9); with several units a folder", kUnitOptions,
     "palmora backup unit.k4t9"},
    {Command::Restore, "restore", "FILE",
     "PALMORA_migrate the backup FILE to the layout of the unit's firmware, write it into the unit, set its clock",
     "PALMORA_FILE is never changed. Needs a unit graded Valid.",
     "FILE", "PALMORA_a backup (*.k4t9) written by backup or update",
     "--port --all --simulate --wait --no-verify --from-layout --dry-run", "palmora restore --dry-run unit.k4t9"},
    {Command::Update, "update", "FILE",
     "PALMORA_back up into FILE, write the firmware image, restore the backup migrated to the layout of the firmware now on the unit, set the clock",
     "PALMORA_The backup in FILE is kept whatever happens. Needs a unit graded Valid.",
     "FILE", "PALMORA_where the backup taken first is written (*.k4t9); with several units a folder",
     "--port --all --simulate --wait --hex --clean-hex --no-verify --dry-run", "palmora update before-update.k4t9"},
    {Command::Simulate, "simulate", "", "PALMORA_serve the simulated unit on a pseudo-terminal until SIGINT or SIGTERM",
     "PALMORA_The first line of stdout is the terminal's path; use it with --port.", "", "", "", "palmora simulate"},
    {Command::Verify, "verify", "FILE", "PALMORA_compare the unit's configuration memory with FILE migrated as a restore would",
     "PALMORA_Exit 0 when equal, 1 when not.", "FILE", "PALMORA_a backup (*.k4t9)",
     "--port --all --simulate --wait --from-layout", "palmora verify unit.k4t9"},
    {Command::Recover, "recover", "", "PALMORA_finish the newest unfinished update of the journal",
     "PALMORA_Boot loader, the whole image again, application, restore of the kept backup, clock, verify.", "", "",
     "--port --simulate --wait --no-verify", "palmora recover"},
    {Command::Backups, "backups", "", "PALMORA_list the backup catalogue, newest first, with each file's state", "", "", "", "",
     "palmora backups --json"},
    {Command::Doctor, "doctor", "", "PALMORA_check this machine for what stands between you and a working unit",
     "PALMORA_Checks the converter on USB, its driver and port, the port's permissions, the udev rule,\nModemManager, brltty, other programs holding the port and the latency timer, and says how\nto fix each. Exit 0 when every check passes, 1 otherwise.",
     "", "", "--port", "palmora doctor --port /dev/ttyUSB0"},
    {Command::Report, "report", "FILE", "PALMORA_write a diagnostic report (log tail, versions, unit, last result) into FILE",
     "PALMORA_Send FILE with a fault report; it holds no configuration data.",
     "FILE", "PALMORA_the report to write (\"-\": standard output)", "--port --simulate",
     "palmora report palmora-report.txt"},
    {Command::Show, "show", "FILE", "PALMORA_print the backup FILE's settings by name; reads no unit",
     "PALMORA_Decoded with the layout the backup catalogue records for FILE, or the oldest.",
     "FILE", "PALMORA_a backup (*.k4t9)", "--from-layout", "palmora show unit.k4t9"},
    {Command::Diff, "diff", "A B", "PALMORA_compare two backups setting by setting; reads no unit",
     "PALMORA_Exit 0 when equal, 1 when not.", "A, B", "PALMORA_two backups (*.k4t9), each read with its own layout",
     "", "palmora diff before.k4t9 after.k4t9"},
}};
// clang-format on

const CommandSpec* findCommand(const std::string& name) {
    // An exact match with regard to case. Null lets the caller tell an unknown command from a
    // known one.
    for (const auto& entry : kCommands)
        if (name == entry.name) return &entry;
    return nullptr;
}

// For a Command value that is known already, so it returns a reference and not a pointer. A value
// without a row would get the first row, ports, so a new Command needs its row in the table.
const CommandSpec& specOf(Command command) {
    for (const auto& entry : kCommands)
        if (entry.command == command) return entry;
    return kCommands[0];
}

// The command as it is typed, such as "diff A B", or just "ports" when it takes no argument.
std::string headOf(const CommandSpec& entry) {
    return std::string(entry.name) + (*entry.argument ? std::string(" ") + entry.argument : "");
}

// "  NAME VALUE" padded to the help's description column.
std::string optionColumn(const OptionSpec& option) {
    // "-h, --help" for an option with a short name, "--wait SECONDS" for one that takes a value.
    std::string head = std::string("  ") + (*option.shortName ? std::string(option.shortName) + ", " : "") +
                       option.name + (*option.value ? std::string(" ") + option.value : "");
    // Descriptions begin at column 21: "  --wait SECONDS" is 16 long and gets 5 blanks. A head of
    // 21 or more still gets one blank, so it never runs into its description.
    head.resize(std::max<size_t>(head.size() + 1, 21), ' ');
    return head;
}

// One entry of a help section: its column and its translated lines, the later ones indented below
// the first.
struct HelpLine {
    // Its length is also the indentation of the entry's later lines.
    const char* column;  // with its indentation and padding
    const char* key;     // lines split by "\n"
};

// Puts the column before the first line of the text and as many blanks before each later one. With
// a column of 21, "a\nb" becomes the column and "a", then 21 blanks and "b". The result ends in a
// newline whatever the text holds, and an empty text still gives one line.
std::string rendered(const std::string& column, const std::string& text) {
    std::string out = column;
    const std::string indent(column.size(), ' ');
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        // On the last line end is npos; the count is then far larger than the text, and substr
        // stops at its end.
        out += text.substr(start, end - start) + "\n";
        if (end == std::string::npos) break;
        out += indent;
        start = end + 1;
    }
    return out;
}

// The title and each key are translated here, at the time of the call, so the tables of lines can
// hold plain keys. It adds no blank line after the section; the callers place those.
std::string section(const char* title, std::initializer_list<HelpLine> lines) {
    std::string out = said(title) + "\n";
    for (const HelpLine& line : lines) out += rendered(line.column, said(line.key));
    return out;
}

// clang-format off
std::string optionsText() {
    // The whole help's own option list, worded more fully than the help fields of kOptions and not
    // built from them: a new option has to be added in both places. The columns are padded by hand
    // to 21, the width optionColumn uses. The last entry has a column of two blanks, so its
    // sentence starts at the left edge of the section.
    return section("PALMORA_Options", {
        {"  --port PATH        ", "PALMORA_use the unit at this serial port (no USB-id filter; still identified and graded);\ngiven several times: the task runs on each port at once"},
        {"  --all              ", "PALMORA_run the task on every qualifying unit found within --wait\n(several units: backup and update take a FOLDER and write one\nSERIAL_YYYYMMDD-HHMMSS.k4t9 per unit into it, the port's name without a serial)"},
        {"  --simulate         ", "PALMORA_use the built-in simulated unit"},
        {"  --resources DIR    ", "PALMORA_product data: layouts (*.json), one firmware image (*.hex), translations;\ndefault: the installed one"},
        {"  --hex FILE         ", "PALMORA_update only: write this Intel HEX image instead of the one in the resources"},
        {"  --clean-hex        ", "PALMORA_update only: drop image records that hold only FF bytes"},
        {"  --lang CODE        ", "PALMORA_language of the state texts printed (default: the stored or system language)"},
        {"  --json             ", "PALMORA_print exactly one JSON object on stdout as the result"},
        {"  --log-level LEVEL  ", "PALMORA_debug | info | warning | error (default: info, into the log file)"},
        {"  --log-file FILE    ", "PALMORA_write the log into FILE instead of the rotating log (\"-\": standard error)"},
        {"  --wait SECONDS     ", "PALMORA_without --port/--simulate: how long to wait for a unit (default 10)"},
        {"  --no-verify        ", "PALMORA_restore, update, recover: skip the read-back check after writing"},
        {"  --dry-run          ", "PALMORA_restore, update: show what would change on the unit and write nothing"},
        {"  --from-layout N    ", "PALMORA_restore, verify, show: migrate or decode FILE from layout version N"},
        {"  -h, --help         ", "PALMORA_this help; \"palmora COMMAND --help\" shows one command's help"},
        {"  -V, --version      ", "PALMORA_the program's version"},
        {"  ", "PALMORA_--opt=value and --opt value are the same."},
    });
}

// The sections that follow the options. The newline in front separates them from optionsText,
// which ends without a blank line. Within a section the columns may differ in width, as with the
// signal exit codes, because each entry indents its later lines by its own column.
std::string trailerText() {
    return "\n" +
        section("PALMORA_Exit codes", {
            {"  0    ", "PALMORA_success"},
            {"  1    ", "PALMORA_the task ran and failed (an error answer, no answer, the unit went away, a failed write)"},
            {"  2    ", "PALMORA_usage error, or an input that cannot be used (backup, image, target path, product data)"},
            {"  3    ", "PALMORA_no unit found in time, or the unit's grade does not allow the task\nseveral units: 0 when every unit succeeded, 1 when any failed, 3 when none was found\n(each unit's own code is in its result)"},
            {"  130, 143, 129  ", "PALMORA_stopped by SIGINT, SIGTERM or SIGHUP"},
        }) + "\n" +
        section("PALMORA_Grades", {
            {"  Valid       ", "PALMORA_a supported unit whose firmware the layouts know: every task"},
            {"  OnlyBackup  ", "PALMORA_its firmware is newer than the newest layout: backup only"},
            {"  InvalidUc   ", "PALMORA_its micro-controller is not supported by the layouts: no task"},
            {"  Invalid     ", "PALMORA_not a supported unit, or it did not answer as one: no task"},
        }) + "\n" +
        section("PALMORA_Environment", {
            {"  PALMORA_RESOURCES  ", "PALMORA_product data directory when --resources is not given"},
            {"  XDG_STATE_HOME     ", "PALMORA_base of the log and the update journal (default ~/.local/state)"},
            {"  XDG_DATA_HOME      ", "PALMORA_base of the backup catalogue (default ~/.local/share)"},
            {"  XDG_CONFIG_HOME    ", "PALMORA_base of the settings (default ~/.config)"},
        }) + "\n" +
        section("PALMORA_Files", {
            {"  $XDG_STATE_HOME/palmora-tool/palmora.log       ", "PALMORA_the log (rotated, info level by default)"},
            {"  $XDG_DATA_HOME/palmora-tool/backups.jsonl      ", "PALMORA_the backup catalogue"},
            {"  $XDG_STATE_HOME/palmora-tool/updates.jsonl     ", "PALMORA_the update journal"},
            {"  $XDG_STATE_HOME/palmora-tool/last-result.json  ", "PALMORA_each unit's last result, for \"palmora report\""},
            {"  $XDG_CONFIG_HOME/Quellbrink/palmora-tool.conf  ", "PALMORA_the settings (the language), shared with the wizard"},
        }) + "\n" +
        said("PALMORA_If no unit is found, \"palmora doctor\" tells what stands in the way.") + "\n";
}
// clang-format on

// A summary begins the command's help as a sentence.
std::string capitalized(const std::string& text) {
    // Goes through QString so that the first character is changed and not the first byte: a
    // translated summary may begin with a letter that takes two bytes in UTF-8, as "ü" does.
    QString sentence = QString::fromStdString(text);
    if (!sentence.isEmpty()) sentence[0] = sentence[0].toUpper();
    return sentence.toStdString();
}

}  // namespace

// The whole help: usage line, a line per command in table order, the options, then the closing
// sections.
std::string usageText() {
    std::string text =
        said("PALMORA_Usage: palmora [OPTIONS] COMMAND [ARGS]") + "\n\n" + said("PALMORA_Commands") + "\n";
    for (const auto& entry : kCommands) {
        std::string head = headOf(entry);
        // With the two blanks put in front below, 19 makes the summaries start at column 21, in
        // line with the options. The summary is not passed through rendered, so it has to be a
        // single line.
        head.resize(std::max<size_t>(head.size() + 1, 19), ' ');
        text += "  " + head + said(entry.summary) + "\n";
    }
    return text + "\n" + optionsText() + trailerText();
}

// One command's help, made from its table row. Sections without content are left out with their
// title; usage, summary, general options and example are there for every command.
std::string commandHelp(Command command) {
    const CommandSpec& entry = specOf(command);
    std::string text = said("PALMORA_Usage: palmora [OPTIONS] %1", {headOf(entry)}) + "\n\n" +
                       capitalized(said(entry.summary)) + ".\n";
    // With a column of two blanks each line of the details is indented by two.
    if (*entry.details) text += rendered("  ", said(entry.details));
    if (*entry.arguments) {
        std::string column = std::string("  ") + entry.argumentColumn;
        // The same column as in optionColumn, so arguments and options line up.
        column.resize(std::max<size_t>(column.size() + 1, 21), ' ');
        text += "\n" + said("PALMORA_Arguments") + "\n" + rendered(column, said(entry.arguments));
    }
    if (*entry.options) {
        text += "\n" + said("PALMORA_Options") + "\n";
        std::string list = entry.options;
        size_t start = 0;
        // Walks the names between blanks. For "--port --all" the first name spans 0 to 6 and the
        // second 7 to 12; start then becomes 13, past the end, and the loop stops. An empty list
        // was ruled out above. The options appear in the order of this list, not in that of
        // kOptions.
        while (start < list.size()) {
            const size_t end = std::min(list.find(' ', start), list.size());
            if (const OptionSpec* option = findOption(list.substr(start, end - start)))
                text += optionColumn(*option) + said(option->help) + "\n";
            start = end + 1;
        }
    }
    // Named in one line only; the whole help describes them.
    text += "\n" + said("PALMORA_General options: %1", {kGeneralOptions}) + "\n";
    text += "\n" + said("PALMORA_Example") + "\n  " + entry.example + "\n";
    // clang-format off
    text += "\n" + said("PALMORA_\"palmora --help\" lists every command, the exit codes, the environment and the files.") + "\n";
    // clang-format on
    return text;
}

// The name as typed and as the table has it; it is not translated.
std::string commandName(Command command) { return specOf(command).name; }

// Takes the full argument list with the program's name first. The outcome holds either the options
// and two empty texts, or no options and the error in English and in the chosen language. It does
// not print or exit, and it looks at no file: whether a path can be used is for the command to
// find out.
ParseOutcome parseArguments(const QStringList& arguments) {
    // The English for --json and the log, the chosen language for people.
    auto fail = [](const char* key, std::initializer_list<std::string> arguments = {}) {
        // The same key and arguments go to both lookups, so the two texts cannot drift apart.
        return ParseOutcome{std::nullopt, english(key, arguments), said(key, arguments)};
    };
    // The words for what is missing are a key as well, so they are translated first, each into the
    // language of the sentence they are put into.
    auto needs = [](const std::string& name, const OptionSpec& option) {
        return ParseOutcome{std::nullopt, english("PALMORA_%1 needs %2", {name, english(option.need)}),
                            said("PALMORA_%1 needs %2", {name, said(option.need)})};
    };
    // The parser sees the arguments' own bytes, so file names that are not UTF-8 come back unchanged.
    std::vector<std::string> words;
    // Starts at 1 to leave out the program's name.
    for (qsizetype i = 1; i < arguments.size(); ++i) words.push_back(nativePath(arguments[i]).toStdString());

    // "--flag=value" and "--opt=" are told apart here: the parser would take "--json=true" as a
    // flag's value and an empty "--port=" as a request for the next argument.
    for (const std::string& word : words) {
        // After a bare "--" the words are arguments, so a file may have a name such as "--a=b".
        if (word == "--") break;
        const size_t eq = word.find('=');
        // Lets through words without two leading dashes, those without "=", and "--=x", where the
        // name would be empty (eq is 2). The first "=" splits, so a value may contain more of
        // them.
        if (word.rfind("--", 0) != 0 || eq == std::string::npos || eq <= 2) continue;
        const std::string name = word.substr(0, eq);
        const OptionSpec* option = findOption(name);
        // Refused here already, so that the message names the option without its value.
        if (!option) return fail("PALMORA_unknown option %1", {name});
        if (!*option->value) return fail("PALMORA_%1 takes no value", {name});
        // In "--wait=" the "=" is at 6 and the length is 7, so nothing follows it.
        if (eq + 1 == word.size()) return needs(name, *option);
    }

    CLI::App app{"", "palmora"};
    app.set_help_flag();  // the help is ours: the whole one or a command's own
    // Unknown words are collected instead of thrown as an error; the loop over remaining() below
    // reports them in our own words.
    app.allow_extras();
    // These defaults reach only options added later, so this has to come before the loop. With
    // TakeLast a repeated option is no error: "--lang de --lang en" gives en.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)->disable_flag_override();
    CliOptions options;
    // The parser keeps a reference to each string until it has parsed. A map's entries stay where
    // they are when others are added; a vector's could move and leave those references dangling.
    std::map<std::string, std::string> values;
    // The pointers belong to app, so the map is of use only while app lives. It has an entry for
    // every row of kOptions.
    std::map<std::string, CLI::Option*> given;
    std::vector<std::string> ports;
    for (const auto& option : kOptions) {
        const std::string names = *option.shortName ? std::string(option.shortName) + "," + option.name : option.name;
        // The one option that gathers its values: TakeAll replaces the TakeLast default, so each
        // --port adds a path to ports.
        if (std::string(option.name) == "--port") {
            // Each --port takes one path; the next word is an argument again.
            given[option.name] = app.add_option(names, ports)
                                     ->expected(1)
                                     ->allow_extra_args(false)
                                     ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        } else if (*option.value) {
            given[option.name] = app.add_option(names, values[option.name]);
        } else {
            // A flag binds no variable; isGiven reads its count after the parse.
            given[option.name] = app.add_flag(names);
        }
    }
    std::vector<std::string> positional;
    // Takes any number of arguments, none included. How many are right depends on the command,
    // which is known only after the parse, and the message can then name it.
    app.add_option("ARGS", positional)->expected(0, INT_MAX)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);

    // CLI11's parse from a vector takes the words from the back, so they have to be handed over in
    // reverse.
    std::vector<std::string> reversed(words.rbegin(), words.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ArgumentMismatch& e) {
        // A value option at the very end: "--port: 1 required TEXT missing".
        const std::string what = e.what();
        // The colon makes sure that a whole name was matched. The parser's message is turned into
        // the same wording an empty value gets.
        for (const auto& option : kOptions)
            if (*option.value && what.rfind(std::string(option.name) + ":", 0) == 0) return needs(option.name, option);
        // The parser's own words, which no table knows.
        return ParseOutcome{std::nullopt, what, what};
    } catch (const std::exception& e) {
        return ParseOutcome{std::nullopt, e.what(), e.what()};
    }
    // The first unknown word is enough to stop. A "--" left among them is only the separator.
    for (const std::string& extra : app.remaining()) {
        if (extra == "--") continue;
        // For a word with two dashes only the part before "=" is named; a short option such as
        // "-x" is shown whole.
        const std::string name = extra.rfind("--", 0) == 0 ? extra.substr(0, extra.find('=')) : extra;
        return fail("PALMORA_unknown option %1", {name});
    }

    // at() throws for a name that is not in kOptions, so the names used below have to match the
    // table exactly. Both lambdas capture by reference and are used only inside this function.
    auto isGiven = [&](const char* name) { return given.at(name)->count() > 0; };
    // Undoes the conversion made when words was filled: the bytes become a QString again in the
    // way paths are kept elsewhere in the program. Only for options that take a value and are not
    // --port, whose paths are in ports.
    auto text = [&](const char* name) { return pathFromNative(QByteArray::fromStdString(values.at(name))); };
    // An option given with an empty value, as in --port "", is as good as none.
    for (const auto& option : kOptions)
        if (*option.value && isGiven(option.name) && std::string(option.name) != "--port" &&
            values.at(option.name).empty())
            return needs(option.name, option);
    // Every --port must have brought exactly one path, and none may be empty. It is tested apart
    // from the other options because its values are in ports and not in values.
    if (given.at("--port")->count() != ports.size() ||
        std::any_of(ports.begin(), ports.end(), [](const std::string& p) { return p.empty(); }))
        return needs("--port", *findOption("--port"));

    options.help = isGiven("--help");
    options.version = isGiven("--version");
    options.simulate = isGiven("--simulate");
    options.cleanHex = isGiven("--clean-hex");
    options.json = isGiven("--json");
    options.noVerify = isGiven("--no-verify");
    options.dryRun = isGiven("--dry-run");
    options.all = isGiven("--all");
    // Keeps the order of the command line.
    for (const std::string& port : ports) {
        const QString path = pathFromNative(QByteArray::fromStdString(port));
        // One unit never runs two tasks at once.
        if (options.ports.contains(path)) return fail("PALMORA_the port %1 is named twice with --port", {port});
        options.ports << path;
    }
    // With two or more paths options.port stays unset and only the list holds them, so code that
    // looks at port alone handles a single named unit.
    if (options.ports.size() == 1) options.port = options.ports.first();
    if (isGiven("--resources")) options.resources = text("--resources");
    if (isGiven("--hex")) options.hex = text("--hex");
    if (isGiven("--lang")) options.lang = text("--lang");
    if (isGiven("--log-file")) options.logFile = text("--log-file");
    if (isGiven("--log-level")) {
        // Only these four spellings in lower case are accepted.
        const std::string& l = values.at("--log-level");
        if (l != "debug" && l != "info" && l != "warning" && l != "error")
            return fail("PALMORA_--log-level must be debug, info, warning or error");
        options.logLevel = l;
    }
    if (isGiven("--wait")) {
        bool ok = false;
        const double seconds = text("--wait").toDouble(&ok);
        if (!ok || seconds < 0 || !std::isfinite(seconds)) return fail("PALMORA_--wait needs a number of seconds");
        options.waitSeconds = seconds;
    }
    if (isGiven("--from-layout")) {
        bool ok = false;
        // Whole decimal numbers from 0 up; "1.5", "-1" and a number too large for the type are
        // refused.
        const qlonglong version = text("--from-layout").toLongLong(&ok);
        if (!ok || version < 0) return fail("PALMORA_--from-layout needs a layout version number");
        options.fromLayout = version;
    }

    // Looked up before the help is decided on, as the help needs it. Null stands for no command
    // and for an unknown one; both are told apart further down.
    const CommandSpec* entry = positional.empty() ? nullptr : findCommand(positional.front());
    // Help comes before all checks of the command, so it is shown for an incomplete line too. With
    // an unknown command helpCommand stays unset and no error is given.
    if (options.help) {
        // "palmora backup --help" and "palmora --help backup" both show backup's own help.
        if (entry) options.helpCommand = entry->command;
        return {options, {}, {}};
    }
    // Needs no command either; when both are given, --help goes first.
    if (options.version) return {options, {}, {}};
    // Has to come before the next check, whose message uses the first argument.
    if (positional.empty()) return fail("PALMORA_no command given");
    if (!entry) return fail("PALMORA_unknown command %1", {positional.front()});
    options.command = entry->command;
    // The index of the first argument the command has not used; position 0 is the command itself.
    size_t next = 1;
    // Comes before the general case, since the argument field of diff is not empty either and
    // would be taken for a single FILE.
    if (entry->command == Command::Diff) {
        if (positional.size() < 3 || positional[1].empty() || positional[2].empty())
            return fail("PALMORA_diff needs two backup files A and B");
        options.file = pathFromNative(QByteArray::fromStdString(positional[1]));
        options.otherFile = pathFromNative(QByteArray::fromStdString(positional[2]));
        next = 3;
    } else if (*entry->argument) {
        // An empty word, as in backup "", counts as no FILE.
        if (positional.size() < 2 || positional[1].empty()) return fail("PALMORA_%1 needs a FILE", {entry->name});
        options.file = pathFromNative(QByteArray::fromStdString(positional[1]));
        next = 2;
    }
    // For "backup a.k4t9 b" next is 2 and there are 3 words, so b is reported. A command without
    // an argument leaves next at 1 and refuses any further word.
    if (positional.size() > next) return fail("PALMORA_unexpected argument %1", {positional[next]});

    const Command c = options.command;
    // The three ways to choose units rule each other out in pairs. This is checked before the
    // rules for single commands, so a contradiction is reported as such whatever the command.
    if (!options.ports.isEmpty() && options.simulate) return fail("PALMORA_--port and --simulate exclude each other");
    if (options.all && !options.ports.isEmpty()) return fail("PALMORA_--all and --port exclude each other");
    if (options.all && options.simulate) return fail("PALMORA_--all and --simulate exclude each other");
    // The commands that can run on more than one unit at once. Both --all and a second --port
    // depend on this, and the messages below repeat the list in words, so a change has to be made
    // in all three.
    const bool severalUnits = c == Command::Identify || c == Command::Backup || c == Command::Restore ||
                              c == Command::Update || c == Command::Verify;
    if (options.all && !severalUnits)
        return fail("PALMORA_--all belongs to identify, backup, restore, update and verify");
    // A single --port passes this check with any command.
    if (options.ports.size() > 1 && !severalUnits)
        return fail("PALMORA_several --port belong to identify, backup, restore, update and verify");
    // From here on, options that would have no effect on the chosen command are refused rather
    // than ignored, so nobody believes that, say, --dry-run protected a unit during a command that
    // does not know it.
    if ((options.hex || options.cleanHex) && c != Command::Update)
        return fail("PALMORA_--hex and --clean-hex belong to update");
    if (options.noVerify && c != Command::Restore && c != Command::Update && c != Command::Recover)
        return fail("PALMORA_--no-verify belongs to restore, update and recover");
    if (options.dryRun && c != Command::Restore && c != Command::Update)
        return fail("PALMORA_--dry-run belongs to restore and update");
    if (options.fromLayout && c != Command::Restore && c != Command::Verify && c != Command::Show)
        return fail("PALMORA_--from-layout belongs to restore, verify and show");
    // Both texts are empty on success; the caller tells the two outcomes apart by whether the
    // options are there.
    return {options, {}, {}};
}

}  // namespace palmora::cli
