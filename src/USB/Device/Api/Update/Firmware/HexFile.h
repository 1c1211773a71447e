#pragma once

#include <optional>
#include <vector>

#include "USB/Device/Api/Update/Firmware/HexDataRecord.h"

namespace palmora {

// A firmware image: its data records in file order. It is its own iterator, one iteration at
// a time: makeIterator() rewinds, next() hands out the records one by one.
class HexFile {
public:
    HexFile() = default;
    explicit HexFile(std::vector<HexDataRecord> records) : _hexDataRecords(std::move(records)) {}

    const std::vector<HexDataRecord>& records() const { return _hexDataRecords; }

    // Rewinds to the first record and returns this same object.
    HexFile& makeIterator() {
        _curPos = 0;
        return *this;
    }
    // The record at the current position, advancing it; nothing once all were handed out.
    std::optional<HexDataRecord> next() {
        if (_curPos < 0 || static_cast<size_t>(_curPos) >= _hexDataRecords.size()) return std::nullopt;
        return _hexDataRecords[static_cast<size_t>(_curPos++)];
    }

private:
    std::vector<HexDataRecord> _hexDataRecords;
    long _curPos = 0;
};

}  // namespace palmora
