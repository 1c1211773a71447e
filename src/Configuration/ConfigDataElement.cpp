#include "Configuration/ConfigDataElement.h"

#include <limits>

#include "Configuration/ConfigurationError.h"
#include "Configuration/HexNumber.h"
#include "Support/AppLogger.h"

namespace palmora {

namespace {

constexpr uint64_t maximumTotal = std::numeric_limits<uint16_t>::max();

// Reading moves a field down to bit 0; a negative shift moves it up instead.
uint64_t shiftForReading(uint64_t value, int64_t shift) {
    // Shifting a 64-bit value by 64 or more is undefined in C++, so such shifts give 0. The test
    // also keeps the lowest int64_t away from the negation below, which would overflow. For
    // example, 0xB4 with shift 4 becomes 0xB, and with shift -4 it becomes 0xB40.
    if (shift >= 64 || shift <= -64) return 0;
    return shift >= 0 ? value >> shift : value << -shift;
}

// Writing moves a field from bit 0 up to its place; a negative shift moves it down.
uint64_t shiftForWriting(uint64_t value, int64_t shift) {
    // Same limits as for reading. A field value of 3 with shift 4 goes back to 0x30.
    if (shift >= 64 || shift <= -64) return 0;
    return shift >= 0 ? value << shift : value >> -shift;
}

std::string hexConcatenated(const Bytes& bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) text += hex2(b);
    return text;
}

std::string addressText(uint64_t address) { return hex2(address) + " (" + std::to_string(address) + ")"; }

ErrorPtr invalidConfiguration() { return ConfigurationError::invalidConfiguration(); }

// count repetitions of `size` bytes must fit the 16-bit total. Repetitions of nothing count
// against it too: more than the total can hold would only loop (for ever, with a huge count).
bool totalFits(int64_t count, uint64_t size) {
    // Dividing the limit avoids a product that could overflow. With size 4 up to 16383 repetitions
    // fit (65532 bytes); one more would make 65536. The cast needs a count that is not negative,
    // which the callers ensure by returning early for counts below 1.
    return static_cast<uint64_t>(count) <= (size == 0 ? maximumTotal : maximumTotal / size);
}

}  // namespace

// The element's own address wins over the running one. Address text that does not parse falls
// through to the running address, and with neither the element cannot be placed.
Result<uint64_t> ConfigDataElement::startAddress(std::optional<uint64_t> runningAddress) const {
    if (address) {
        if (auto own = hexNumber<uint64_t>(*address)) return *own;
    }
    if (runningAddress) return *runningAddress;
    return invalidConfiguration();
}

// A stored value is returned as it is, whatever its length, so callers that need a certain length
// check it themselves.
Result<Bytes> ConfigDataElement::valueOrDefault(const ConfigValues& values, const std::string& valueKey) const {
    const auto found = values.find(valueKey);
    if (found != values.end()) return found->second;
    // A default with a digit left over has lost half a byte; writing it would put wrong bytes
    // (or too few) into the unit.
    if (withoutHexPrefix(defaultValue).size() % 2 != 0) return invalidConfiguration();
    return hexBytes(defaultValue);
}

Result<uint16_t> ConfigDataElement::readData(const BackupFileInterface& backup, ConfigValues& values,
                                             std::optional<uint64_t> runningAddress, const std::string& prefix,
                                             const SettingReadVisitor* visit, const ConfigData* item,
                                             int64_t repetition) const {
    auto start = startAddress(runningAddress);
    if (!start) return start.error();
    if (!size) return invalidConfiguration();
    if (count < 1) return uint16_t{0};
    if (!totalFits(count, *size)) return invalidConfiguration();

    uint64_t address = start.value();
    uint16_t total = 0;
    std::vector<std::pair<std::string, uint8_t>> fields;
    for (int64_t j = 0; j < count; ++j) {
        Bytes bytes(*size);
        for (uint16_t k = 0; k < *size; ++k) {
            auto byte = backup.readByte(address + k);
            if (!byte) return byte.error();
            bytes[k] = byte.value();
        }
        total = static_cast<uint16_t>(total + *size);
        const std::string valueKey = prefix + "." + key + "." + std::to_string(j);

        fields.clear();
        if (operations.empty()) {
            LOG_INFO("Read @ " + addressText(address) + " for key " + valueKey + " data " + hexConcatenated(bytes));
            if (visit && item) (*visit)(SettingRead{*item, repetition, *this, j, address, bytes, fields});
            values[valueKey] = std::move(bytes);
        } else {
            // Big-endian: with more than eight bytes only the last eight remain.
            uint64_t integer = 0;
            for (uint8_t b : bytes) integer = (integer << 8) | b;
            for (const auto& operation : operations) {
                const auto filter = hexNumber<uint64_t>(operation.bitMaskFilter);
                if (!filter) return invalidConfiguration();
                const uint64_t field = shiftForReading(integer, operation.shift) & *filter;
                if (field > 0xFF) return invalidConfiguration();
                const std::string fieldKey = valueKey + "." + operation.key;
                LOG_INFO("Read @ " + addressText(address) + " for key " + fieldKey + " t " + hex2(field));
                values[fieldKey] = Bytes{static_cast<uint8_t>(field)};
                if (visit) fields.emplace_back(operation.key, static_cast<uint8_t>(field));
            }
            if (visit && item) (*visit)(SettingRead{*item, repetition, *this, j, address, bytes, fields});
        }
        address += *size;
    }
    return total;
}

