#pragma once

#include "USB/Device/Api/Hardware/DeviceInfo.h"

namespace palmora {

// The tasks a person can start on a unit.
enum class TaskKind { Backup, Restore, Update, Verify };

// Whether a unit of this grade may run the task: a backup and a verify (it only reads) need Valid
// or OnlyBackup, a restore and an update need Valid. The main menu and the command line both ask here.
bool gradeAllows(DeviceStatus status, TaskKind task);

}  // namespace palmora
