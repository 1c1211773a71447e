#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "Support/Bytes.h"

namespace palmora {

// The text after one leading "0x" or "0X", if there is one; the prefix is removed only once.
std::string_view withoutHexPrefix(std::string_view text);

// Reads a number held as hexadecimal text, with or without one "0x"/"0X" prefix, digits in
// either case. Absent when nothing follows the prefix, a character is not a hex digit, or the
// value does not fit the width of T; each caller decides what absence means.
std::optional<uint64_t> hexNumber(std::string_view text, uint64_t maximum);

template <std::unsigned_integral T = uint64_t>
std::optional<T> hexNumber(std::string_view text) {
    auto value = hexNumber(text, std::numeric_limits<T>::max());
    if (!value) return std::nullopt;
    return static_cast<T>(*value);
}

// Reads bytes held as hexadecimal text, two digits each, after an optional "0x"/"0X" prefix.
// A pair that is not hex is skipped; a single digit left over at the end is ignored.
Bytes hexBytes(std::string_view text);

}  // namespace palmora
