#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "USB/Device/Api/ProcessInterface.h"

namespace palmora::cli {

// Everything the command line prints goes through here. A write that fails (the reader of a pipe
// went away, the terminal was closed) is a lost reader: it is logged once per stream and the task
// goes on with its own exit code. SIGPIPE is ignored for this (main).
void writeOut(std::string_view text);
void writeErr(std::string_view text);
// "palmora: TEXT" on a line of its own on stderr.
void sayErr(std::string_view text);

// A sentence of the command line in the chosen language: the translation of `key` ("PALMORA_..."),
// with %1, %2, ... filled in; the English after the prefix where no table has it.
std::string said(const char* key, std::initializer_list<std::string> arguments = {});

// After a failure that left the unit out of its application: where it is and what to do, in the
// chosen language. Empty when the unit runs its application or nothing is known.
std::string unitStateAfterFailure(UnitState state);

}  // namespace palmora::cli
