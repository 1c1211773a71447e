#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <csignal>
#include <cstdio>

#include "CliOptions.h"
#include "CliRunner.h"
#include "Console.h"
#include "Support/FileAccess.h"
#include "Support/NativePath.h"

int main(int argc, char** argv) {
    // A file-size limit must fail a write, not kill the program in the middle of a task.
    palmora::ignoreFileSizeSignal();
    // A reader that goes away (palmora ... | head -1) must not end a task with the unit in its boot
    // loader: writes to a closed pipe fail instead, and the console takes that as a lost reader.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("palmora");
    QCoreApplication::setOrganizationName("Quellbrink");
    // File names keep their bytes, also those that are not valid UTF-8.
    const QStringList arguments = palmora::argumentsFromNative(argc, argv);
    palmora::cli::chooseLanguageEarly(arguments);
    const auto parsed = palmora::cli::parseArguments(arguments);
    if (!parsed.options) {
        // One line that says what is wrong; scripts that asked for JSON get it as JSON too.
        palmora::cli::sayErr(
            palmora::cli::said("PALMORA_%1 (palmora --help shows the commands and options)", {parsed.message}));
        if (QCoreApplication::arguments().contains("--json")) {
            const QJsonObject object{{"error", QString::fromStdString("UsageError(" + parsed.error + ")")}};
            palmora::cli::writeOut((QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n').toStdString());
        }
        return palmora::cli::kUnusableInput;
    }
    if (parsed.options->help) {
        const auto& options = *parsed.options;
        palmora::cli::writeOut(options.helpCommand ? palmora::cli::commandHelp(*options.helpCommand)
                                                   : palmora::cli::usageText());
        return 0;
    }
    if (parsed.options->version) {
        palmora::cli::writeOut(std::string("palmora ") + PALMORA_VERSION + "\n");
        return 0;
    }
    return palmora::cli::CliRunner(*parsed.options).run();
}
