#include "USB/Device/Api/Update/Firmware/HexFileInterpreterError.h"

namespace palmora {

std::string HexFileInterpreterError::caseName(Case c) {
    switch (c) {
        case Case::EmptyContent:
            return "EmptyContent";
        case Case::MissingEndRecord:
            return "MissingEndRecord";
        case Case::LineTooShort:
            return "LineTooShort";
        case Case::MissingStartCode:
            return "MissingStartCode";
        case Case::InvalidHexDigit:
            return "InvalidHexDigit";
        case Case::InvalidLoadOffset:
            return "InvalidLoadOffset";
        case Case::OddDataLength:
            return "OddDataLength";
        case Case::ByteCountMismatch:
            return "ByteCountMismatch";
        case Case::ChecksumMismatch:
            return "ChecksumMismatch";
        case Case::InvalidDataLength:
            return "InvalidDataLength";
        case Case::MissingExtendedLinearAddress:
            return "MissingExtendedLinearAddress";
        case Case::UnsupportedAddress:
            return "UnsupportedAddress";
        case Case::RecordTooLong:
            return "RecordTooLong";
    }
    return "Unknown";
}

std::string HexFileInterpreterError::caseDescription() const {
    std::string text = caseName(_case);
    if (_line <= 0 && _detail.empty()) return text;
    text += "(";
    if (_line > 0) text += "line " + std::to_string(_line);
    if (_line > 0 && !_detail.empty()) text += ": ";
    text += _detail;
    text += ")";
    return text;
}

}  // namespace palmora
