// The command line in the chosen language: every sentence comes from the translation tables, the
// English ones are the texts scripts rely on, and a German run prints no English sentence.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>
#include <csignal>
#include <map>
#include <set>

#include "PtyUnitServer.h"
#include "TestSupport/PrivateHome.h"
#include "USB/Device/Api/ProcessTestSupport.h"

using namespace palmora;
using namespace palmora::test;

namespace {

// Marks a source text as a key. What follows it is the English sentence itself: "PALMORA_%1
// failed: %2" stands for "%1 failed: %2".
constexpr const char* kPrefix = "PALMORA_";

// Every key the command line and the doctor look up: "PALMORA_..." literals in the sources
// (environment variables and other names in capitals are not keys).
std::set<QString> keysInSources() {
    std::set<QString> keys;
    // Takes a quoted literal that begins with the prefix, and reads a backslash together with the
    // character after it, so an escaped quote does not end the match. Of a string split over
    // adjacent literals only the first piece is seen, so a key has to stand in one literal.
    const QRegularExpression literal(QStringLiteral(R"re("(PALMORA_(?:[^"\\]|\\.)+)")re"));
    // Must match the whole text: PALMORA_RESOURCES is skipped as a name, while a key with a small
    // letter, a space or a % is kept.
    const QRegularExpression name(QStringLiteral("^PALMORA_[A-Z0-9_]+$"));
    // The tests folder is left out, so the literals in this file do not count as keys.
    for (const char* folder : {"/apps", "/src"}) {
        QDirIterator it(QStringLiteral(PALMORA_SOURCE_DIR) + folder, {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly)) continue;
            auto matches = literal.globalMatch(QString::fromUtf8(file.readAll()));
            while (matches.hasNext()) {
                QString key = matches.next().captured(1);
                if (name.match(key).hasMatch()) continue;
                // The capture holds the source spelling, where a line break is a backslash and an
                // n. The tables hold the real characters, so these two escapes are turned into
                // them before the lookup; other escapes stay as written.
                key.replace(QLatin1String("\\n"), QLatin1String("\n"))
                    .replace(QLatin1String("\\\""), QLatin1String("\""));
                keys.insert(key);
            }
        }
    }
    return keys;
}

struct Table {
    std::map<QString, QString> entries;  // PALMORA_ sources and their translations
    QStringList malformed;               // messages without exactly one source and one translation
};

// A file that cannot be opened gives an empty table, which the caller notices at its first missing
// key. If a source appears twice, the later translation wins.
Table readTable(const QString& code) {
    Table table;
    QFile file(QStringLiteral(PALMORA_SOURCE_DIR "/resources/translations/%1.ts").arg(code));
    if (!file.open(QIODevice::ReadOnly)) return table;
    QXmlStreamReader xml(&file);
    QStringList sources, translations;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("message")) {
            // Both lists start anew with each message, so the counts at its end tag are for that
            // message alone.
            sources.clear();
            translations.clear();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("source")) {
            // Reads up to and including the end tag, so the loop does not meet that tag itself. A
            // child element inside the text is an XML error, which ends the loop and is reported
            // below.
            sources << xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("translation")) {
            translations << xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            // The shape is checked before the prefix, so a message without the prefix can still be
            // malformed, but it is not stored.
            if (sources.size() != 1 || translations.size() != 1)
                table.malformed << sources.join('|');
            else if (sources.first().startsWith(kPrefix))
                table.entries[sources.first()] = translations.first();
        }
    }
    // atEnd() is also true after an error, so without this check a broken file would pass for a
    // short table.
    EXPECT_FALSE(xml.hasError()) << code.toStdString() << ": " << xml.errorString().toStdString();
    return table;
}

// A set ignores order and repetition: a translation may turn "%1 failed: %2" into a sentence that
// names %2 first, but may not drop or add a placeholder.
std::set<QString> placeholders(const QString& text) {
    std::set<QString> found;
    auto matches = QRegularExpression(QStringLiteral("%[1-9]")).globalMatch(text);
    while (matches.hasNext()) found.insert(matches.next().captured(0));
    return found;
}

TEST(CliTexts, EveryKeyIsInBothTablesWithTheEnglishOfTodayAndTheSamePlaceholders) {
    const auto keys = keysInSources();
    // Guards against a scan that finds little or nothing, for which the loop below would pass
    // without checking much.
    ASSERT_GT(keys.size(), 300u);
    EXPECT_TRUE(keys.count("PALMORA_%1 failed: %2"));
    // This key contains line breaks, so it is found only if the escapes were turned into real
    // characters.
    EXPECT_TRUE(
        keys.count("PALMORA_Checks the converter on USB, its driver and port, the port's permissions, the "
                   "udev rule,\nModemManager, brltty, other programs holding the port and the latency timer, "
                   "and says how\nto fix each. Exit 0 when every check passes, 1 otherwise."));
    const Table english = readTable("en");
    const Table german = readTable("de");
    EXPECT_TRUE(english.malformed.isEmpty()) << english.malformed.join(", ").toStdString();
    EXPECT_TRUE(german.malformed.isEmpty()) << german.malformed.join(", ").toStdString();
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        // Ends the test at the first missing key, because at() below would throw for it.
        ASSERT_TRUE(english.entries.count(key));
        ASSERT_TRUE(german.entries.count(key));
        // The English the command line printed before it had tables: scripts rely on it.
        EXPECT_EQ(english.entries.at(key), key.mid(static_cast<qsizetype>(strlen(kPrefix))));
        EXPECT_EQ(placeholders(german.entries.at(key)), placeholders(key));
    }
    // Goes the other way, from the table: it also covers entries that no scanned source uses, and
    // each of them needs an English partner.
    for (const auto& [key, translation] : german.entries) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(translation.trimmed().isEmpty());
        EXPECT_NE(translation, key);
        EXPECT_FALSE(translation.contains(kPrefix));
        EXPECT_TRUE(english.entries.count(key));
        EXPECT_EQ(placeholders(translation), placeholders(key));
    }
}

