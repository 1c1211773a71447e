#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace palmora {

// One cell whose content is not what was written: `found` is absent when the cell was not read.
struct MemoryDifference {
    uint64_t address = 0;
    uint8_t expected = 0;
    std::optional<uint8_t> found;
    std::string item;  // the layout's name for the cell, empty where no layout names it

    bool operator==(const MemoryDifference&) const = default;
};

using MemoryDifferences = std::vector<MemoryDifference>;

}  // namespace palmora
