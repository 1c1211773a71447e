// The command line's argument parser on arbitrary arguments (separated by NUL bytes).
// Checked: it either gives options or says what is wrong, and what it accepts makes sense.
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "CliOptions.h"

using namespace palmora::cli;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QStringList arguments{QStringLiteral("palmora")};
    const char* text = reinterpret_cast<const char*>(data);
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            arguments << QString::fromUtf8(text + start, static_cast<qsizetype>(i - start));
            start = i + 1;
        }
    }
    const ParseOutcome outcome = parseArguments(arguments);
    if (!outcome.options) {
        if (outcome.error.empty()) std::abort();
        return 0;
    }
    const CliOptions& options = *outcome.options;
    if (!std::isfinite(options.waitSeconds) || options.waitSeconds < 0) std::abort();
    (void)commandName(options.command);
    return 0;
}
