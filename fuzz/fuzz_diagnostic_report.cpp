// The diagnostic report's inputs on arbitrary bytes: the recorded last result (a JSON file in the
// state folder, written by an earlier run, perhaps cut short) and the tails of both programs' logs
// and their rotated files. Checked: a report is always made, with every section, and a record that
// is no JSON object gives no result and no unit.
//
// Input: the record file, the current log of palmora, its rotated file and the log of
// palmora-config, separated by 0xFF bytes.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Diagnostics/DiagnosticReport.h"
#include "FuzzInput.h"
#include "Support/LogFiles.h"

using namespace palmora;

namespace {

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    if (file.write(bytes) != bytes.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The state folder points into a temporary folder for the whole run.
    static QTemporaryDir state;
    static const bool pointed =
        (qputenv("XDG_STATE_HOME", state.path().toUtf8()), QDir().mkpath(LogFiles::stateDirectory()));
    if (!pointed) std::abort();

    const auto parts = fuzz::fields(data, size, 4);
    put(DiagnosticReport::recordPath(), parts[0]);
    const QString log = LogFiles::logFilePath(QStringLiteral("palmora"));
    put(log, parts[1]);
    put(log + QStringLiteral(".1"), parts[2]);
    put(LogFiles::logFilePath(QStringLiteral("palmora-config")), parts[3]);

    const auto result = DiagnosticReport::recordedResult();
    const auto unit = DiagnosticReport::recordedUnit();
    const auto document = QJsonDocument::fromJson(parts[0]);
    if ((result || unit) && !document.isObject()) std::abort();

    const QString report = DiagnosticReport::compose({QStringLiteral("palmora"), QStringLiteral("0"), {}, {}});
    for (const char* section : {"== unit\n", "== last task\n", "== log of palmora (", "== log of palmora-config ("})
        if (!report.contains(QLatin1String(section))) std::abort();
    if (!report.endsWith('\n')) std::abort();
    // The tail is bounded, whatever the logs hold.
    if (report.size() > 4 * DiagnosticReport::kLogTailBytes + 64LL * 1024 + 4LL * parts[0].size()) std::abort();
    return 0;
}
