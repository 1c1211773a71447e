/*
 * Finds the setting names that one layout has and another lacks, and words the outcome of a
 * migration as one line of text.
 */
#include "Configuration/MigrationReport.h"

#include <unordered_set>

namespace palmora {

namespace {
std::string counted(size_t n, const char* one, const char* many) { return std::to_string(n) + (n == 1 ? one : many); }

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}
}  // namespace

// The names of `in` go into a hash set first, so the work grows with the sum of the two lists and
// not their product. The result keeps the order of `of`.
std::vector<std::string> MigrationReport::missingNames(const std::vector<LayoutSetting>& of,
                                                       const std::vector<LayoutSetting>& in) {
    std::unordered_set<std::string> present;
    present.reserve(in.size());
    for (const auto& setting : in) present.insert(setting.name);
    std::vector<std::string> missing;
    for (const auto& setting : of)
        if (!present.count(setting.name)) missing.push_back(setting.name);
    return missing;
}

std::string MigrationReport::summary() const {
    std::string text = "migrated from layout " + std::to_string(from) + " to layout " + std::to_string(to) + ": ";
    // An empty list adds no text. One defaulted setting X and 40 carried ones end in "1 setting
    // took its default: X; 40 settings carried".
    if (!defaulted.empty())
        text += counted(defaulted.size(), " setting took its default: ", " settings took their defaults: ") +
                joined(defaulted) + "; ";
    if (!dropped.empty())
        text += counted(dropped.size(), " setting dropped: ", " settings dropped: ") + joined(dropped) + "; ";
    if (defaulted.empty() && dropped.empty())
        return text + "all " + counted(carried, " setting", " settings") + " carried";
    return text + counted(carried, " setting", " settings") + " carried";
}

}  // namespace palmora
