#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace palmora::fuzz {

// The input cut into `count` fields at each 0xFF byte (a byte the text files these targets write
// rarely hold); missing fields are empty, the last field takes the rest.
inline std::vector<QByteArray> fields(const uint8_t* data, size_t size, size_t count) {
    std::vector<QByteArray> out(count);
    size_t field = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF && field + 1 < count) {
            ++field;
            continue;
        }
        out[field].append(static_cast<char>(data[i]));
    }
    return out;
}

}  // namespace palmora::fuzz
