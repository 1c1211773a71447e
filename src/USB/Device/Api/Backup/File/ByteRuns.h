#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace palmora {

// Bytes by address, held as runs of consecutive addresses: a backup of the full 24-bit range is
// one run of 16 MiB instead of 16 Mi map nodes. Reads like a std::map<uint64_t, uint8_t>: it
// iterates (address, byte) pairs in ascending address order.
class ByteRuns {
    using Runs = std::map<uint64_t, std::vector<uint8_t>>;  // first address -> the run's bytes

public:
    using key_type = uint64_t;
    using mapped_type = uint8_t;
    using value_type = std::pair<const uint64_t, uint8_t>;
    using size_type = size_t;

    class const_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = ByteRuns::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = value_type;
        // `it->first` on a pair made on the fly.
        struct pointer {
            value_type pair;
            const value_type* operator->() const { return &pair; }
        };

        const_iterator() = default;
        value_type operator*() const { return {_run->first + _index, _run->second[_index]}; }
        pointer operator->() const { return {**this}; }
        const_iterator& operator++() {
            if (++_index == _run->second.size()) ++_run, _index = 0;
            return *this;
        }
        const_iterator operator++(int) {
            auto copy = *this;
            ++*this;
            return copy;
        }
        const_iterator& operator--() {
            if (_index == 0) {
                --_run;
                _index = _run->second.size() - 1;
            } else {
                --_index;
            }
            return *this;
        }
        const_iterator operator--(int) {
            auto copy = *this;
            --*this;
            return copy;
        }
        bool operator==(const const_iterator& other) const { return _run == other._run && _index == other._index; }

    private:
        friend class ByteRuns;
        const_iterator(Runs::const_iterator run, size_t index) : _run(run), _index(index) {}
        Runs::const_iterator _run;
        size_t _index = 0;
    };
    using iterator = const_iterator;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    const_iterator begin() const { return {_runs.begin(), 0}; }
    const_iterator end() const { return {_runs.end(), 0}; }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    size_t count(uint64_t address) const { return get(address) ? 1 : 0; }
    const_iterator find(uint64_t address) const;
    std::optional<uint8_t> get(uint64_t address) const;

    // Stores one byte, replacing what was there. Appending at the end of the last run is O(1).
    void set(uint64_t address, uint8_t value);
    // Stores bytes[k] at address + k.
    void set(uint64_t address, const uint8_t* bytes, size_t length);

    // The runs themselves, for writing them out without a step per byte.
    const Runs& runs() const { return _runs; }

    bool operator==(const ByteRuns& other) const { return _size == other._size && _runs == other._runs; }

private:
    Runs _runs;
    size_t _size = 0;
};

}  // namespace palmora
