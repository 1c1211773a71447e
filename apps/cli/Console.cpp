/*
 * Writes text to stdout and stderr, and turns message keys into finished sentences. A key serves
 * twice: it looks up the translation and, once its prefix is cut off, it is the English wording
 * used when no table has it. chooseLanguageEarly installs the shared language manager, so it has
 * to run before any sentence that should come out translated. One flag per stream, shared by the
 * whole process, remembers that a failed write was already logged. The migration and unit state
 * helpers only return text, which leaves the choice of stream to their caller.
 */
#include "Console.h"

#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "Localization/LanguageManager.h"
#include "Settings/MemorySettingsStore.h"
#include "Settings/QSettingsStore.h"
#include "Support/AppLogger.h"
#include "Support/ResourceDirectory.h"

namespace palmora::cli {

namespace {

// errno is zeroed first so that an old value can't be logged as the cause. The flush is needed
// because fwrite may only fill the buffer, and a closed pipe would then go unnoticed here.
void write(FILE* stream, std::string_view text, const char* name, std::atomic<bool>& lost) {
    errno = 0;
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
    if (!std::ferror(stream)) return;
    // Kept before the calls below, which may change errno. Zero means the library gave no reason,
    // and the log then says "write failed".
    const int cause = errno;
    // The stream's error mark is sticky: without clearing it, the next write would count as failed
    // even if it went through.
    std::clearerr(stream);
    // exchange returns the earlier value, so only the first failure on a stream logs, even when
    // two threads fail at once.
    if (!lost.exchange(true))
        LOG_WARNING(std::string(name) + " can not be written (" +
                    (cause ? std::generic_category().message(cause) : std::string("write failed")) +
                    "): its reader went away; the command goes on");
}

// Separate flags, so losing stdout doesn't silence the one warning for stderr.
std::atomic<bool> gOutLost{false};
std::atomic<bool> gErrLost{false};

}  // namespace

void writeOut(std::string_view text) { write(stdout, text, "Standard output", gOutLost); }
void writeErr(std::string_view text) { write(stderr, text, "Standard error", gErrLost); }
void sayErr(std::string_view text) { writeErr("palmora: " + std::string(text) + "\n"); }

namespace {

constexpr std::string_view kPrefix = "PALMORA_";

std::string withoutPrefix(const char* key) {
    // Searching backwards from position 0 can only match at the very start, so a prefix further
    // inside the text stays. "PALMORA_unknown" gives "unknown".
    const std::string_view k(key);
    return std::string(k.rfind(kPrefix, 0) == 0 ? k.substr(kPrefix.size()) : k);
}

// One pass, so that an argument holding "%2" (a file name) stays as it is.
std::string filled(const std::string& pattern, std::initializer_list<std::string> arguments) {
    const std::vector<std::string> values(arguments);
    std::string out;
    // With the values {"update", "x%1"}, "%1 failed: %2" becomes "update failed: x%1": inserted
    // text is never scanned again. Only one digit is read, so "%10" is the first value followed by
    // "0". A number without a value is copied as it stands.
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

// The value of "--NAME VALUE" or "--NAME=VALUE" before a "--".
std::optional<QString> optionValue(const QStringList& arguments, const QString& name) {
    std::optional<QString> value;
    // Starts at 1 to skip the program's name. The scan goes on after a hit, so the last of several
    // occurrences wins. A name that is the last word has no value and is passed over.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        if (word == QLatin1String("--")) break;
        if (word == name && i + 1 < arguments.size())
            value = arguments[++i];
        else if (word.startsWith(name + '='))
            value = word.mid(name.size() + 1);
    }
    return value;
}

}  // namespace

std::string said(const char* key, std::initializer_list<std::string> arguments) {
    // A lookup that gives back the key itself means that no translation was found.
    const QString text = localizedText(QString::fromUtf8(key));
    return filled(text == QLatin1String(key) ? withoutPrefix(key) : text.toStdString(), arguments);
}

std::string english(const char* key, std::initializer_list<std::string> arguments) {
    return filled(withoutPrefix(key), arguments);
}

void chooseLanguageEarly(const QStringList& arguments) {
    // Read before --resources replaces it, as it is the fallback for a folder without tables. Only
    // the local directory falls back; the shared one keeps what --resources named.
    const QString installed = ResourceDirectory::path();
    if (const auto resources = optionValue(arguments, QStringLiteral("--resources")))
        ResourceDirectory::set(*resources);
    // A --resources without translations is reported by the command itself, in the installed ones.
    QString directory = ResourceDirectory::path();
    // The English table stands for the whole set: a folder without it counts as having no
    // translations.
    const auto hasTables = [](const QString& folder) {
        return QFileInfo::exists(folder + QStringLiteral("/en.lproj/language.qm"));
    };
    if (!hasTables(directory)) directory = installed;
    if (!hasTables(directory)) return;
    auto manager = std::make_shared<LanguageManager>(directory, std::make_shared<QSettingsStore>());
    if (const auto code = optionValue(arguments, QStringLiteral("--lang"))) {
        const Language* language = manager->languageForCode(*code);
        // Without an exact match, the first shipped entry of the same language is taken, whatever
        // its region: "de_AT" would settle on a shipped "de".
        for (const Language& shipped : manager->languages())
            if (!language && QLocale(*code).language() == shipped.local.language()) language = &shipped;
        // An unknown language is said as such once the command runs.
        if (language) {
            // The choice goes into a store in memory, so --lang holds for this run and leaves the
            // stored language alone.
            auto chosen = std::make_shared<MemorySettingsStore>();
            chosen->setValue(LanguageManager::AppleLanguageKey, QStringList{language->code});
            manager = std::make_shared<LanguageManager>(directory, chosen);
        }
    }
    LanguageManager::setShared(manager);
}

std::string migrationSummary(const MigrationReport& report) {
    const auto joined = [](const std::vector<std::string>& names) {
        std::string text;
        for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
        return text;
    };
    const auto n = [](size_t count) { return std::to_string(count); };
    // For example, layout 3 to 5 with A defaulted, none dropped and 40 carried reads "migrated
    // from layout 3 to layout 5: 1 setting took its default: A; 40 settings carried". Singular and
    // plural are separate keys, so each can be translated as a whole sentence.
    std::string text = said("PALMORA_migrated from layout %1 to layout %2: ",
                            {std::to_string(report.from), std::to_string(report.to)});
    if (!report.defaulted.empty())
        text += report.defaulted.size() == 1
                    ? said("PALMORA_%1 setting took its default: %2; ", {n(1), joined(report.defaulted)})
                    : said("PALMORA_%1 settings took their defaults: %2; ",
                           {n(report.defaulted.size()), joined(report.defaulted)});
    if (!report.dropped.empty())
        text += report.dropped.size() == 1
                    ? said("PALMORA_%1 setting dropped: %2; ", {n(1), joined(report.dropped)})
                    : said("PALMORA_%1 settings dropped: %2; ", {n(report.dropped.size()), joined(report.dropped)});
    // "all" is said only when nothing was defaulted or dropped.
    if (report.defaulted.empty() && report.dropped.empty())
        return text + (report.carried == 1 ? said("PALMORA_all %1 setting carried", {n(1)})
                                           : said("PALMORA_all %1 settings carried", {n(report.carried)}));
    return text + (report.carried == 1 ? said("PALMORA_%1 setting carried", {n(1)})
                                       : said("PALMORA_%1 settings carried", {n(report.carried)}));
}

std::string unitStateAfterFailure(UnitState state) {
    // clang-format off
    switch (state) {
        case UnitState::BootLoader:
            return said(
                "PALMORA_the unit stays in its boot loader with its firmware whole: disconnect the unit and connect it again to start its application");
        case UnitState::NoFirmware:
            return said(
                "PALMORA_the unit stays in its boot loader without working firmware: run palmora recover to write the firmware again and restore its configuration");
        // Both end in the empty text, so a caller must test for it before printing.
        case UnitState::Unknown:
        case UnitState::Application:
            break;
    }
    return {};
    // clang-format on
}

}  // namespace palmora::cli
