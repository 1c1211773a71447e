#pragma once

#include <string>

#include "Support/Error.h"

namespace palmora::cli {

// What a person reads about an error: the cause in their terms, and what to do about it.
struct ErrorMessage {
    std::string cause;
    std::string advice;  // may be empty
    // "cause: advice", or the cause alone.
    std::string text() const { return advice.empty() ? cause : cause + ": " + advice; }
};

// Where the error happened, for the sentences that name it.
struct ErrorContext {
    std::string task;       // "backup", "restore", "update", "identify", ...
    std::string file;       // the task's FILE
    std::string port;       // the path of the unit's port
    std::string resources;  // the product data folder
    std::string firmware;   // the image named with --hex; empty for the one in the resources
};

// The command line's one table from an error (its type, case and payload) to its sentence
// and advice in the chosen language. The core gives the cause; the words are made only here.
ErrorMessage errorMessage(const ErrorPtr& error, const ErrorContext& context);

}  // namespace palmora::cli
