/*
 * Turns hexadecimal configuration text into a bounded number, where one bad digit voids the whole,
 * or into bytes, where a bad pair is merely passed over.
 */
#include "Configuration/HexNumber.h"

namespace palmora {

std::string_view withoutHexPrefix(std::string_view text) {
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
    return text;
}

std::optional<uint64_t> hexNumber(std::string_view text, uint64_t maximum) {
    const std::string_view digits = withoutHexPrefix(text);
    if (digits.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        const int d = hexDigitValue(c);
        if (d < 0) return std::nullopt;
        // Tested before the shift, so no bits can fall off the top: with maximum 0xFF the bound is
        // 0xF, and a value of 0x10 refuses a third digit.
        if (value > (maximum >> 4)) return std::nullopt;
        value = (value << 4) | static_cast<uint64_t>(d);
        if (value > maximum) return std::nullopt;
    }
    return value;
}

Bytes hexBytes(std::string_view text) {
    const std::string_view digits = withoutHexPrefix(text);
    Bytes bytes;
    bytes.reserve(digits.size() / 2);
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        const int high = hexDigitValue(digits[i]);
        const int low = hexDigitValue(digits[i + 1]);
        if (high < 0 || low < 0) continue;
        bytes.push_back(static_cast<uint8_t>((high << 4) | low));
    }
    return bytes;
}

}  // namespace palmora
