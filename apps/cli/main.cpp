#include <QCoreApplication>
#include <cstdio>

#include "CliOptions.h"
#include "CliRunner.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("palmora");
    QCoreApplication::setOrganizationName("Quellbrink");
    const auto parsed = palmora::cli::parseArguments(QCoreApplication::arguments());
    if (!parsed.options) {
        std::fprintf(stderr, "palmora: %s\n\n%s", parsed.error.c_str(), palmora::cli::usageText().c_str());
        return palmora::cli::kUnusableInput;
    }
    if (parsed.options->help) {
        std::fputs(palmora::cli::usageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options->version) {
        std::printf("palmora %s\n", PALMORA_VERSION);
        return 0;
    }
    return palmora::cli::CliRunner(*parsed.options).run();
}
