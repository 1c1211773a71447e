#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "CliOptions.h"
#include "CliRunner.h"
#include "Support/FileAccess.h"
#include "Support/NativePath.h"

int main(int argc, char** argv) {
    // A file-size limit must fail a write, not kill the program in the middle of a task.
    palmora::ignoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("palmora");
    QCoreApplication::setOrganizationName("Quellbrink");
    // File names keep their bytes, also those that are not valid UTF-8.
    const auto parsed = palmora::cli::parseArguments(palmora::argumentsFromNative(argc, argv));
    if (!parsed.options) {
        // One line that says what is wrong; scripts that asked for JSON get it as JSON too.
        std::fprintf(stderr, "palmora: %s (palmora --help shows the commands and options)\n", parsed.error.c_str());
        if (QCoreApplication::arguments().contains("--json")) {
            const QJsonObject object{{"error", QString::fromStdString("UsageError(" + parsed.error + ")")}};
            std::puts(QJsonDocument(object).toJson(QJsonDocument::Compact).constData());
        }
        return palmora::cli::kUnusableInput;
    }
    if (parsed.options->help) {
        const auto& options = *parsed.options;
        std::fputs(
            (options.helpCommand ? palmora::cli::commandHelp(*options.helpCommand) : palmora::cli::usageText()).c_str(),
            stdout);
        return 0;
    }
    if (parsed.options->version) {
        std::printf("palmora %s\n", PALMORA_VERSION);
        return 0;
    }
    return palmora::cli::CliRunner(*parsed.options).run();
}
