#include "Console.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "Support/AppLogger.h"

namespace palmora::cli {

namespace {

void write(FILE* stream, std::string_view text, const char* name, std::atomic<bool>& lost) {
    errno = 0;
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
    if (!std::ferror(stream)) return;
    const int cause = errno;
    std::clearerr(stream);
    if (!lost.exchange(true))
        LOG_WARNING(std::string(name) + " can not be written (" + (cause ? std::generic_category().message(cause) : std::string("write failed")) +
                    "): its reader went away; the command goes on");
}

std::atomic<bool> gOutLost{false};
std::atomic<bool> gErrLost{false};

}  // namespace

void writeOut(std::string_view text) { write(stdout, text, "Standard output", gOutLost); }
void writeErr(std::string_view text) { write(stderr, text, "Standard error", gErrLost); }
void sayErr(std::string_view text) { writeErr("palmora: " + std::string(text) + "\n"); }

}  // namespace palmora::cli