// The binary run in English and in German on the served unit, with a private home.
class CliLanguageTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running against a server that did not
    // start.
    void SetUp() override {
        ASSERT_TRUE(home.isValid() && work.isValid());
        auto started = server.start();
        ASSERT_TRUE(started.ok()) << describe(started.error());
        port = QString::fromStdString(started.value());
        // Slow enough that a signal lands in the middle of a backup.
        server.unit()->setResponseDelay(std::chrono::milliseconds(8));
    }

    // stdout and stderr of one run, line by line. With `stopAfterReads`, SIGINT comes once the
    // unit has answered that many memory reads.
    QStringList run(const QString& lang, const QStringList& arguments, int stopAfterReads = 0) {
        QProcessEnvironment env = privateEnvironment(home);
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(work.path());
        QStringList words = QStringList{"--lang", lang} + arguments;
        // Replaces the text inside every word and minds the case, so the placeholder PORT becomes
        // the real path while the option --port stays as it is.
        words.replaceInStrings("PORT", port);
        // The reads are counted from zero for each run; otherwise those of an earlier run would
        // trigger the signal at once.
        server.unit()->clearHistory();
        process.start(PALMORA_CLI_BINARY, words);
        EXPECT_TRUE(process.waitForStarted());
        if (stopAfterReads > 0) {
            // Waits at most 3000 times 10 ms, about 30 seconds, for the reads to come.
            for (int i = 0; i < 3000 && process.state() != QProcess::NotRunning; ++i) {
                if (server.unit()->commandCount(VirtualUnit::ModId::MemoryRead) >= static_cast<size_t>(stopAfterReads))
                    break;
                QThread::msleep(10);
            }
            ::kill(static_cast<pid_t>(process.processId()), SIGINT);
        }
        EXPECT_TRUE(process.waitForFinished(60000)) << words.join(' ').toStdString();
        // All of stdout comes before all of stderr, whichever was written first. The last line is
        // therefore the final message on stderr, which the stop case relies on.
        const QString out = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
        return out.split('\n', Qt::SkipEmptyParts);
    }

    // Holds settings and state, apart from the work folder where the backup files go; both last
    // for all runs of one test.
    QTemporaryDir home;
    QTemporaryDir work;
    PtyUnitServer server;
    QString port;
};

