#pragma once

#include <cstdint>
#include <string>

namespace palmora {

// One byte to be written into the unit.
class Entry {
public:
    uint64_t address = 0;
    uint8_t data = 0;

    // "address:<decimal> data:<decimal>"
    std::string toString() const;
    bool operator==(const Entry&) const = default;
};

}  // namespace palmora
