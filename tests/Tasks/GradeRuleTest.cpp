/*
 * Checks gradeAllows against a table that gives, for each listed device status, the expected
 * answer for backup, restore and update.
 */
#include <gtest/gtest.h>

#include "Tasks/GradeRule.h"

using namespace palmora;

namespace {

TEST(GradeRuleTest, BackupNeedsValidOrOnlyBackupRestoreAndUpdateNeedValid) {
    const struct {
        DeviceStatus status;
        bool backup, restore, update;
    } cases[] = {
        {DeviceStatus::Valid, true, true, true},
        {DeviceStatus::OnlyBackup, true, false, false},
        {DeviceStatus::Invalid, false, false, false},
        {DeviceStatus::InvalidUc, false, false, false},
    };
    for (const auto& c : cases) {
        // One loop body serves all rows, so the trace adds the status number to a failure.
        SCOPED_TRACE(static_cast<int>(c.status));
        EXPECT_EQ(gradeAllows(c.status, TaskKind::Backup), c.backup);
        EXPECT_EQ(gradeAllows(c.status, TaskKind::Restore), c.restore);
        EXPECT_EQ(gradeAllows(c.status, TaskKind::Update), c.update);
    }
}

}  // namespace
