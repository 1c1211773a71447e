#include "USB/Device/Api/Backup/File/ByteRuns.h"

namespace palmora {

std::optional<uint8_t> ByteRuns::get(uint64_t address) const {
    auto run = _runs.upper_bound(address);
    if (run == _runs.begin()) return std::nullopt;
    --run;
    const uint64_t offset = address - run->first;
    if (offset >= run->second.size()) return std::nullopt;
    return run->second[offset];
}

ByteRuns::const_iterator ByteRuns::find(uint64_t address) const {
    auto run = _runs.upper_bound(address);
    if (run == _runs.begin()) return end();
    --run;
    const uint64_t offset = address - run->first;
    if (offset >= run->second.size()) return end();
    return {run, static_cast<size_t>(offset)};
}

void ByteRuns::set(uint64_t address, uint8_t value) {
    // Rows and blocks come in ascending order: most bytes extend the last run.
    if (!_runs.empty()) {
        auto& [first, last] = *_runs.rbegin();
        if (address == first + last.size()) {
            last.push_back(value);
            ++_size;
            return;
        }
    }
    // Runs are kept apart by at least one missing address, so equal contents compare equal.
    auto next = _runs.upper_bound(address);
    if (next != _runs.begin()) {
        auto run = std::prev(next);
        const uint64_t offset = address - run->first;
        if (offset < run->second.size()) {
            run->second[offset] = value;
            return;
        }
        if (offset == run->second.size()) {
            run->second.push_back(value);
            ++_size;
            if (next != _runs.end() && next->first == address + 1) {
                run->second.insert(run->second.end(), next->second.begin(), next->second.end());
                _runs.erase(next);
            }
            return;
        }
    }
    ++_size;
    if (next != _runs.end() && next->first == address + 1) {
        // Grows the following run downwards: it takes this address as its first.
        auto node = _runs.extract(next);
        node.key() = address;
        node.mapped().insert(node.mapped().begin(), value);
        _runs.insert(std::move(node));
        return;
    }
    _runs.emplace(address, std::vector<uint8_t>{value});
}

void ByteRuns::set(uint64_t address, const uint8_t* bytes, size_t length) {
    for (size_t k = 0; k < length; ++k) set(address + k, bytes[k]);
}

}  // namespace palmora
