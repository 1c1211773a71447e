#include "USB/Device/Api/Update/Firmware/HexFileInterpreter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "Support/Bytes.h"

namespace palmora {

namespace {

using Case = HexFileInterpreterError::Case;

constexpr size_t kMinimumRecordLength = 11;  // ':' + count 2 + offset 4 + type 2 + checksum 2
constexpr size_t kDataStart = 9;

enum RecordType : uint8_t {
    kData = 0x00,
    kEndOfFile = 0x01,
    kExtendedSegmentAddress = 0x02,
    kExtendedLinearAddress = 0x04,
};

struct Line {
    std::string_view text;
    int number;
};

// Hands out the lines one by one, without a list of them. Line ends are LF, CR or CR LF; a
// line end at the very end does not start another line.
class LineCursor {
public:
    explicit LineCursor(std::string_view content) : _content(content) {}
    bool next(Line& line) {
        if (_start >= _content.size()) return false;
        // Two vectorised searches instead of a loop over every character.
        const char* begin = _content.data() + _start;
        const size_t rest = _content.size() - _start;
        const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', rest));
        const size_t untilLf = lf ? static_cast<size_t>(lf - begin) : rest;
        const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', untilLf));
        size_t i = _start + (cr ? static_cast<size_t>(cr - begin) : untilLf);
        line = {_content.substr(_start, i - _start), _number++};
        if (i < _content.size() && _content[i] == '\r' && i + 1 < _content.size() && _content[i + 1] == '\n') ++i;
        _start = i + 1;
        return true;
    }

private:
    std::string_view _content;
    size_t _start = 0;
    int _number = 1;
};

std::string describeChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F) return std::string("'") + c + "'";
    return "byte " + std::string("0x") + hex2(u);
}

// A parsed record line, or the error that refuses it.
struct Record {
    uint8_t byteCount = 0;
    uint16_t loadOffset = 0;
    uint8_t type = 0;
    Bytes data;
    uint8_t checksum = 0;
};

class LineParser {
public:
    explicit LineParser(const Line& line) : _line(line) {}

    Result<Record> parse() {
        const std::string_view text = _line.text;
        if (text.size() < kMinimumRecordLength)
            return fail(Case::LineTooShort, std::to_string(text.size()) + " characters, a record has at least " +
                                                std::to_string(kMinimumRecordLength));
        if (text[0] != ':') return fail(Case::MissingStartCode, "starts with " + describeChar(text[0]) + ", not ':'");
        const size_t dataChars = text.size() - kMinimumRecordLength;
        if (dataChars % 2 != 0)
            return fail(Case::OddDataLength, "the data field has " + std::to_string(dataChars) + " characters");

        Record record;
        if (auto e = byteAt(1, "byte count", record.byteCount)) return e;
        for (size_t i = 3; i < 7; ++i) {
            const int v = hexDigitValue(text[i]);
            if (v < 0)
                return fail(Case::InvalidLoadOffset,
                            "load offset \"" + std::string(text.substr(3, 4)) + "\" is not hexadecimal");
            record.loadOffset = static_cast<uint16_t>((record.loadOffset << 4) | v);
        }
        if (auto e = byteAt(7, "record type", record.type)) return e;
        // The data field is decoded in one pass; only a bad digit goes back to find and name it.
        record.data.resize(dataChars / 2);
        uint8_t* out = record.data.data();
        const char* digits = text.data() + kDataStart;
        int bad = 0;
        for (size_t n = 0; n < record.data.size(); ++n) {
            const int hi = hexDigitValue(digits[2 * n]);
            const int lo = hexDigitValue(digits[2 * n + 1]);
            bad |= hi | lo;
            out[n] = static_cast<uint8_t>((hi << 4) | lo);
        }
        if (bad < 0) {
            for (size_t i = kDataStart; i < text.size() - 2; i += 2) {
                uint8_t b = 0;
                if (auto e = byteAt(i, "data", b)) return e;
            }
        }
        if (auto e = byteAt(text.size() - 2, "checksum", record.checksum)) return e;

        if (record.byteCount != record.data.size())
            return fail(Case::ByteCountMismatch, "byte count " + hex2(record.byteCount) + ", the data field holds " +
                                                     std::to_string(record.data.size()) + " bytes");
        unsigned sum = record.byteCount + (record.loadOffset >> 8) + (record.loadOffset & 0xFF) + record.type;
        for (uint8_t b : record.data) sum += b;
        const auto needed = static_cast<uint8_t>(0x100 - (sum & 0xFF));
        if (needed != record.checksum)
            return fail(Case::ChecksumMismatch,
                        "checksum " + hex2(record.checksum) + ", the record needs " + hex2(needed));
        return record;
    }

