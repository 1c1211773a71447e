#pragma once

#include <string>

#include "Support/Error.h"

namespace palmora {

// Why an Intel HEX text was refused. Every case except the first two names the (1-based) line
// it was found on, and says in its detail what is wrong there.
class HexFileInterpreterError final : public Error {
public:
    enum class Case {
        EmptyContent,       // the text has no lines
        MissingEndRecord,   // no end-of-file record (type 01)
        LineTooShort,       // a line before the end record is shorter than the 11 characters of a record
        MissingStartCode,   // a record does not begin with ':'
        InvalidHexDigit,    // a character of the byte count, type, data or checksum is not hexadecimal
        InvalidLoadOffset,  // the load offset is not four hexadecimal digits
        OddDataLength,      // the data field has an odd number of characters
        ByteCountMismatch,  // the byte count differs from the number of data bytes
        ChecksumMismatch,   // the record's bytes, checksum included, do not sum to 0 modulo 256
        InvalidDataLength,  // an end record with data, or an extended linear address record without two bytes
        MissingExtendedLinearAddress,  // a data record before any extended linear address record
        UnsupportedAddress,  // a non-zero segment (type 02) or address bits 31..24 (type 04): the unit has 24 bits
        RecordTooLong,       // a data record holds more bytes than one write command carries
    };

    HexFileInterpreterError(Case c, int line = 0, std::string detail = {})
        : _case(c), _line(line), _detail(std::move(detail)) {}
    static ErrorPtr make(Case c, int line = 0, std::string detail = {}) {
        return makeError<HexFileInterpreterError>(c, line, std::move(detail));
    }

    Case kind() const { return _case; }
    // 1-based; 0 for EmptyContent and MissingEndRecord.
    int line() const { return _line; }
    const std::string& detail() const { return _detail; }

    // Equal when the case and the line are; the detail is only the human wording.
    bool operator==(const HexFileInterpreterError& other) const { return _case == other._case && _line == other._line; }

    static std::string caseName(Case c);
    std::string typeName() const override { return "HexFileInterpreterError"; }
    // "ChecksumMismatch(line 3: checksum DE, the record needs DD)", "EmptyContent".
    std::string caseDescription() const override;

private:
    Case _case;
    int _line;
    std::string _detail;
};

}  // namespace palmora
