/*
 * Spells a decoding failure as its case name with the member's path, the detail or both in
 * brackets.
 */
#include "Configuration/JsonDecodingError.h"

namespace palmora {

std::string JsonDecodingError::caseDescription() const {
    switch (_case) {
        case Case::DataCorrupted:
            return "DataCorrupted(" + _detail + ")";
        case Case::KeyNotFound:
            return "KeyNotFound(" + _path + ")";
        case Case::ValueNotFound:
            return "ValueNotFound(" + _path + ")";
        case Case::TypeMismatch:
            return "TypeMismatch(" + _path + ": expected " + _detail + ")";
        case Case::ValueOutOfRange:
            return "ValueOutOfRange(" + _path + ")";
    }
    // Reached only by a value outside the enumerators, since the switch handles each one.
    return "Unknown";
}

}  // namespace palmora
