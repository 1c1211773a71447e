/*
 * Builds the multi-line summary of a pending restore or update from a finished preview. A heading
 * comes first, then the changed values up to a limit, then the defaulted and the dropped settings,
 * joined by newlines.
 */
#include "UI/ChangeTexts.h"

#include <QStringList>

#include "UI/Localized.h"

namespace palmora::ChangeTexts {

namespace {

QString hex(const Bytes& bytes) { return QString::fromStdString(BackupSettings::bytesText(bytes)); }

QString names(const std::vector<std::string>& list) {
    QStringList out;
    for (const auto& name : list) out << QString::fromStdString(name);
    return out.join(QStringLiteral(", "));
}

}  // namespace

QString describe(const ChangePreview& preview, TaskKind task) {
    QStringList lines;
    lines << L("ZODIDU_What will change");
    if (preview.changes.empty()) {
        lines << (task == TaskKind::Update
                      ? L("ZODIDU_The update changes no setting: the unit holds these values already.")
                      : L("ZODIDU_The restore changes no setting: the unit holds these values already."));
    } else {
        lines << L("ZODIDU_%1 settings change (now → after):").arg(preview.changes.size());
        int listed = 0;
        for (const auto& change : preview.changes) {
            // The counter is compared before it grows: 40 changes are all listed with no closing
            // line, while 43 list 40 and end with a line that counts 3 more.
            if (listed++ == kListed) {
                lines << L("ZODIDU_… and %1 more").arg(static_cast<qsizetype>(preview.changes.size()) - kListed);
                break;
            }
            lines << QStringLiteral("%1: %2 → %3")
                         .arg(QString::fromStdString(change.b.name), hex(change.a.bytes), hex(change.b.bytes));
        }
    }
    // These two lines stand outside the branch above, so they appear even when no value changes.
    if (!preview.defaulted.empty()) lines << L("ZODIDU_Set to their defaults: %1").arg(names(preview.defaulted));
    if (!preview.dropped.empty()) lines << L("ZODIDU_No longer kept by the new layout: %1").arg(names(preview.dropped));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace palmora::ChangeTexts
