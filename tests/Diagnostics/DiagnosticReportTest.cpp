#include <gtest/gtest.h>

#include "Diagnostics/DiagnosticReport.h"

using namespace palmora;

// Lines with memory contents go, whatever their level; the others stay as they were.
TEST(DiagnosticReportTest, TheLogLosesOnlyItsMemoryContents) {
    const QString prefix = QStringLiteral("2027-01-01 03:16:22.953 info: ");
    const QString dropped[] = {
        "Read @ 38 (56) for key Actor.2.Name.0 data 7297BCE1062B5075 [ConfigDataElement:88 read()]",
        "Read @ 512 (200) for key Settings.0.Flags.0.Buzzer t 01 [ConfigDataElement:96 read()]",
        "Writing @ 16 (10) for key Radio.0.Channel.0 bytes C7 [ConfigDataElement:148 write()]",
        "Data recived: 02-41-0C-4B-75-65 [DeviceDataReader:158 onReadyRead()]",
        "Start sending command Restore 00 data: 0x004B75656368656E to device pts/3 [DeviceApiBase:39 send()]",
        "Frame 4b 75 65 63 68 [Link:1 x()]",
    };
    const QString kept[] = {
        "Backup done in 1.23 s: /home/tech/unit.k4t9 [CliRunner:12 finishTask()]",
        "Verify found 3 cells that differ from what was written at 0x000200 [VerifyApi:134 verify()]",
        "Migrated from layout 1 to layout 2: all 134 settings carried [BackupMigration:105 migrate()]",
        "Device /dev/ttyUSB0 closed, firmware 0x1A, serial A10K3XQ [Device:294 close()]",
    };
    QString log;
    for (const QString& line : dropped) log += prefix + line + '\n';
    QString expected;
    for (const QString& line : kept) {
        log += prefix + line + '\n';
        expected += prefix + line + '\n';
    }
    expected += QStringLiteral("(6 lines with the unit's memory contents left out)\n");
    EXPECT_EQ(DiagnosticReport::withoutMemoryContents(log).toStdString(), expected.toStdString());
    EXPECT_EQ(DiagnosticReport::withoutMemoryContents(prefix + kept[0] + '\n'), prefix + kept[0] + '\n');
}