// Lines that say the same in every language: JSON, a path or a number alone, a command to paste.
bool sameInEveryLanguage(const QString& line) {
    // One word with a slash or a digit in it: "/dev/pts/5" and "42" match, "Fertig" and "5
    // Sekunden" do not.
    static const QRegularExpression token(QStringLiteral(R"(^\S*[/\d]\S*$)"));
    // The space matters: "palmora identify" is a command, while "palmora: ..." is a message and is
    // still compared.
    static const QRegularExpression command(QStringLiteral(R"(^palmora [a-z])"));
    const QString text = line.trimmed();
    return text.startsWith('{') || token.match(text).hasMatch() || command.match(text).hasMatch();
}

TEST_F(CliLanguageTest, AGermanRunPrintsNoEnglishLine) {
    struct Case {
        const char* name;
        QStringList arguments;
        int stopAfterReads = 0;
    };
    // The order counts: the dry run reads the b.k4t9 that the backup before it wrote.
    const std::vector<Case> cases{
        {"global help", {"--help"}},
        {"a command's help", {"update", "--help"}},
        {"identify", {"--port", "PORT", "identify"}},
        {"a backup", {"--port", "PORT", "backup", "b.k4t9"}},
        {"a dry run", {"--port", "PORT", "restore", "--dry-run", "b.k4t9"}},
        {"a missing file", {"--port", "PORT", "restore", "missing.k4t9"}},
        {"no unit", {"--wait", "0", "identify"}},
        {"a bad option", {"--bogus", "backup", "x.k4t9"}},
        {"a stop", {"--port", "PORT", "backup", "s.k4t9"}, 3},
        {"the doctor", {"doctor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList english = run("en", c.arguments, c.stopAfterReads);
        const QStringList german = run("de", c.arguments, c.stopAfterReads);
        // With no output at all the loop below would pass unseen, and last() needs at least one
        // line.
        ASSERT_FALSE(german.isEmpty());
        // Each German line is looked up among all English lines, so an untranslated sentence is
        // found even if it stands at another place.
        const QSet<QString> englishLines(english.begin(), english.end());
        for (const QString& line : german) {
            if (!sameInEveryLanguage(line)) {
                EXPECT_FALSE(englishLines.contains(line)) << line.toStdString();
            }
        }
        // The stop came while the backup ran, and its last line says so.
        if (c.stopAfterReads > 0) {
            EXPECT_TRUE(german.last().startsWith("palmora: angehalten durch SIGINT: ")) << german.last().toStdString();
        }
    }
}

TEST_F(CliLanguageTest, JsonIsTheSameInEveryLanguage) {
    const std::vector<QStringList> cases{
        {"--json", "doctor"},
        {"--json", "--bogus", "identify"},
        {"--json", "--port", "PORT", "restore", "missing.k4t9"},
        {"--json", "--wait", "0", "identify"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        // Only the lines that start with a brace are compared; the messages around them may differ
        // by language.
        const auto json = [](const QStringList& lines) { return lines.filter(QRegularExpression("^\\{")); };
        const QStringList english = json(run("en", arguments));
        // Two empty lists would be equal, so exactly one JSON line is required first.
        ASSERT_EQ(english.size(), 1);
        // The whole line has to match, so a case whose JSON holds a changing value, such as a
        // duration, cannot be added here.
        EXPECT_EQ(json(run("de", arguments)), english);
    }
}

}  // namespace
