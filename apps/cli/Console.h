#pragma once

#include <QStringList>
#include <initializer_list>
#include <string>
#include <string_view>

#include "Configuration/MigrationReport.h"
#include "USB/Device/Api/ProcessInterface.h"

namespace palmora::cli {

// Everything the command line prints goes through here. A write that fails (the reader of a pipe
// went away, the terminal was closed) is a lost reader: it is logged once per stream and the task
// goes on with its own exit code. SIGPIPE is ignored for this (main).
void writeOut(std::string_view text);
void writeErr(std::string_view text);
// "palmora: TEXT" on a line of its own on stderr.
void sayErr(std::string_view text);

// A sentence of the command line in the chosen language: the translation of `key` (prefix PALMORA_),
// with %1, %2, ... filled in; the English after the prefix where no table has it.
std::string said(const char* key, std::initializer_list<std::string> arguments = {});
// The same sentence in English whatever the language: for JSON and the log, which are never translated.
std::string english(const char* key, std::initializer_list<std::string> arguments = {});

// Chooses the language from --lang (or the stored or system one) before the arguments are parsed,
// so that the help and a usage error are in it too. Without usable translations the English stays.
void chooseLanguageEarly(const QStringList& arguments);

// What a migration did, on one line in the chosen language (the log keeps the English summary).
std::string migrationSummary(const MigrationReport& report);

// After a failure that left the unit out of its application: where it is and what to do, in the
// chosen language. Empty when the unit runs its application or nothing is known.
std::string unitStateAfterFailure(UnitState state);

}  // namespace palmora::cli
