#include "Support/Bytes.h"

#include <cstdio>

namespace palmora {

std::string hex2(uint64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02llX", static_cast<unsigned long long>(value));
    return buffer;
}

std::string joinedHex(const uint8_t* data, size_t size, const char* separator) {
    std::string out;
    out.reserve(size * 3);
    static const char digits[] = "0123456789ABCDEF";
    for (size_t i = 0; i < size; ++i) {
        if (i) out += separator;
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0xF];
    }
    return out;
}

}  // namespace palmora
