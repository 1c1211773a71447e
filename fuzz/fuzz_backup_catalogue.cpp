// The backup catalogue's lines on arbitrary bytes, as a damaged, hand-edited or half-written
// catalogue holds them. Every entry that reads must write back as one line that reads as the same
// entry (its date at the whole seconds the catalogue keeps).
#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Tasks/BackupCatalogue.h"

using namespace palmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer input(&bytes);
    if (!input.open(QIODevice::ReadOnly)) std::abort();
    const auto listing = BackupCatalogue::parse(input, QStringLiteral("fuzz"));
    if (listing.entries.size() + listing.skippedLines.size() > static_cast<size_t>(bytes.count('\n')) + 1) std::abort();

    for (const auto& entry : listing.entries) {
        const QByteArray line = BackupCatalogue::toJsonLine(entry);
        // A newline inside the line would split the entry in two when the catalogue is read.
        if (!line.endsWith('\n') || line.count('\n') != 1) std::abort();
        auto expected = entry;
        expected.date = entry.date.addMSecs(-entry.date.time().msec());
        const auto again = BackupCatalogue::fromJsonLine(line);
        if (!again || !(*again == expected)) std::abort();
    }
    return 0;
}
