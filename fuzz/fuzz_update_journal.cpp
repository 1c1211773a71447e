// The update journal's lines on arbitrary bytes, as a cut cable, a crash or a hand edit may leave
// them. Every update that reads must write back as lines that read as the same update: the journal
// is how an interrupted update is finished, so nothing of it may change on the way.
#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Tasks/UpdateJournal.h"

using namespace palmora;

namespace {

UpdateJournal::Listing parse(QByteArray bytes) {
    QBuffer input(&bytes);
    if (!input.open(QIODevice::ReadOnly)) std::abort();
    return UpdateJournal::parse(input, QStringLiteral("fuzz"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto listing = parse(bytes);
    if (listing.records.size() + listing.skippedLines.size() > static_cast<size_t>(bytes.count('\n')) + 1) std::abort();

    QByteArray written;
    auto expected = listing.records;
    for (auto& record : expected) {
        written += UpdateJournal::beginLine(record);
        for (const auto& step : record.steps) written += UpdateJournal::stepLine(record.id, step, record.started);
        if (record.endedOk) written += UpdateJournal::endLine(record.id, *record.endedOk, record.error, record.started);
        // Only a failed end carries its error.
        if (record.finished()) record.error.clear();
    }
    const auto again = parse(written);
    if (!again.skippedLines.empty() || again.records != expected) std::abort();
    return 0;
}
