#pragma once

#include <QString>

#include "Support/Error.h"

namespace palmora {

// The wizard's one table from an error (its type, case and payload) to the sentence a person
// reads and what to do about it, in the current language. The core gives the cause only.
namespace ErrorTexts {

struct Text {
    QString cause;   // empty: the error has no words of its own; the generic error line says enough
    QString advice;  // may be empty
    // The cause and the advice, each a sentence of its own.
    QString joined() const;
};

Text forError(const ErrorPtr& error);

// How many settings a failed read-back names at most; the rest is counted.
constexpr int kListedSettings = 12;

// A file that failed to load as a backup: one of another kind (no backup header at all) or a
// backup that is damaged (its check sum or its rows).
enum class BackupFileKind { NotABackup, Damaged };
BackupFileKind backupFileKind(const QString& path);
// The words for `error` of loading `path`, which tell the two kinds apart.
Text forBackupFile(const ErrorPtr& error, const QString& path);

}  // namespace ErrorTexts

}  // namespace palmora
