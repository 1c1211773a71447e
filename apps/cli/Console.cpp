#include "Console.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "Localization/LanguageManager.h"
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
        LOG_WARNING(std::string(name) + " can not be written (" +
                    (cause ? std::generic_category().message(cause) : std::string("write failed")) +
                    "): its reader went away; the command goes on");
}

std::atomic<bool> gOutLost{false};
std::atomic<bool> gErrLost{false};

}  // namespace

void writeOut(std::string_view text) { write(stdout, text, "Standard output", gOutLost); }
void writeErr(std::string_view text) { write(stderr, text, "Standard error", gErrLost); }
void sayErr(std::string_view text) { writeErr("palmora: " + std::string(text) + "\n"); }

std::string said(const char* key, std::initializer_list<std::string> arguments) {
    static constexpr std::string_view kPrefix = "PALMORA_";
    QString text = localizedText(QString::fromUtf8(key));
    if (text == QLatin1String(key) && std::string_view(key).rfind(kPrefix, 0) == 0) text = text.mid(kPrefix.size());
    // One pass, so that an argument holding "%2" (a file name) stays as it is.
    const std::string pattern = text.toStdString();
    const std::vector<std::string> values(arguments);
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9' &&
            static_cast<size_t>(pattern[i + 1] - '1') < values.size()) {
            out += values[static_cast<size_t>(pattern[i + 1] - '1')];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string unitStateAfterFailure(UnitState state) {
    switch (state) {
        case UnitState::BootLoader:
            return said(
                "PALMORA_the unit stays in its boot loader with its firmware whole: disconnect the unit and connect it "
                "again to start its application");
        case UnitState::NoFirmware:
            return said(
                "PALMORA_the unit stays in its boot loader without working firmware: run palmora recover to write the "
                "firmware again and restore its configuration");
        case UnitState::Unknown:
        case UnitState::Application:
            break;
    }
    return {};
}

}  // namespace palmora::cli
