/*
 * Turns a unit's grade into a yes or no for one task; a status outside the listed ones leaves the
 * switch and is refused.
 */
#include "Tasks/GradeRule.h"

namespace palmora {

bool gradeAllows(DeviceStatus status, TaskKind task) {
    switch (status) {
        case DeviceStatus::Valid:
            return true;
        case DeviceStatus::OnlyBackup:
            return task == TaskKind::Backup || task == TaskKind::Verify;
        case DeviceStatus::Invalid:
        case DeviceStatus::InvalidUc:
            return false;
    }
    return false;
}

}  // namespace palmora