Result<uint16_t> ConfigDataElement::writeData(BackupFileInterface& backup, const ConfigValues& values,
                                              std::optional<uint64_t> runningAddress, const std::string& prefix,
                                              MigratedBackupData& migrated) const {
    auto start = startAddress(runningAddress);
    if (!start) return start.error();
    // Plain elements need a size here too, although writePlain takes the length from each value.
    if (!size) return invalidConfiguration();
    if (count < 1) return uint16_t{0};
    // Values may be empty, so the byte total alone would not end a huge count.
    if (static_cast<uint64_t>(count) > maximumTotal) return invalidConfiguration();
    if (operations.empty()) return writePlain(values, start.value(), prefix, migrated);
    return writeBitFields(backup, values, start.value(), prefix, migrated);
}

Result<uint16_t> ConfigDataElement::writeBitFields(BackupFileInterface& backup, const ConfigValues& values,
                                                   uint64_t address, const std::string& prefix,
                                                   MigratedBackupData& migrated) const {
    if (!totalFits(count, *size)) return invalidConfiguration();
    uint16_t total = 0;
    for (int64_t j = 0; j < count; ++j) {
        const std::string valueKey = prefix + "." + key + "." + std::to_string(j);
        uint64_t accumulator = 0;
        for (const auto& operation : operations) {
            auto value = valueOrDefault(values, valueKey + "." + operation.key);
            if (!value) return value.error();
            // The counterpart of reading, which stores one byte per field; a default must also be
            // one byte long.
            if (value.value().size() != 1) return invalidConfiguration();
            // Fields are merged with OR: 1 at shift 4 and 3 at shift 0 give 0x13. The mask plays
            // no part in writing.
            accumulator |= shiftForWriting(value.value()[0], operation.shift);
        }
        Bytes emitted(*size);
        for (uint16_t k = 1; k <= *size; ++k) {
            // The highest byte goes out first: with size 2 and 0x0123 the shifts are 8 and 0,
            // giving 01 and then 23. Positions beyond the lowest eight bytes would need a shift of
            // 64 or more and become 0.
            const uint64_t shift = static_cast<uint64_t>(*size - k) * 8;
            const uint8_t byte = shift >= 64 ? 0 : static_cast<uint8_t>((accumulator >> shift) & 0xFF);
            emitted[k - 1] = byte;
            migrated.insert(Entry{address + k - 1, byte});
            backup.writeByte(address + k - 1, byte);
        }
        total = static_cast<uint16_t>(total + *size);
        LOG_INFO("Writing @ " + addressText(address) + " for key " + valueKey + " bytes " + hexConcatenated(emitted));
        address += *size;
    }
    return total;
}

Result<uint16_t> ConfigDataElement::writePlain(const ConfigValues& values, uint64_t address, const std::string& prefix,
                                               MigratedBackupData& migrated) const {
    uint64_t total = 0;
    for (int64_t j = 0; j < count; ++j) {
        const std::string valueKey = prefix + "." + key + "." + std::to_string(j);
        auto value = valueOrDefault(values, valueKey);
        if (!value) return value.error();
        const Bytes& bytes = value.value();
        // Tested before the entries are added, and in 64 bits, so the narrowing at the end loses
        // nothing. Values of 2 and 3 bytes starting at 0x100 put the second at 0x102 and return 5.
        if (total + bytes.size() > maximumTotal) return invalidConfiguration();
        for (size_t k = 0; k < bytes.size(); ++k) migrated.insert(Entry{address + k, bytes[k]});
        total += bytes.size();
        LOG_INFO("Writing @ " + addressText(address) + " for key " + valueKey + " bytes " + hexConcatenated(bytes));
        // The value's own length decides where the next repetition starts.
        address += bytes.size();
    }
    return static_cast<uint16_t>(total);
}

}  // namespace palmora
