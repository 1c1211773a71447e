#pragma once

#include <string_view>

namespace palmora::cli {

// Everything the command line prints goes through here. A write that fails (the reader of a pipe
// went away, the terminal was closed) is a lost reader: it is logged once per stream and the task
// goes on with its own exit code. SIGPIPE is ignored for this (main).
void writeOut(std::string_view text);
void writeErr(std::string_view text);
// "palmora: TEXT" on a line of its own on stderr.
void sayErr(std::string_view text);

}  // namespace palmora::cli