    ErrorPtr fail(Case c, std::string detail) const { return HexFileInterpreterError::make(c, _line.number, detail); }

private:
    // One byte from the two hex digits at `pos`; an error naming the first bad character.
    ErrorPtr byteAt(size_t pos, const char* field, uint8_t& out) const {
        const int hi = hexDigitValue(_line.text[pos]);
        const int lo = hexDigitValue(_line.text[pos + 1]);
        if (hi < 0 || lo < 0) {
            const size_t bad = hi < 0 ? pos : pos + 1;
            return fail(Case::InvalidHexDigit, describeChar(_line.text[bad]) + " at column " + std::to_string(bad + 1) +
                                                   " of the " + field + " is not a hexadecimal digit");
        }
        out = static_cast<uint8_t>((hi << 4) | lo);
        return nullptr;
    }

    const Line& _line;
};

std::string dataBytes(size_t n) { return std::to_string(n) + (n == 1 ? " data byte" : " data bytes"); }

bool onlyEmptyFlash(const Bytes& data) {
    return std::all_of(data.begin(), data.end(), [](uint8_t b) { return b == 0xFF; });
}

}  // namespace

Result<HexFile> HexFileInterpreter::interpret(std::string_view content, bool cleanHexFile) const {
    const bool onlyLineEnds = content.find_first_not_of("\r\n") == std::string_view::npos;
    if (onlyLineEnds) return HexFileInterpreterError::make(Case::EmptyContent);

    std::optional<uint8_t> extendedAddress;
    std::vector<HexDataRecord> records;
    records.reserve(content.size() / 44);  // the usual 16-byte records take 44 characters
    LineCursor cursor(content);
    Line line;
    while (cursor.next(line)) {
        LineParser parser(line);
        auto parsed = parser.parse();
        if (!parsed.ok()) return parsed.error();
        Record& record = parsed.value();

        switch (record.type) {
            case kData:
                // Without an extended linear address the record's place in memory is unknown.
                if (!extendedAddress)
                    return parser.fail(Case::MissingExtendedLinearAddress,
                                       "data record before any extended linear address record");
                if (cleanHexFile && onlyEmptyFlash(record.data)) break;
                // One record goes out in one write frame, whose length byte leaves room for 250.
                if (record.data.size() > HexFileInterpreter::kMaximumRecordData)
                    return parser.fail(Case::RecordTooLong, "data record with " + dataBytes(record.data.size()) +
                                                                ", a write takes at most " +
                                                                std::to_string(HexFileInterpreter::kMaximumRecordData));
                records.push_back({*extendedAddress, record.loadOffset, std::move(record.data)});
                break;
            case kEndOfFile:
                if (!record.data.empty())
                    return parser.fail(Case::InvalidDataLength,
                                       "end record with " + dataBytes(record.data.size()) + ", needs 0");
                return HexFile(std::move(records));
            case kExtendedLinearAddress:
                if (record.data.size() != 2)
                    return parser.fail(Case::InvalidDataLength, "extended linear address record with " +
                                                                    dataBytes(record.data.size()) + ", needs 2");
                // Bits 31..24 have no place in the unit's 24-bit addresses: zero (as objcopy writes
                // it) is accepted, anything else would put the data somewhere the image did not say.
                if (record.data[0] != 0)
                    return parser.fail(Case::UnsupportedAddress, "extended linear address " + hex2(record.data[0]) +
                                                                     hex2(record.data[1]) +
                                                                     " is beyond the unit's 24-bit addresses");
                extendedAddress = record.data[1];
                break;
            case kExtendedSegmentAddress:
                // The boot loader takes no segment; a zero segment (srec_cat, objcopy) moves nothing.
                if (record.data.size() != 2)
                    return parser.fail(Case::InvalidDataLength, "extended segment address record with " +
                                                                    dataBytes(record.data.size()) + ", needs 2");
                if (record.data[0] != 0 || record.data[1] != 0)
                    return parser.fail(Case::UnsupportedAddress,
                                       "extended segment address " + hex2(record.data[0]) + hex2(record.data[1]) +
                                           " would move the data; use linear addresses (type 04)");
                break;
            default:
                // Start addresses (03, 05) and unknown types mean nothing to the boot loader.
                break;
        }
    }
    return HexFileInterpreterError::make(Case::MissingEndRecord);
}

}  // namespace palmora
