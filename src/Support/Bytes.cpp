#include "Support/Bytes.h"

namespace palmora {

std::string hex2(uint64_t value) {
    // Every command's title is built from these; printf's format parsing cost more than the rest.
    char buffer[16];
    char* end = buffer + sizeof buffer;
    char* p = end;
    do {
        *--p = kHexDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    if (end - p < 2) *--p = '0';
    return std::string(p, end);
}

std::string joinedHex(const uint8_t* data, size_t size, const char* separator) {
    std::string out;
    out.reserve(size * 3);
    for (size_t i = 0; i < size; ++i) {
        if (i) out += separator;
        out += kHexDigits[data[i] >> 4];
        out += kHexDigits[data[i] & 0xF];
    }
    return out;
}

}  // namespace palmora
