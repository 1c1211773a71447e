/*
 * Checks the command-line parser and the help texts directly, without starting the binary or
 * touching a port. A parse yields either filled options or an error text: valid lines must reach
 * the right fields, and wrong ones must leave the options empty and open with the right message.
 * Help requests count as successful parses that may carry a command, and the texts printed for
 * them are checked apart from the parser. The last test takes file names through the parser and
 * back to their raw bytes.
 */
#include <gtest/gtest.h>

#include "CliOptions.h"
#include "Support/NativePath.h"

using namespace palmora;
using namespace palmora::cli;

namespace {

// The parser expects the program's name as the first word, as in argv; adding it here lets the
// tests list only what a user types after it.
ParseOutcome parse(const QStringList& arguments) { return parseArguments(QStringList{"palmora"} + arguments); }

TEST(CliOptionsTest, OptionsMayStandBeforeOrAfterTheCommandInEitherForm) {
    // Three spellings of one command line, with the options before the command, after it and ahead
    // of a "--". All must give the same fields.
    for (const QStringList& arguments :
         {QStringList{"--port", "/dev/a", "--no-verify", "--from-layout=2", "restore", "f.k4t9"},
          QStringList{"restore", "--port=/dev/a", "f.k4t9", "--from-layout", "2", "--no-verify"},
          QStringList{"restore", "--port", "/dev/a", "--no-verify", "--from-layout", "2", "--", "f.k4t9"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const auto outcome = parse(arguments);
        // The options are dereferenced next, so a failed parse has to end the test here and show
        // its error.
        ASSERT_TRUE(outcome.options) << outcome.error;
        const CliOptions& o = *outcome.options;
        EXPECT_EQ(o.command, Command::Restore);
        EXPECT_EQ(o.file, "f.k4t9");
        EXPECT_EQ(o.port, QString("/dev/a"));
        // A single port fills both `port` and `ports`; with several, only the list is set, as the
        // next test shows.
        EXPECT_EQ(o.ports, QStringList{"/dev/a"});
        EXPECT_TRUE(o.noVerify);
        EXPECT_EQ(o.fromLayout, 2);
    }
    // After "--" a word that looks like an option is a file; "-" is a file anywhere.
    EXPECT_EQ(parse({"backup", "--", "--json"}).options->file, "--json");
    EXPECT_EQ(parse({"report", "-"}).options->file, "-");
    // A later value replaces an earlier one, as it always did.
    EXPECT_EQ(parse({"--lang", "en", "--lang", "de", "ports"}).options->lang, QString("de"));
}

TEST(CliOptionsTest, TheNewCommandsAndOptionsReachTheirFields) {
    // Repeated ports add up in the order given, on both sides of the command. This differs from
    // --lang, where the last value wins.
    const auto several = parse({"--port", "/dev/a", "backup", "--port", "/dev/b", "out"});
    ASSERT_TRUE(several.options) << several.error;
    EXPECT_EQ(several.options->ports, (QStringList{"/dev/a", "/dev/b"}));
    EXPECT_FALSE(several.options->port) << "several ports are no single port";
    EXPECT_EQ(several.options->file, "out");

    const auto all = parse({"--all", "--wait", "30", "identify"});
    ASSERT_TRUE(all.options) << all.error;
    EXPECT_TRUE(all.options->all);
    EXPECT_EQ(all.options->waitSeconds, 30);

    const auto dry = parse({"update", "--dry-run", "f.k4t9"});
    ASSERT_TRUE(dry.options) << dry.error;
    EXPECT_TRUE(dry.options->dryRun);

    // The same option that restore takes must reach the same field for show.
    const auto show = parse({"show", "--from-layout", "1", "f.k4t9"});
    ASSERT_TRUE(show.options) << show.error;
    EXPECT_EQ(show.options->command, Command::Show);
    EXPECT_EQ(show.options->fromLayout, 1);

    const auto diff = parse({"diff", "a.k4t9", "b.k4t9"});
    ASSERT_TRUE(diff.options) << diff.error;
    EXPECT_EQ(diff.options->command, Command::Diff);
    // The order of the two files is kept: the first word goes to `file`, the second to
    // `otherFile`.
    EXPECT_EQ(diff.options->file, "a.k4t9");
    EXPECT_EQ(diff.options->otherFile, "b.k4t9");
}

TEST(CliOptionsTest, UsageErrorsSayWhatIsWrong) {
    struct Case {
        QStringList arguments;
        const char* error;
    };
    // Each case breaks one rule, so the message cannot come from another check. An empty value
    // counts as a missing one, as for --port and FILE. The -1 after --wait is taken as its value
    // and refused as a number, not as an unknown option, and "inf" is refused although
    // floating-point parsers commonly accept it.
    for (const Case& c : {
             // The empty list leaves only the program's name that parse() adds.
             Case{{}, "no command given"},
             Case{{"frobnicate"}, "unknown command frobnicate"},
             Case{{"-x", "identify"}, "unknown option -x"},
             Case{{"--bogus=1", "identify"}, "unknown option --bogus"},
             Case{{"identify", "--bogus"}, "unknown option --bogus"},
             Case{{"--json=true", "identify"}, "--json takes no value"},
             Case{{"--port=", "identify"}, "--port needs a PATH"},
             Case{{"--port", "", "identify"}, "--port needs a PATH"},
             Case{{"identify", "--port"}, "--port needs a PATH"},
             Case{{"identify", "--wait"}, "--wait needs SECONDS"},
             Case{{"--wait", "-1", "identify"}, "--wait needs a number of seconds"},
             Case{{"--wait", "inf", "identify"}, "--wait needs a number of seconds"},
             Case{{"--log-level", "loud", "identify"}, "--log-level must be debug, info, warning or error"},
             Case{{"--from-layout", "two", "restore", "f"}, "--from-layout needs a layout version number"},
             Case{{"backup"}, "backup needs a FILE"},
             Case{{"backup", ""}, "backup needs a FILE"},
             Case{{"diff", "a"}, "diff needs two backup files A and B"},
             Case{{"backup", "f", "g"}, "unexpected argument g"},
             Case{{"--simulate", "--port", "/dev/a", "identify"}, "--port and --simulate exclude each other"},
             Case{{"--all", "--port", "/dev/a", "identify"}, "--all and --port exclude each other"},
             Case{{"--all", "--simulate", "identify"}, "--all and --simulate exclude each other"},
             Case{{"--all", "doctor"}, "--all belongs to identify, backup, restore, update and verify"},
             Case{{"--port", "a", "--port", "b", "recover"}, "several --port belong to"},
             Case{{"--port", "/dev/a", "--port", "/dev/a", "backup", "d"}, "the port /dev/a is named twice"},
             Case{{"--hex", "x.hex", "backup", "f"}, "--hex and --clean-hex belong to update"},
             Case{{"--no-verify", "verify", "f"}, "--no-verify belongs to restore, update and recover"},
             Case{{"--dry-run", "backup", "f"}, "--dry-run belongs to restore and update"},
             Case{{"--from-layout", "1", "diff", "a", "b"}, "--from-layout belongs to restore, verify and show"},
         }) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const auto outcome = parse(c.arguments);
        EXPECT_FALSE(outcome.options);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. The expected texts may therefore leave out the end of a message.
        EXPECT_EQ(outcome.error.rfind(c.error, 0), 0u) << outcome.error;
    }
}

TEST(CliOptionsTest, HelpNamesTheCommandWhereverItStands) {
    EXPECT_EQ(parse({"diff", "--help"}).options->helpCommand, Command::Diff);
    EXPECT_EQ(parse({"--help", "show"}).options->helpCommand, Command::Show);
    // Help without a command leaves the field empty, which stands for the general help.
    EXPECT_FALSE(parse({"-h"}).options->helpCommand);
    // A broken option still wins over the help, so a script learns of it.
    EXPECT_FALSE(parse({"--bogus", "--help"}).options);

    // A command's page lists the options that command takes and leaves out the others. The part
    // with "Example" also checks that an indented command follows the heading directly.
    const std::string help = commandHelp(Command::Update);
    for (const char* part : {"Usage: palmora [OPTIONS] update FILE", "--hex FILE", "--clean-hex", "--dry-run",
                             "--no-verify", "Example\n  palmora update"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    // npos means the text was not found. The parser refuses this option for update, and the help
    // must agree with it.
    EXPECT_EQ(help.find("--from-layout"), std::string::npos) << "update does not take it";
    EXPECT_EQ(commandHelp(Command::Ports).find("--hex"), std::string::npos);
    // The general text must name the files the tool keeps as well as the commands and options.
    const std::string usage = usageText();
    for (const char* part : {"last-result.json", "palmora-tool.conf", "show FILE", "diff A B", "--dry-run", "--all"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
}

TEST(CliOptionsTest, FileNamesKeepBytesThatAreNotUtf8) {
    // The byte e4 followed by a dot is not valid UTF-8, and plain decoding would replace it for
    // good. The escape ends at the dot because a dot is no hex digit; a letter from a to f there
    // would become part of it.
    const QString odd = pathFromNative(QByteArray("alt-\xe4.k4t9"));
    const auto outcome = parse({"--port", pathFromNative(QByteArray("/dev/\xff")), "backup", odd});
    ASSERT_TRUE(outcome.options) << outcome.error;
    // Compares raw bytes after the way back, since the QString in between may hold the odd byte in
    // a form of its own.
    EXPECT_EQ(nativePath(outcome.options->file), QByteArray("alt-\xe4.k4t9"));
    // The byte ff occurs nowhere in valid UTF-8, so the port's path needs the same lossless way as
    // the file's.
    EXPECT_EQ(nativePath(*outcome.options->port), QByteArray("/dev/\xff"));
}

}  // namespace
