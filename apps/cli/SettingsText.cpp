/*
 * Turns the bit fields of decoded settings into the short texts that follow a setting's bytes on a
 * line.
 */
#include "SettingsText.h"

#include <algorithm>

namespace palmora::cli {

std::string fieldsText(const DecodedSetting& setting) {
    std::string text;
    for (const auto& [key, value] : setting.fields)
        text += (text.empty() ? "" : " ") + key + "=" + std::to_string(value);
    return text;
}

// With X=1 Y=2 in a and X=1 Y=3 Z=4 in b, the result is "Y=2->3 Z=-->4". Fields that only a has
// are not mentioned, and equal fields give an empty text.
std::string changedFieldsText(const DecodedSetting& a, const DecodedSetting& b) {
    std::string text;
    for (const auto& field : b.fields) {
        // Named, not bound: clang 14 (the fuzz build, clang-tidy) cannot capture a structured binding.
        const auto& key = field.first;
        const auto& value = field.second;
        const auto before =
            std::find_if(a.fields.begin(), a.fields.end(), [&](const auto& f) { return f.first == key; });
        if (before != a.fields.end() && before->second == value) continue;
        text += (text.empty() ? "" : " ") + key + "=" +
                (before == a.fields.end() ? std::string("-") : std::to_string(before->second)) + "->" +
                std::to_string(value);
    }
    return text;
}

}  // namespace palmora::cli
