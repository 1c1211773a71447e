/*
 * Turns a backup file error's case into text spelled like its enumerator; the switch has no
 * default, so a value outside the enumeration ends at "Unknown".
 */
#include "USB/Device/Api/Backup/File/BackupFileError.h"

namespace palmora {

std::string BackupFileError::caseDescription() const {
    switch (_case) {
        case Case::CanNotFindOrOpenFile:
            return "CanNotFindOrOpenFile";
        case Case::AddressNotFound:
            return "AddressNotFound";
        case Case::InvalidSizeParameter:
            return "InvalidSizeParameter";
        case Case::InvalidData:
            return "InvalidData";
        case Case::InvalidHash:
            return "InvalidHash";
    }
    return "Unknown";
}

}  // namespace palmora
