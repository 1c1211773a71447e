<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>language</name>
    <message>
        <source>ZODIDU_No backup catalogue is kept, as no home folder is known. A restore of this backup then starts from the oldest memory layout.</source>
        <translation>No backup catalogue is kept, as no home folder is known. A restore of this backup then starts from the oldest memory layout.</translation>
    </message>
    <message>
        <source>ZODIDU_Restore the newest</source>
        <translation>Restore the newest</translation>
    </message>
    <message>
        <source>ZODIDU_The newest other backup of this unit is %1, made on %2.</source>
        <translation>The newest other backup of this unit is %1, made on %2.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit already runs firmware %1: the update writes the same firmware again.</source>
        <translation>The unit already runs firmware %1: the update writes the same firmware again.</translation>
    </message>
    <message>
        <source>ZODIDU_No file manager could be opened. The backup is in the folder %@.</source>
        <translation>No file manager could be opened. The backup is in the folder %@.</translation>
    </message>
    <message>
        <source>ZODIDU_The folder %@ does not exist. Choose a folder that exists or create it first.</source>
        <translation>The folder %@ does not exist. Choose a folder that exists or create it first.</translation>
    </message>
    <message>
        <source>ZODIDU_An update of this unit was interrupted on %1. It is to be finished without restoring the configuration.</source>
        <translation>An update of this unit was interrupted on %1. It is to be finished without restoring the configuration.</translation>
    </message>
    <message>
        <source>ZODIDU_An update of this unit was interrupted on %1. It is to be finished with the backup %2.</source>
        <translation>An update of this unit was interrupted on %1. It is to be finished with the backup %2.</translation>
    </message>
    <message>
        <source>ZODIDU_An update of this unit was interrupted on %1. The backup it kept, %2, is missing or was changed.</source>
        <translation>An update of this unit was interrupted on %1. The backup it kept, %2, is missing or was changed.</translation>
    </message>
    <message>
        <source>ZODIDU_Choose another backup of this unit to restore after the firmware, or finish the firmware without restoring the configuration.</source>
        <translation>Choose another backup of this unit to restore after the firmware, or finish the firmware without restoring the configuration.</translation>
    </message>
    <message>
        <source>ZODIDU_Choose a backup file...</source>
        <translation>Choose a backup file...</translation>
    </message>
    <message>
        <source>ZODIDU_Finish without a restore</source>
        <translation>Finish without a restore</translation>
    </message>
    <message>
        <source>ZODIDU_Finish the interrupted update of the unit %1 without a restore? The firmware %2 is written again; no configuration is restored, so check the unit's settings afterwards.</source>
        <translation>Finish the interrupted update of the unit %1 without a restore? The firmware %2 is written again; no configuration is restored, so check the unit's settings afterwards.</translation>
    </message>
    <message>
        <source>ZODIDU_Finish the interrupted update of the unit %1? The firmware %2 is written again, then the backup %3 is restored.</source>
        <translation>Finish the interrupted update of the unit %1? The firmware %2 is written again, then the backup %3 is restored.</translation>
    </message>
    <message>
        <source>ZODIDU_Restore again</source>
        <translation>Restore again</translation>
    </message>
    <message>
        <source>ZODIDU_Not now</source>
        <translation>Not now</translation>
    </message>
    <message>
        <source>ZODIDU_The restore of %1 to this unit was interrupted on %2. Its configuration may be partly written: restore the backup again.</source>
        <translation>The restore of %1 to this unit was interrupted on %2. Its configuration may be partly written: restore the backup again.</translation>
    </message>
    <message>
        <source>ZODIDU_Process successfully completed</source>
        <translation>Process successfully completed</translation>
    </message>
    <message>
        <source>ZODIDU_Start [DEVICE NAME]</source>
        <translation>Starting the Palmora...</translation>
    </message>
    <message>
        <source>ZODIDU_Do you really want to return to the main menu?</source>
        <translation>Do you really want to return to the main menu?</translation>
    </message>
    <message>
        <source>ZODIDU_Create the data backup...</source>
        <translation>Creating the data backup...</translation>
    </message>
    <message>
        <source>ZODIDU_Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ZODIDU_A valid file path must be specified.</source>
        <translation>A valid file path must be specified.</translation>
    </message>
    <message>
        <source>ZODIDU_Previouse</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>ZODIDU_Okay</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ZODIDU_No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>ZODIDU_Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>ZODIDU_In progress</source>
        <translation>In progress</translation>
    </message>
    <message>
        <source>ZODIDU_Backup</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>ZODIDU_Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>ZODIDU_The specified path is a directory. Please enter a valid file path.</source>
        <translation>The specified path is a directory. Please enter a valid file path.</translation>
    </message>
    <message>
        <source>ZODIDU_Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>ZODIDU_Select language</source>
        <translation>Select language</translation>
    </message>
    <message>
        <source>ZODIDU_Restore</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>ZODIDU_Read the configuration of the unit...</source>
        <translation>Reading the unit's configuration...</translation>
    </message>
    <message>
        <source>ZODIDU_Verify the written data...</source>
        <translation>Checking the written data...</translation>
    </message>
    <message>
        <source>ZODIDU_Restore backup...</source>
        <translation>Restoring the backup...</translation>
    </message>
    <message>
        <source>ZODIDU_Quellbrink K4T9 Configuration tool</source>
        <translation>Quellbrink K4T9 Configuration Tool</translation>
    </message>
    <message>
        <source>ZODIDU_Firmware update</source>
        <translation>Firmware update</translation>
    </message>
    <message>
        <source>ZODIDU_Firmware is being updated...</source>
        <translation>The firmware is being updated...</translation>
    </message>
    <message>
        <source>ZODIDU_Device selection</source>
        <translation>Device selection</translation>
    </message>
    <message>
        <source>ZODIDU_Data backup is being restored...</source>
        <translation>The data backup is being restored...</translation>
    </message>
    <message>
        <source>ZODIDU_Backup file path</source>
        <translation>Backup file path</translation>
    </message>
    <message>
        <source>ZODIDU_An error has occurred. Please try again.</source>
        <translation>An error has occurred. Please try again.</translation>
    </message>
    <message>
        <source>ZODIDU_Update your [DEVICENAME] to the newest firmware-version</source>
        <translation>Update your Palmora to the newest firmware version</translation>
    </message>
    <message>
        <source>ZODIDU_Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>ZODIDU_The specified path does not exist. Please select a data backup...</source>
        <translation>The specified path does not exist. Please select a data backup...</translation>
    </message>
    <message>
        <source>ZODIDU_The connection to the device is interrupted. You will be forwarded to the Device selection.</source>
        <translation>The connection to the device was interrupted. You will be taken to the device selection.</translation>
    </message>
    <message>
        <source>ZODIDU_Storage path</source>
        <translation>Storage path</translation>
    </message>
    <message>
        <source>ZODIDU_Select the Trivone Palmora</source>
        <translation>Select the Trivonet Palmora</translation>
    </message>
    <message>
        <source>ZODIDU_Restore a saved configuration on your [DEVICENAME]</source>
        <translation>Restore a saved configuration on your Palmora</translation>
    </message>
    <message>
        <source>ZODIDU_Process</source>
        <translation>Process</translation>
    </message>
    <message>
        <source>ZODIDU_Please select your storage location for the data backup</source>
        <translation>Please choose where to store the data backup</translation>
    </message>
    <message>
        <source>ZODIDU_Please select the desired data backup.</source>
        <translation>Please select the desired data backup.</translation>
    </message>
    <message>
        <source>ZODIDU_Please connect your [DEVICE NAMES] to your computer using a USB cable.</source>
        <translation>Please connect your Palmora to your computer with a USB cable.</translation>
    </message>
    <message>
        <source>ZODIDU_Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>ZODIDU_Language description</source>
        <translation>Choose the language of the program.</translation>
    </message>
    <message>
        <source>ZODIDU_In process</source>
        <translation>In process</translation>
    </message>
    <message>
        <source>ZODIDU_Firmware-update</source>
        <translation>Firmware update</translation>
    </message>
    <message>
        <source>ZODIDU_Connected devices</source>
        <translation>Connected devices</translation>
    </message>
    <message>
        <source>ZODIDU_Choose your next step</source>
        <translation>Choose your next step</translation>
    </message>
    <message>
        <source>ZODIDU_Backup the [DEVICENAME] configuration to your computer</source>
        <translation>Back the Palmora configuration up to your computer</translation>
    </message>
    <message>
        <source>ZODIDU_Backup restore</source>
        <translation>Restore backup</translation>
    </message>
    <message>
        <source>ZODIDU_1. data backup of the current system.
2. Firmware update to version %@ is executed</source>
        <translation>1. The current configuration is backed up.
2. The firmware is updated to version %@.</translation>
    </message>
    <message>
        <source>An error has occurred. Please try again.</source>
        <translation>An error has occurred. Please try again.</translation>
    </message>
    <message>
        <source>TZODIDU_he specified path is a directory. Please enter a valid file path.</source>
        <translation>The specified path is a directory. Please enter a valid file path.</translation>
    </message>
    <message>
        <source>The backup was not found or could not be opened.</source>
        <translation>The backup was not found or could not be opened.</translation>
    </message>
    <message>
        <source>The backup was not recognized. Please use a different backup.</source>
        <translation>The backup was not recognized. Please use a different backup.</translation>
    </message>
    <message>
        <source>ZODIDU_Clear the path</source>
        <translation>Clear the path</translation>
    </message>
    <message>
        <source>ZODIDU_Choose file</source>
        <translation>Choose file</translation>
    </message>
    <message>
        <source>ZODIDU_Enable experimental options</source>
        <translation>Enable experimental options</translation>
    </message>
    <message>
        <source>ZODIDU_Experimental options</source>
        <translation>Experimental options</translation>
    </message>
    <message>
        <source>ZODIDU_Finished</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>ZODIDU_Firmware image file</source>
        <translation>Firmware image file</translation>
    </message>
    <message>
        <source>ZODIDU_Force the firmware</source>
        <translation>Write the firmware in any case</translation>
    </message>
    <message>
        <source>ZODIDU_Language...</source>
        <translation>Language…</translation>
    </message>
    <message>
        <source>ZODIDU_Save diagnostic report...</source>
        <translation>Save diagnostic report…</translation>
    </message>
    <message>
        <source>ZODIDU_Leave out empty flash records</source>
        <translation>Leave out empty flash records</translation>
    </message>
    <message>
        <source>ZODIDU_Program</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>ZODIDU_Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>ZODIDU_The data backup made before the update was kept: %@</source>
        <translation>The data backup made before the update was kept:
%@</translation>
    </message>
    <message>
        <source>ZODIDU_Trace</source>
        <translation>Trace the communication</translation>
    </message>
    <message>
        <source>ZODIDU_The unit on %@ can not be opened: permission denied. Join the dialout group (sudo usermod -aG dialout $USER) and log in again, or install the udev rule of palmora-tool.</source>
        <translation>The unit on %@ can not be opened: permission denied. Join the dialout group (sudo usermod -aG dialout $USER) and log in again, or install the udev rule of palmora-tool.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit on %@ can not be opened: another program is using the port. Close that program, then unplug the unit and plug it in again.</source>
        <translation>The unit on %@ can not be opened: another program is using the port. Close that program, then unplug the unit and plug it in again.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit on %@ can not be opened. Unplug it and plug it in again.</source>
        <translation>The unit on %@ can not be opened. Unplug it and plug it in again.</translation>
    </message>
    <message>
        <source>ZODIDU_The connection to the unit on %@ is slow: each command takes about 16 ms instead of about 5. Install the udev rule of palmora-tool, or for now run: echo 1 | sudo tee %@</source>
        <translation>The connection to the unit on %@ is slow: each command takes about 16 ms instead of about 5. Install the udev rule of palmora-tool, or for now run: echo 1 | sudo tee %@</translation>
    </message>
    <message>
        <source>ZODIDU_%@ is not a serial port.</source>
        <translation>%@ is not a serial port.</translation>
    </message>
    <message>
        <source>ZODIDU_Check the cable and try again.</source>
        <translation>Check the cable and try again.</translation>
    </message>
    <message>
        <source>ZODIDU_Choose another file.</source>
        <translation>Choose another file.</translation>
    </message>
    <message>
        <source>ZODIDU_Close the other program and try again.</source>
        <translation>Close the other program and try again.</translation>
    </message>
    <message>
        <source>ZODIDU_Free some space or choose another disk.</source>
        <translation>Free some space or choose another disk.</translation>
    </message>
    <message>
        <source>ZODIDU_Join the dialout group (sudo usermod -aG dialout $USER) and log in again, or install the udev rule. palmora doctor checks this computer.</source>
        <translation>Join the dialout group (sudo usermod -aG dialout $USER) and log in again, or install the udev rule. “palmora doctor” checks this computer.</translation>
    </message>
    <message>
        <source>ZODIDU_Please try again.</source>
        <translation>Please try again.</translation>
    </message>
    <message>
        <source>ZODIDU_Reinstall the program.</source>
        <translation>Reinstall the program.</translation>
    </message>
    <message>
        <source>ZODIDU_Set the computer's clock and try again.</source>
        <translation>Set the computer’s clock and try again.</translation>
    </message>
    <message>
        <source>ZODIDU_The backup does not fit this version of the program.</source>
        <translation>The backup does not fit this version of the program.</translation>
    </message>
    <message>
        <source>ZODIDU_The computer's clock is wrong.</source>
        <translation>The computer’s clock is wrong.</translation>
    </message>
    <message>
        <source>ZODIDU_The connection to the unit could not be opened.</source>
        <translation>The connection to the Palmora could not be opened.</translation>
    </message>
    <message>
        <source>ZODIDU_The disk is full.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>ZODIDU_The file %@ could not be read.</source>
        <translation>The file %@ could not be read.</translation>
    </message>
    <message>
        <source>ZODIDU_The file %@ could not be written.</source>
        <translation>The file %@ could not be written.</translation>
    </message>
    <message>
        <source>ZODIDU_The file %@ may not be read.</source>
        <translation>You may not read the file %@.</translation>
    </message>
    <message>
        <source>ZODIDU_The file %@ may not be written.</source>
        <translation>You may not write the file %@.</translation>
    </message>
    <message>
        <source>ZODIDU_The firmware image is damaged.</source>
        <translation>The firmware image is damaged.</translation>
    </message>
    <message>
        <source>ZODIDU_The port %@ could not be opened.</source>
        <translation>The port %@ could not be opened.</translation>
    </message>
    <message>
        <source>ZODIDU_The port %@ is gone.</source>
        <translation>The port %@ is gone.</translation>
    </message>
    <message>
        <source>ZODIDU_The port %@ is in use by another program.</source>
        <translation>The port %@ is in use by another program.</translation>
    </message>
    <message>
        <source>ZODIDU_The product data of this installation is incomplete.</source>
        <translation>The product data of this installation is incomplete.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit did not start its application again.</source>
        <translation>The Palmora did not restart its application.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit did not start its boot loader.</source>
        <translation>The Palmora did not start its boot loader.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit gave an unexpected answer.</source>
        <translation>The Palmora gave an unexpected answer.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit received damaged data.</source>
        <translation>The Palmora received damaged data.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit stopped answering.</source>
        <translation>The Palmora stopped answering.</translation>
    </message>
    <message>
        <source>ZODIDU_This user may not open the port %@.</source>
        <translation>You may not open the port %@.</translation>
    </message>
    <message>
        <source>ZODIDU_Unplug the unit, plug it in again and select it once more.</source>
        <translation>Unplug the Palmora, plug it in again and select it once more.</translation>
    </message>
    <message>
        <source>ZODIDU_Use a different backup.</source>
        <translation>Use a different backup.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit was disconnected.</source>
        <translation>The Palmora was disconnected.</translation>
    </message>
    <message>
        <source>ZODIDU_Connect it again and try again.</source>
        <translation>Connect it again and try again.</translation>
    </message>
    <message>
        <source>ZODIDU_Ready for every task</source>
        <translation>Ready for every task</translation>
    </message>
    <message>
        <source>ZODIDU_Firmware newer than this program knows: backup only</source>
        <translation>Firmware newer than this program knows: backup only</translation>
    </message>
    <message>
        <source>ZODIDU_Microcontroller not supported</source>
        <translation>Microcontroller not supported</translation>
    </message>
    <message>
        <source>ZODIDU_Not supported</source>
        <translation>Not supported</translation>
    </message>
    <message>
        <source>ZODIDU_The unit&apos;s firmware is newer than this program knows: only a backup is possible. Install a newer version of this program.</source>
        <translation>The unit&apos;s firmware is newer than this program knows: only a backup is possible. Install a newer version of this program.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit&apos;s microcontroller is not supported: nothing can be done with this unit. Contact the service.</source>
        <translation>The unit&apos;s microcontroller is not supported: nothing can be done with this unit. Contact the service.</translation>
    </message>
    <message>
        <source>ZODIDU_This unit is not supported by this program. Contact the service.</source>
        <translation>This unit is not supported by this program. Contact the service.</translation>
    </message>
    <message>
        <source>ZODIDU_port %1, USB serial number %2, firmware %3</source>
        <translation>port %1, USB serial number %2, firmware %3</translation>
    </message>
    <message>
        <source>ZODIDU_Update the firmware of the unit (%1) to version %2?</source>
        <translation>Update the firmware of the unit (%1) to version %2?</translation>
    </message>
    <message>
        <source>ZODIDU_Its configuration is first backed up to %1 and written back after the update. Do not unplug the unit until the update has ended.</source>
        <translation>Its configuration is first backed up to %1 and written back after the update. Do not unplug the unit until the update has ended.</translation>
    </message>
    <message>
        <source>ZODIDU_Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>ZODIDU_Write the backup %1 to the unit (%2)?</source>
        <translation>Write the backup %1 to the unit (%2)?</translation>
    </message>
    <message>
        <source>ZODIDU_The unit&apos;s present configuration is replaced. Do not unplug the unit until the restore has ended.</source>
        <translation>The unit&apos;s present configuration is replaced. Do not unplug the unit until the restore has ended.</translation>
    </message>
    <message>
        <source>ZODIDU_%@ already exists. Do you want to replace it?</source>
        <translation>%@ already exists. Do you want to replace it?</translation>
    </message>
    <message>
        <source>ZODIDU_Backup step</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>ZODIDU_Firmware step</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>ZODIDU_Restore step</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>ZODIDU_Clock step</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>ZODIDU_Step %1 of %2: %3</source>
        <translation>Step %1 of %2: %3</translation>
    </message>
    <message>
        <source>ZODIDU_about %1 s left</source>
        <translation>about %1 s left</translation>
    </message>
    <message>
        <source>ZODIDU_about %1 min left</source>
        <translation>about %1 min left</translation>
    </message>
    <message>
        <source>ZODIDU_Not completed</source>
        <translation>Not completed</translation>
    </message>
    <message>
        <source>ZODIDU_Completed</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>ZODIDU_Do not unplug the unit until the task has ended.</source>
        <translation>Do not unplug the unit until the task has ended.</translation>
    </message>
    <message>
        <source>ZODIDU_Do not unplug the unit while it is being written.</source>
        <translation>Do not unplug the unit while it is being written.</translation>
    </message>
    <message>
        <source>ZODIDU_Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>ZODIDU_The configuration was written; only the unit&apos;s clock may be wrong. Restore the backup again to set it.</source>
        <translation>The configuration was written; only the unit&apos;s clock may be wrong. Restore the backup again to set it.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit&apos;s configuration may be partly written. Restore this backup again before you use the unit.</source>
        <translation>The unit&apos;s configuration may be partly written. Restore this backup again before you use the unit.</translation>
    </message>
    <message>
        <source>ZODIDU_Nothing was written to the unit yet. Unplug it, plug it in again and start the update once more.</source>
        <translation>Nothing was written to the unit yet. Unplug it, plug it in again and start the update once more.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit is probably in its boot loader with partly written firmware. Run the update again to finish it.</source>
        <translation>The unit is probably in its boot loader with partly written firmware. Run the update again to finish it.</translation>
    </message>
    <message>
        <source>ZODIDU_The new firmware is installed, but the configuration may be partly written. Restore your last backup.</source>
        <translation>The new firmware is installed, but the configuration may be partly written. Restore your last backup.</translation>
    </message>
    <message>
        <source>ZODIDU_The new firmware is installed, but the configuration may be partly written. Restore the kept backup %@.</source>
        <translation>The new firmware is installed, but the configuration may be partly written. Restore the kept backup %@.</translation>
    </message>
    <message>
        <source>ZODIDU_USB serial number %1 · firmware %2</source>
        <translation>USB serial number %1 · firmware %2</translation>
    </message>
    <message>
        <source>ZODIDU_No unit found. Connect the Palmora with its USB cable and switch it on; it appears here within a few seconds.</source>
        <translation>No unit found. Connect the Palmora with its USB cable and switch it on; it appears here within a few seconds.</translation>
    </message>
    <message>
        <source>ZODIDU_Verify step</source>
        <translation>Verify</translation>
    </message>
    <message>
        <source>ZODIDU_Show in folder</source>
        <translation>Show in folder</translation>
    </message>
    <message>
        <source>ZODIDU_Recent backups</source>
        <translation>Recent backups</translation>
    </message>
    <message>
        <source>ZODIDU_%1 · port %2 · USB serial number %3 · firmware %4</source>
        <translation>%1 · port %2 · USB serial number %3 · firmware %4</translation>
    </message>
    <message>
        <source>ZODIDU_The firmware is being written. Quitting now would leave the unit without working firmware. Please wait until the update has finished.</source>
        <translation>The firmware is being written. Quitting now would leave the unit without working firmware. Please wait until the update has finished.</translation>
    </message>
    <message>
        <source>ZODIDU_A task is still running on the unit. If you quit now, it is stopped and the unit may be left half written. Quit anyway?</source>
        <translation>A task is still running on the unit. If you quit now, it is stopped and the unit may be left half written. Quit anyway?</translation>
    </message>
    <message>
        <source>ZODIDU_Keep running</source>
        <translation>Keep running</translation>
    </message>
    <message>
        <source>ZODIDU_Quit anyway</source>
        <translation>Quit anyway</translation>
    </message>
    <message>
        <source>ZODIDU_A task is still running on this unit. Wait until it has ended before you start another one.</source>
        <translation>A task is still running on this unit. Wait until it has ended before you start another one.</translation>
    </message>
    <message>
        <source>ZODIDU_An update of this unit was interrupted on %@. Its configuration is kept in %@.</source>
        <translation>An update of this unit was interrupted on %@. Its configuration is kept in %@.</translation>
    </message>
    <message>
        <source>ZODIDU_Finish the update</source>
        <translation>Finish the update</translation>
    </message>
    <message>
        <source>PALMORA_%1 is left as it was</source>
        <translation>%1 is left as it was</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs its application with its configuration written whole; only the check of it was stopped: palmora verify %1 checks it</source>
        <translation>the unit runs its application with its configuration written whole; only the check of it was stopped: palmora verify %1 checks it</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs the new firmware with its configuration written whole; only the check of it was stopped: palmora verify %1 checks it</source>
        <translation>the unit runs the new firmware with its configuration written whole; only the check of it was stopped: palmora verify %1 checks it</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs its application with its configuration written whole; only the check of it was stopped: palmora --port %2 verify %1 checks it</source>
        <translation>the unit runs its application with its configuration written whole; only the check of it was stopped: palmora --port %2 verify %1 checks it</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs the new firmware with its configuration written whole; only the check of it was stopped: palmora --port %2 verify %1 checks it</source>
        <translation>the unit runs the new firmware with its configuration written whole; only the check of it was stopped: palmora --port %2 verify %1 checks it</translation>
    </message>
    <message>
        <source>PALMORA_no backup catalogue is kept (no home folder is known and XDG_DATA_HOME is not set): a restore of %1 migrates from the oldest layout unless --from-layout names the one it was read with (%2)</source>
        <translation>no backup catalogue is kept (no home folder is known and XDG_DATA_HOME is not set): a restore of %1 migrates from the oldest layout unless --from-layout names the one it was read with (%2)</translation>
    </message>
    <message>
        <source>PALMORA_no file was written at %1</source>
        <translation>no file was written at %1</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs its application; the backup in %1 is complete</source>
        <translation>the unit runs its application; the backup in %1 is complete</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs its application; %1</source>
        <translation>the unit runs its application; %1</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs its application with its configuration partly written; %1 is unchanged: palmora restore %1 writes it again</source>
        <translation>the unit runs its application with its configuration partly written; %1 is unchanged: palmora restore %1 writes it again</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs its application and was not changed; %1 is unchanged</source>
        <translation>the unit runs its application and was not changed; %1 is unchanged</translation>
    </message>
    <message>
        <source>PALMORA_the unit is in its boot loader without working firmware; its configuration is kept in %1: run palmora recover to finish the update</source>
        <translation>the unit is in its boot loader without working firmware; its configuration is kept in %1: run palmora recover to finish the update</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs the new firmware with its configuration partly restored; the backup is kept in %1: run palmora recover to finish the update</source>
        <translation>the unit runs the new firmware with its configuration partly restored; the backup is kept in %1: run palmora recover to finish the update</translation>
    </message>
    <message>
        <source>PALMORA_the update stopped before the firmware: the unit runs its old firmware and configuration; %1</source>
        <translation>the update stopped before the firmware: the unit runs its old firmware and configuration; %1</translation>
    </message>
    <message>
        <source>PALMORA_the backup in %1 is complete</source>
        <translation>the backup in %1 is complete</translation>
    </message>
    <message>
        <source>PALMORA_stopped by %1: %2</source>
        <translation>stopped by %1: %2</translation>
    </message>
    <message>
        <source>PALMORA_%1 done in %2 s: %3</source>
        <translation>%1 done in %2 s: %3</translation>
    </message>
    <message>
        <source>PALMORA_stopping the firmware write after the current record</source>
        <translation>stopping the firmware write after the current record</translation>
    </message>
    <message>
        <source>PALMORA_the firmware is being written: stopping now would leave the unit without working firmware, so the update goes on. Press Ctrl-C again within 3 seconds to stop anyway.</source>
        <translation>the firmware is being written: stopping now would leave the unit without working firmware, so the update goes on. Press Ctrl-C again within 3 seconds to stop anyway.</translation>
    </message>
    <message>
        <source>PALMORA_stopping after the current command</source>
        <translation>stopping after the current command</translation>
    </message>
    <message>
        <source>PALMORA_Everything is in place for the unit.</source>
        <translation>Everything is in place for the unit.</translation>
    </message>
    <message>
        <source>PALMORA_Mend the failing checks above, then try again.</source>
        <translation>Mend the failing checks above, then try again.</translation>
    </message>
    <message>
        <source>ZODIDU_The update journal %1 can not be written, so an interrupted update could not be finished later.</source>
        <translation>The update journal %1 can not be written, so an interrupted update could not be finished later.</translation>
    </message>
    <message>
        <source>ZODIDU_Make its folder writable and try again.</source>
        <translation>Make its folder writable and try again.</translation>
    </message>
    <message>
        <source>ZODIDU_The backup could not be recorded in the backup catalogue %1. A restore of it then starts from the oldest memory layout.</source>
        <translation>The backup could not be recorded in the backup catalogue %1. A restore of it then starts from the oldest memory layout.</translation>
    </message>
    <message>
        <source>ZODIDU_Cancel is not possible while the unit is being written: it could be left unusable.</source>
        <translation>Cancel is not possible while the unit is being written: it could be left unusable.</translation>
    </message>
    <message>
        <source>ZODIDU_Still running: %1 on %2, step %3 of %4: %5, %6 %</source>
        <translation>Still running: %1 on %2, step %3 of %4: %5, %6 %</translation>
    </message>
    <message>
        <source>ZODIDU_Unit %1 · serial number %2 · firmware %3</source>
        <translation>Palmora %1 · serial number %2 · firmware %3</translation>
    </message>
    <message>
        <source>ZODIDU_The unit reported an error without naming it.</source>
        <translation>The Palmora reported an error without naming it.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit could not erase its memory.</source>
        <translation>The Palmora could not erase its memory.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit could not write its memory.</source>
        <translation>The Palmora could not write its memory.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit found old data where it was to write: its memory was not erased first.</source>
        <translation>The Palmora found old data where it was to write: its memory was not erased first.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit refused the data: they did not begin where it expected them.</source>
        <translation>The Palmora refused the data: they did not begin where it expected them.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit refused the data: the address in their header does not fit.</source>
        <translation>The Palmora refused the data: the address in their header does not fit.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit refused the data: the length in their header does not fit.</source>
        <translation>The Palmora refused the data: the length in their header does not fit.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit read back other data than it had written.</source>
        <translation>The Palmora read back other data than it had written.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit refused to write outside its memory.</source>
        <translation>The Palmora refused to write outside its memory.</translation>
    </message>
    <message>
        <source>ZODIDU_The firmware image is made for another processor than the unit's.</source>
        <translation>The firmware image is made for another processor than the Palmora's.</translation>
    </message>
    <message>
        <source>ZODIDU_Use the firmware image made for this unit.</source>
        <translation>Use the firmware image made for this Palmora.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit could not switch to the newly written firmware.</source>
        <translation>The Palmora could not switch to the newly written firmware.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit reported an error code this program does not know.</source>
        <translation>The Palmora reported an error code this program does not know.</translation>
    </message>
    <message>
        <source>ZODIDU_A backup is still running. If you quit now, it is stopped and no backup file is written. The unit is not changed. Quit anyway?</source>
        <translation>A backup is still running. If you quit now, it is stopped and no backup file is written. The Palmora is not changed. Quit anyway?</translation>
    </message>
    <message>
        <source>ZODIDU_What will change</source>
        <translation>What will change</translation>
    </message>
    <message>
        <source>ZODIDU_The update changes no setting: the unit holds these values already.</source>
        <translation>The update changes no setting: the unit holds these values already.</translation>
    </message>
    <message>
        <source>ZODIDU_The restore changes no setting: the unit holds these values already.</source>
        <translation>The restore changes no setting: the unit holds these values already.</translation>
    </message>
    <message>
        <source>ZODIDU_%1 settings change (now → after):</source>
        <translation>%1 settings change (now → after):</translation>
    </message>
    <message>
        <source>ZODIDU_… and %1 more</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>ZODIDU_Set to their defaults: %1</source>
        <translation>Set to their defaults: %1</translation>
    </message>
    <message>
        <source>ZODIDU_No longer kept by the new layout: %1</source>
        <translation>No longer kept by the new layout: %1</translation>
    </message>
    <message>
        <source>ZODIDU_What will change could not be read from the unit.</source>
        <translation>What will change could not be read from the unit.</translation>
    </message>
    <message>
        <source>ZODIDU_Comparing with the unit...</source>
        <translation>Comparing with the unit...</translation>
    </message>
    <message>
        <source>ZODIDU_%1 settings differ from the unit.</source>
        <translation>%1 settings differ from the unit.</translation>
    </message>
    <message>
        <source>ZODIDU_No setting differs from the unit.</source>
        <translation>No setting differs from the unit.</translation>
    </message>
    <message>
        <source>ZODIDU_The backup could not be compared with the unit.</source>
        <translation>The backup could not be compared with the unit.</translation>
    </message>
    <message>
        <source>PALMORA_the unit stays in its boot loader with its firmware whole: disconnect the unit and connect it again to start its application</source>
        <translation>the unit stays in its boot loader with its firmware whole: disconnect the unit and connect it again to start its application</translation>
    </message>
    <message>
        <source>PALMORA_the unit stays in its boot loader without working firmware: run palmora recover to write the firmware again and restore its configuration</source>
        <translation>the unit stays in its boot loader without working firmware: run palmora recover to write the firmware again and restore its configuration</translation>
    </message>
    <message>
        <source>ZODIDU_The unit stays in its boot loader. Unplug it and plug it in again to start its application.</source>
        <translation>The unit stays in its boot loader. Unplug it and plug it in again to start its application.</translation>
    </message>
    <message>
        <source>ZODIDU_The backup %@ is missing.</source>
        <translation>The backup %@ is missing.</translation>
    </message>
    <message>
        <source>ZODIDU_Choose another backup of this unit.</source>
        <translation>Choose another backup of this Palmora.</translation>
    </message>
    <message>
        <source>ZODIDU_The backup %@ that the interrupted update kept was changed since.</source>
        <translation>The backup %@ that the interrupted update kept was changed since.</translation>
    </message>
    <message>
        <source>ZODIDU_The firmware image of the interrupted update is missing or was changed.</source>
        <translation>The firmware image of the interrupted update is missing or was changed.</translation>
    </message>
    <message>
        <source>ZODIDU_The interrupted update can not be finished.</source>
        <translation>The interrupted update can not be finished.</translation>
    </message>
    <message>
        <source>ZODIDU_Finish the interrupted update of the unit %1? The firmware %2 is written again, then the configuration kept in %3 is restored.</source>
        <translation>Finish the interrupted update of the Palmora %1? The firmware %2 is written again, then the configuration kept in %3 is restored.</translation>
    </message>
    <message>
        <source>ZODIDU_Reading back found other data in the unit than was written.</source>
        <translation>Reading back found other data in the Palmora than was written.</translation>
    </message>
    <message>
        <source>ZODIDU_Settings that differ: %1</source>
        <translation>Settings that differ: %1</translation>
    </message>
    <message>
        <source>ZODIDU_Differing cells that no setting names: %1</source>
        <translation>Differing cells that no setting names: %1</translation>
    </message>
    <message>
        <source>ZODIDU_If the same settings differ again, the unit's memory may be faulty.</source>
        <translation>If the same settings differ again, the Palmora's memory may be faulty.</translation>
    </message>
    <message>
        <source>ZODIDU_The backup is damaged: its check sum does not match its contents.</source>
        <translation>The backup is damaged: its check sum does not match its contents.</translation>
    </message>
    <message>
        <source>ZODIDU_The file %@ is not a backup: it lacks a backup's header line.</source>
        <translation>The file %@ is not a backup: it lacks a backup's header line.</translation>
    </message>
    <message>
        <source>ZODIDU_Choose a backup file (.k4t9) that this program wrote.</source>
        <translation>Choose a backup file (.k4t9) that this program wrote.</translation>
    </message>
    <message>
        <source>ZODIDU_The backup %@ is damaged: its check sum does not match its contents.</source>
        <translation>The backup %@ is damaged: its check sum does not match its contents.</translation>
    </message>
    <message>
        <source>ZODIDU_The backup %@ is damaged: its header or some of its rows can not be read.</source>
        <translation>The backup %@ is damaged: its header or some of its rows can not be read.</translation>
    </message>
    <message>
        <source>PALMORA_%1 left</source>
        <translation>%1 left</translation>
    </message>
    <message>
        <source>PALMORA_usb</source>
        <translation>usb</translation>
    </message>
    <message>
        <source>PALMORA_driver</source>
        <translation>driver</translation>
    </message>
    <message>
        <source>PALMORA_permissions</source>
        <translation>permissions</translation>
    </message>
    <message>
        <source>PALMORA_udev rule</source>
        <translation>udev rule</translation>
    </message>
    <message>
        <source>PALMORA_port in use</source>
        <translation>port in use</translation>
    </message>
    <message>
        <source>PALMORA_latency</source>
        <translation>latency</translation>
    </message>
    <message>
        <source>PALMORA_       fix: %1</source>
        <translation>       fix: %1</translation>
    </message>
    <message>
        <source>PALMORA_%1 is a folder: name a file for the report</source>
        <translation>%1 is a folder: name a file for the report</translation>
    </message>
    <message>
        <source>PALMORA_the report cannot be written (%1): name a file in a folder you may write to</source>
        <translation>the report cannot be written (%1): name a file in a folder you may write to</translation>
    </message>
    <message>
        <source>PALMORA_report written to %1: send it with your fault report</source>
        <translation>report written to %1: send it with your fault report</translation>
    </message>
    <message>
        <source>PALMORA_  in use by %1</source>
        <translation>  in use by %1</translation>
    </message>
    <message>
        <source>PALMORA_a PATH</source>
        <translation>a PATH</translation>
    </message>
    <message>
        <source>PALMORA_use the unit at this serial port; given several times: each port at once</source>
        <translation>use the unit at this serial port; given several times: each port at once</translation>
    </message>
    <message>
        <source>PALMORA_run on every qualifying unit that is found within --wait</source>
        <translation>run on every qualifying unit that is found within --wait</translation>
    </message>
    <message>
        <source>PALMORA_use the built-in simulated unit</source>
        <translation>use the built-in simulated unit</translation>
    </message>
    <message>
        <source>PALMORA_without --port/--simulate: how long to wait for a unit (default 10)</source>
        <translation>without --port/--simulate: how long to wait for a unit (default 10)</translation>
    </message>
    <message>
        <source>PALMORA_a FILE</source>
        <translation>a FILE</translation>
    </message>
    <message>
        <source>PALMORA_write this Intel HEX image instead of the one in the resources</source>
        <translation>write this Intel HEX image instead of the one in the resources</translation>
    </message>
    <message>
        <source>PALMORA_drop image records that hold only FF bytes</source>
        <translation>drop image records that hold only FF bytes</translation>
    </message>
    <message>
        <source>PALMORA_skip the read-back check after writing</source>
        <translation>skip the read-back check after writing</translation>
    </message>
    <message>
        <source>PALMORA_show what would change on the unit, setting by setting, and write nothing</source>
        <translation>show what would change on the unit, setting by setting, and write nothing</translation>
    </message>
    <message>
        <source>PALMORA_a layout version N</source>
        <translation>a layout version N</translation>
    </message>
    <message>
        <source>PALMORA_read FILE as layout version N</source>
        <translation>read FILE as layout version N</translation>
    </message>
    <message>
        <source>PALMORA_a DIR</source>
        <translation>a DIR</translation>
    </message>
    <message>
        <source>PALMORA_product data directory (layouts, firmware image, translations)</source>
        <translation>product data directory (layouts, firmware image, translations)</translation>
    </message>
    <message>
        <source>PALMORA_a CODE</source>
        <translation>a CODE</translation>
    </message>
    <message>
        <source>PALMORA_language of the texts printed</source>
        <translation>language of the texts printed</translation>
    </message>
    <message>
        <source>PALMORA_print exactly one JSON object on stdout as the result</source>
        <translation>print exactly one JSON object on stdout as the result</translation>
    </message>
    <message>
        <source>PALMORA_a LEVEL</source>
        <translation>a LEVEL</translation>
    </message>
    <message>
        <source>PALMORA_debug | info | warning | error</source>
        <translation>debug | info | warning | error</translation>
    </message>
    <message>
        <source>PALMORA_write the log into FILE (&quot;-&quot;: standard error)</source>
        <translation>write the log into FILE (&quot;-&quot;: standard error)</translation>
    </message>
    <message>
        <source>PALMORA_this help</source>
        <translation>this help</translation>
    </message>
    <message>
        <source>PALMORA_the program's version</source>
        <translation>the program's version</translation>
    </message>
    <message>
        <source>PALMORA_list the serial ports: path, name, USB id, serial number, &quot;unit&quot; and &quot;in use&quot;</source>
        <translation>list the serial ports: path, name, USB id, serial number, &quot;unit&quot; and &quot;in use&quot;</translation>
    </message>
    <message>
        <source>PALMORA_A port qualifies as the unit when its USB id is 0403:6001 (the unit's FTDI converter).
&quot;in use&quot; means another program holds the port open or locked.
A converter's latency_timer is shown where the system has one; above 1 ms it is warned of.</source>
        <translation>A port qualifies as the unit when its USB id is 0403:6001 (the unit's FTDI converter).
&quot;in use&quot; means another program holds the port open or locked.
A converter's latency_timer is shown where the system has one; above 1 ms it is warned of.</translation>
    </message>
    <message>
        <source>PALMORA_find the unit, identify it (WhoAreYou, Version) and grade it</source>
        <translation>find the unit, identify it (WhoAreYou, Version) and grade it</translation>
    </message>
    <message>
        <source>PALMORA_Without --port and --simulate the first accepted unit is taken (see --wait).
Shows whether the port got low latency and the converter's latency_timer; a slow port
(each command about 16 ms instead of about 5) is warned of on stderr with the fix.</source>
        <translation>Without --port and --simulate the first accepted unit is taken (see --wait).
Shows whether the port got low latency and the converter's latency_timer; a slow port
(each command about 16 ms instead of about 5) is warned of on stderr with the fix.</translation>
    </message>
    <message>
        <source>PALMORA_back the unit's configuration memory up into FILE</source>
        <translation>back the unit's configuration memory up into FILE</translation>
    </message>
    <message>
        <source>PALMORA_FILE is replaced only when the new backup is complete and checked.
Needs a unit graded Valid or OnlyBackup.</source>
        <translation>FILE is replaced only when the new backup is complete and checked.
Needs a unit graded Valid or OnlyBackup.</translation>
    </message>
    <message>
        <source>PALMORA_the backup to write (*.k4t9); with several units a folder</source>
        <translation>the backup to write (*.k4t9); with several units a folder</translation>
    </message>
    <message>
        <source>PALMORA_migrate the backup FILE to the layout of the unit's firmware, write it into the unit, set its clock</source>
        <translation>migrate the backup FILE to the layout of the unit's firmware, write it into the unit, set its clock</translation>
    </message>
    <message>
        <source>PALMORA_FILE is never changed. Needs a unit graded Valid.</source>
        <translation>FILE is never changed. Needs a unit graded Valid.</translation>
    </message>
    <message>
        <source>PALMORA_a backup (*.k4t9) written by backup or update</source>
        <translation>a backup (*.k4t9) written by backup or update</translation>
    </message>
    <message>
        <source>PALMORA_back up into FILE, write the firmware image, restore the backup migrated to the layout of the firmware now on the unit, set the clock</source>
        <translation>back up into FILE, write the firmware image, restore the backup migrated to the layout of the firmware now on the unit, set the clock</translation>
    </message>
    <message>
        <source>PALMORA_The backup in FILE is kept whatever happens. Needs a unit graded Valid.</source>
        <translation>The backup in FILE is kept whatever happens. Needs a unit graded Valid.</translation>
    </message>
    <message>
        <source>PALMORA_where the backup taken first is written (*.k4t9); with several units a folder</source>
        <translation>where the backup taken first is written (*.k4t9); with several units a folder</translation>
    </message>
    <message>
        <source>PALMORA_serve the simulated unit on a pseudo-terminal until SIGINT or SIGTERM</source>
        <translation>serve the simulated unit on a pseudo-terminal until SIGINT or SIGTERM</translation>
    </message>
    <message>
        <source>PALMORA_The first line of stdout is the terminal's path; use it with --port.</source>
        <translation>The first line of stdout is the terminal's path; use it with --port.</translation>
    </message>
    <message>
        <source>PALMORA_compare the unit's configuration memory with FILE migrated as a restore would</source>
        <translation>compare the unit's configuration memory with FILE migrated as a restore would</translation>
    </message>
    <message>
        <source>PALMORA_Exit 0 when equal, 1 when not.</source>
        <translation>Exit 0 when equal, 1 when not.</translation>
    </message>
    <message>
        <source>PALMORA_a backup (*.k4t9)</source>
        <translation>a backup (*.k4t9)</translation>
    </message>
    <message>
        <source>PALMORA_finish the newest unfinished update of the journal</source>
        <translation>finish the newest unfinished update of the journal</translation>
    </message>
    <message>
        <source>PALMORA_Boot loader, the whole image again, application, restore of the kept backup, clock, verify.</source>
        <translation>Boot loader, the whole image again, application, restore of the kept backup, clock, verify.</translation>
    </message>
    <message>
        <source>PALMORA_list the backup catalogue, newest first, with each file's state</source>
        <translation>list the backup catalogue, newest first, with each file's state</translation>
    </message>
    <message>
        <source>PALMORA_check this machine for what stands between you and a working unit</source>
        <translation>check this machine for what stands between you and a working unit</translation>
    </message>
    <message>
        <source>PALMORA_Checks the converter on USB, its driver and port, the port's permissions, the udev rule,
ModemManager, brltty, other programs holding the port and the latency timer, and says how
to fix each. Exit 0 when every check passes, 1 otherwise.</source>
        <translation>Checks the converter on USB, its driver and port, the port's permissions, the udev rule,
ModemManager, brltty, other programs holding the port and the latency timer, and says how
to fix each. Exit 0 when every check passes, 1 otherwise.</translation>
    </message>
    <message>
        <source>PALMORA_write a diagnostic report (log tail, versions, unit, last result) into FILE</source>
        <translation>write a diagnostic report (log tail, versions, unit, last result) into FILE</translation>
    </message>
    <message>
        <source>PALMORA_Send FILE with a fault report; it holds no configuration data.</source>
        <translation>Send FILE with a fault report; it holds no configuration data.</translation>
    </message>
    <message>
        <source>PALMORA_the report to write (&quot;-&quot;: standard output)</source>
        <translation>the report to write (&quot;-&quot;: standard output)</translation>
    </message>
    <message>
        <source>PALMORA_print the backup FILE's settings by name; reads no unit</source>
        <translation>print the backup FILE's settings by name; reads no unit</translation>
    </message>
    <message>
        <source>PALMORA_Decoded with the layout the backup catalogue records for FILE, or the oldest.</source>
        <translation>Decoded with the layout the backup catalogue records for FILE, or the oldest.</translation>
    </message>
    <message>
        <source>PALMORA_compare two backups setting by setting; reads no unit</source>
        <translation>compare two backups setting by setting; reads no unit</translation>
    </message>
    <message>
        <source>PALMORA_two backups (*.k4t9), each read with its own layout</source>
        <translation>two backups (*.k4t9), each read with its own layout</translation>
    </message>
    <message>
        <source>PALMORA_Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>PALMORA_use the unit at this serial port (no USB-id filter; still identified and graded);
given several times: the task runs on each port at once</source>
        <translation>use the unit at this serial port (no USB-id filter; still identified and graded);
given several times: the task runs on each port at once</translation>
    </message>
    <message>
        <source>PALMORA_run the task on every qualifying unit found within --wait
(several units: backup and update take a FOLDER and write one
SERIAL_YYYYMMDD-HHMMSS.k4t9 per unit into it, the port's name without a serial)</source>
        <translation>run the task on every qualifying unit found within --wait
(several units: backup and update take a FOLDER and write one
SERIAL_YYYYMMDD-HHMMSS.k4t9 per unit into it, the port's name without a serial)</translation>
    </message>
    <message>
        <source>PALMORA_product data: layouts (*.json), one firmware image (*.hex), translations;
default: the installed one</source>
        <translation>product data: layouts (*.json), one firmware image (*.hex), translations;
default: the installed one</translation>
    </message>
    <message>
        <source>PALMORA_update only: write this Intel HEX image instead of the one in the resources</source>
        <translation>update only: write this Intel HEX image instead of the one in the resources</translation>
    </message>
    <message>
        <source>PALMORA_update only: drop image records that hold only FF bytes</source>
        <translation>update only: drop image records that hold only FF bytes</translation>
    </message>
    <message>
        <source>PALMORA_language of the state texts printed (default: the stored or system language)</source>
        <translation>language of the state texts printed (default: the stored or system language)</translation>
    </message>
    <message>
        <source>PALMORA_debug | info | warning | error (default: info, into the log file)</source>
        <translation>debug | info | warning | error (default: info, into the log file)</translation>
    </message>
    <message>
        <source>PALMORA_write the log into FILE instead of the rotating log (&quot;-&quot;: standard error)</source>
        <translation>write the log into FILE instead of the rotating log (&quot;-&quot;: standard error)</translation>
    </message>
    <message>
        <source>PALMORA_restore, update, recover: skip the read-back check after writing</source>
        <translation>restore, update, recover: skip the read-back check after writing</translation>
    </message>
    <message>
        <source>PALMORA_restore, update: show what would change on the unit and write nothing</source>
        <translation>restore, update: show what would change on the unit and write nothing</translation>
    </message>
    <message>
        <source>PALMORA_restore, verify, show: migrate or decode FILE from layout version N</source>
        <translation>restore, verify, show: migrate or decode FILE from layout version N</translation>
    </message>
    <message>
        <source>PALMORA_this help; &quot;palmora COMMAND --help&quot; shows one command's help</source>
        <translation>this help; &quot;palmora COMMAND --help&quot; shows one command's help</translation>
    </message>
    <message>
        <source>PALMORA_--opt=value and --opt value are the same.</source>
        <translation>--opt=value and --opt value are the same.</translation>
    </message>
    <message>
        <source>PALMORA_Exit codes</source>
        <translation>Exit codes</translation>
    </message>
    <message>
        <source>PALMORA_success</source>
        <translation>success</translation>
    </message>
    <message>
        <source>PALMORA_the task ran and failed (an error answer, no answer, the unit went away, a failed write)</source>
        <translation>the task ran and failed (an error answer, no answer, the unit went away, a failed write)</translation>
    </message>
    <message>
        <source>PALMORA_usage error, or an input that cannot be used (backup, image, target path, product data)</source>
        <translation>usage error, or an input that cannot be used (backup, image, target path, product data)</translation>
    </message>
    <message>
        <source>PALMORA_no unit found in time, or the unit's grade does not allow the task
several units: 0 when every unit succeeded, 1 when any failed, 3 when none was found
(each unit's own code is in its result)</source>
        <translation>no unit found in time, or the unit's grade does not allow the task
several units: 0 when every unit succeeded, 1 when any failed, 3 when none was found
(each unit's own code is in its result)</translation>
    </message>
    <message>
        <source>PALMORA_stopped by SIGINT, SIGTERM or SIGHUP</source>
        <translation>stopped by SIGINT, SIGTERM or SIGHUP</translation>
    </message>
    <message>
        <source>PALMORA_Grades</source>
        <translation>Grades</translation>
    </message>
    <message>
        <source>PALMORA_a supported unit whose firmware the layouts know: every task</source>
        <translation>a supported unit whose firmware the layouts know: every task</translation>
    </message>
    <message>
        <source>PALMORA_its firmware is newer than the newest layout: backup only</source>
        <translation>its firmware is newer than the newest layout: backup only</translation>
    </message>
    <message>
        <source>PALMORA_its micro-controller is not supported by the layouts: no task</source>
        <translation>its micro-controller is not supported by the layouts: no task</translation>
    </message>
    <message>
        <source>PALMORA_not a supported unit, or it did not answer as one: no task</source>
        <translation>not a supported unit, or it did not answer as one: no task</translation>
    </message>
    <message>
        <source>PALMORA_Environment</source>
        <translation>Environment</translation>
    </message>
    <message>
        <source>PALMORA_product data directory when --resources is not given</source>
        <translation>product data directory when --resources is not given</translation>
    </message>
    <message>
        <source>PALMORA_base of the log and the update journal (default ~/.local/state)</source>
        <translation>base of the log and the update journal (default ~/.local/state)</translation>
    </message>
    <message>
        <source>PALMORA_base of the backup catalogue (default ~/.local/share)</source>
        <translation>base of the backup catalogue (default ~/.local/share)</translation>
    </message>
    <message>
        <source>PALMORA_base of the settings (default ~/.config)</source>
        <translation>base of the settings (default ~/.config)</translation>
    </message>
    <message>
        <source>PALMORA_Files</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>PALMORA_the log (rotated, info level by default)</source>
        <translation>the log (rotated, info level by default)</translation>
    </message>
    <message>
        <source>PALMORA_the backup catalogue</source>
        <translation>the backup catalogue</translation>
    </message>
    <message>
        <source>PALMORA_the update journal</source>
        <translation>the update journal</translation>
    </message>
    <message>
        <source>PALMORA_each unit's last result, for &quot;palmora report&quot;</source>
        <translation>each unit's last result, for &quot;palmora report&quot;</translation>
    </message>
    <message>
        <source>PALMORA_the settings (the language), shared with the wizard</source>
        <translation>the settings (the language), shared with the wizard</translation>
    </message>
    <message>
        <source>PALMORA_If no unit is found, &quot;palmora doctor&quot; tells what stands in the way.</source>
        <translation>If no unit is found, &quot;palmora doctor&quot; tells what stands in the way.</translation>
    </message>
    <message>
        <source>PALMORA_Usage: palmora [OPTIONS] COMMAND [ARGS]</source>
        <translation>Usage: palmora [OPTIONS] COMMAND [ARGS]</translation>
    </message>
    <message>
        <source>PALMORA_Commands</source>
        <translation>Commands</translation>
    </message>
    <message>
        <source>PALMORA_Usage: palmora [OPTIONS] %1</source>
        <translation>Usage: palmora [OPTIONS] %1</translation>
    </message>
    <message>
        <source>PALMORA_Arguments</source>
        <translation>Arguments</translation>
    </message>
    <message>
        <source>PALMORA_General options: %1</source>
        <translation>General options: %1</translation>
    </message>
    <message>
        <source>PALMORA_Example</source>
        <translation>Example</translation>
    </message>
    <message>
        <source>PALMORA_&quot;palmora --help&quot; lists every command, the exit codes, the environment and the files.</source>
        <translation>&quot;palmora --help&quot; lists every command, the exit codes, the environment and the files.</translation>
    </message>
    <message>
        <source>PALMORA_%1 needs %2</source>
        <translation>%1 needs %2</translation>
    </message>
    <message>
        <source>PALMORA_unknown option %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>PALMORA_%1 takes no value</source>
        <translation>%1 takes no value</translation>
    </message>
    <message>
        <source>PALMORA_the port %1 is named twice with --port</source>
        <translation>the port %1 is named twice with --port</translation>
    </message>
    <message>
        <source>PALMORA_--log-level must be debug, info, warning or error</source>
        <translation>--log-level must be debug, info, warning or error</translation>
    </message>
    <message>
        <source>PALMORA_--wait needs a number of seconds</source>
        <translation>--wait needs a number of seconds</translation>
    </message>
    <message>
        <source>PALMORA_--from-layout needs a layout version number</source>
        <translation>--from-layout needs a layout version number</translation>
    </message>
    <message>
        <source>PALMORA_no command given</source>
        <translation>no command given</translation>
    </message>
    <message>
        <source>PALMORA_unknown command %1</source>
        <translation>unknown command %1</translation>
    </message>
    <message>
        <source>PALMORA_diff needs two backup files A and B</source>
        <translation>diff needs two backup files A and B</translation>
    </message>
    <message>
        <source>PALMORA_%1 needs a FILE</source>
        <translation>%1 needs a FILE</translation>
    </message>
    <message>
        <source>PALMORA_unexpected argument %1</source>
        <translation>unexpected argument %1</translation>
    </message>
    <message>
        <source>PALMORA_--port and --simulate exclude each other</source>
        <translation>--port and --simulate exclude each other</translation>
    </message>
    <message>
        <source>PALMORA_--all and --port exclude each other</source>
        <translation>--all and --port exclude each other</translation>
    </message>
    <message>
        <source>PALMORA_--all and --simulate exclude each other</source>
        <translation>--all and --simulate exclude each other</translation>
    </message>
    <message>
        <source>PALMORA_--all belongs to identify, backup, restore, update and verify</source>
        <translation>--all belongs to identify, backup, restore, update and verify</translation>
    </message>
    <message>
        <source>PALMORA_several --port belong to identify, backup, restore, update and verify</source>
        <translation>several --port belong to identify, backup, restore, update and verify</translation>
    </message>
    <message>
        <source>PALMORA_--hex and --clean-hex belong to update</source>
        <translation>--hex and --clean-hex belong to update</translation>
    </message>
    <message>
        <source>PALMORA_--no-verify belongs to restore, update and recover</source>
        <translation>--no-verify belongs to restore, update and recover</translation>
    </message>
    <message>
        <source>PALMORA_--dry-run belongs to restore and update</source>
        <translation>--dry-run belongs to restore and update</translation>
    </message>
    <message>
        <source>PALMORA_--from-layout belongs to restore, verify and show</source>
        <translation>--from-layout belongs to restore, verify and show</translation>
    </message>
    <message>
        <source>PALMORA_no log is kept: %1</source>
        <translation>no log is kept: %1</translation>
    </message>
    <message>
        <source>PALMORA_the log file %1 cannot be written: name a file in an existing folder with --log-file</source>
        <translation>the log file %1 cannot be written: name a file in an existing folder with --log-file</translation>
    </message>
    <message>
        <source>PALMORA_the log file cannot be written (%1): choose another --log-file</source>
        <translation>the log file cannot be written (%1): choose another --log-file</translation>
    </message>
    <message>
        <source>PALMORA_the language %1 is not shipped: choose one of %2 with --lang</source>
        <translation>the language %1 is not shipped: choose one of %2 with --lang</translation>
    </message>
    <message>
        <source>PALMORA_the resource folder %1 does not exist: name the product data directory with --resources</source>
        <translation>the resource folder %1 does not exist: name the product data directory with --resources</translation>
    </message>
    <message>
        <source>PALMORA_%1: the product data in %2 is incomplete; name a complete resource directory with --resources</source>
        <translation>%1: the product data in %2 is incomplete; name a complete resource directory with --resources</translation>
    </message>
    <message>
        <source>PALMORA_port:   %1 (%2)</source>
        <translation>port:   %1 (%2)</translation>
    </message>
    <message>
        <source>PALMORA_unit:   %1</source>
        <translation>unit:   %1</translation>
    </message>
    <message>
        <source>PALMORA_grade:  %1</source>
        <translation>grade:  %1</translation>
    </message>
    <message>
        <source>PALMORA_link:   %1</source>
        <translation>link:   %1</translation>
    </message>
    <message>
        <source>PALMORA_boot loader %1 build %2, firmware %3 build %4, data structure %5/%6, hardware %7, %8</source>
        <translation>boot loader %1 build %2, firmware %3 build %4, data structure %5/%6, hardware %7, %8</translation>
    </message>
    <message>
        <source>PALMORA_0x%1  expected %2  found %3</source>
        <translation>0x%1  expected %2  found %3</translation>
    </message>
    <message>
        <source>PALMORA_%1 failed: the unit does not hold what %2 gives: %3 cells differ (listed above)</source>
        <translation>%1 failed: the unit does not hold what %2 gives: %3 cells differ (listed above)</translation>
    </message>
    <message>
        <source>PALMORA_%1 failed: %2</source>
        <translation>%1 failed: %2</translation>
    </message>
    <message>
        <source>PALMORA_ (migrated from layout %1, as --from-layout asked)</source>
        <translation> (migrated from layout %1, as --from-layout asked)</translation>
    </message>
    <message>
        <source>PALMORA_ (migrated from layout %1, recorded in the backup catalogue)</source>
        <translation> (migrated from layout %1, recorded in the backup catalogue)</translation>
    </message>
    <message>
        <source>PALMORA_ (migrated from layout %1, the oldest: the backup catalogue does not know this file; --from-layout N chooses)</source>
        <translation> (migrated from layout %1, the oldest: the backup catalogue does not know this file; --from-layout N chooses)</translation>
    </message>
    <message>
        <source>PALMORA_the backup %1 could not be recorded in the backup catalogue %2 (the log says why): a restore of it migrates from the oldest layout unless --from-layout names the one it was read with (%3)</source>
        <translation>the backup %1 could not be recorded in the backup catalogue %2 (the log says why): a restore of it migrates from the oldest layout unless --from-layout names the one it was read with (%3)</translation>
    </message>
    <message>
        <source>PALMORA_the configuration backup written before the failure is kept in %1</source>
        <translation>the configuration backup written before the failure is kept in %1</translation>
    </message>
    <message>
        <source>PALMORA_%1 was not written and is left as it was</source>
        <translation>%1 was not written and is left as it was</translation>
    </message>
    <message>
        <source>PALMORA_an update of this unit begun %1 did not finish; its configuration is kept in %2: palmora recover finishes it</source>
        <translation>an update of this unit begun %1 did not finish; its configuration is kept in %2: palmora recover finishes it</translation>
    </message>
    <message>
        <source>PALMORA_warning: the update journal: %1</source>
        <translation>warning: the update journal: %1</translation>
    </message>
    <message>
        <source>PALMORA_warning: line %1 of the update journal %2 is damaged and skipped</source>
        <translation>warning: line %1 of the update journal %2 is damaged and skipped</translation>
    </message>
    <message>
        <source>PALMORA_no unfinished update in the journal %1: nothing to recover</source>
        <translation>no unfinished update in the journal %1: nothing to recover</translation>
    </message>
    <message>
        <source>PALMORA_the unit on %1 has no unfinished update; the one begun %2 was of the unit on %3: connect that unit or name its port with --port</source>
        <translation>the unit on %1 has no unfinished update; the one begun %2 was of the unit on %3: connect that unit or name its port with --port</translation>
    </message>
    <message>
        <source>PALMORA_the unit on %1 has no unfinished update; the one begun %2 was of the unit on %3 (serial number %4): connect that unit or name its port with --port</source>
        <translation>the unit on %1 has no unfinished update; the one begun %2 was of the unit on %3 (serial number %4): connect that unit or name its port with --port</translation>
    </message>
    <message>
        <source>PALMORA_finishing the update begun %1 with the backup %2 and the image %3</source>
        <translation>finishing the update begun %1 with the backup %2 and the image %3</translation>
    </message>
    <message>
        <source>PALMORA_the update is still unfinished; its configuration is kept in %1</source>
        <translation>the update is still unfinished; its configuration is kept in %1</translation>
    </message>
    <message>
        <source>PALMORA_warning: the backup catalogue: %1</source>
        <translation>warning: the backup catalogue: %1</translation>
    </message>
    <message>
        <source>PALMORA_warning: line %1 of the backup catalogue %2 is damaged and skipped</source>
        <translation>warning: line %1 of the backup catalogue %2 is damaged and skipped</translation>
    </message>
    <message>
        <source>PALMORA_firmware build %1</source>
        <translation>firmware build %1</translation>
    </message>
    <message>
        <source>PALMORA_firmware unknown</source>
        <translation>firmware unknown</translation>
    </message>
    <message>
        <source>PALMORA_intact</source>
        <translation>intact</translation>
    </message>
    <message>
        <source>PALMORA_changed</source>
        <translation>changed</translation>
    </message>
    <message>
        <source>PALMORA_missing</source>
        <translation>missing</translation>
    </message>
    <message>
        <source>PALMORA_%1  %2  %3  layout %4  %5</source>
        <translation>%1  %2  %3  layout %4  %5</translation>
    </message>
    <message>
        <source>PALMORA_no backups recorded in %1</source>
        <translation>no backups recorded in %1</translation>
    </message>
    <message>
        <source>PALMORA_the simulated unit cannot be served: %1</source>
        <translation>the simulated unit cannot be served: %1</translation>
    </message>
    <message>
        <source>PALMORA_migrated from layout %1 to layout %2: </source>
        <translation>migrated from layout %1 to layout %2: </translation>
    </message>
    <message>
        <source>PALMORA_%1 setting took its default: %2; </source>
        <translation>%1 setting took its default: %2; </translation>
    </message>
    <message>
        <source>PALMORA_%1 settings took their defaults: %2; </source>
        <translation>%1 settings took their defaults: %2; </translation>
    </message>
    <message>
        <source>PALMORA_%1 setting dropped: %2; </source>
        <translation>%1 setting dropped: %2; </translation>
    </message>
    <message>
        <source>PALMORA_%1 settings dropped: %2; </source>
        <translation>%1 settings dropped: %2; </translation>
    </message>
    <message>
        <source>PALMORA_all %1 setting carried</source>
        <translation>all %1 setting carried</translation>
    </message>
    <message>
        <source>PALMORA_all %1 settings carried</source>
        <translation>all %1 settings carried</translation>
    </message>
    <message>
        <source>PALMORA_%1 setting carried</source>
        <translation>%1 setting carried</translation>
    </message>
    <message>
        <source>PALMORA_%1 settings carried</source>
        <translation>%1 settings carried</translation>
    </message>
    <message>
        <source>PALMORA_%1 --dry-run failed: %2</source>
        <translation>%1 --dry-run failed: %2</translation>
    </message>
    <message>
        <source>PALMORA_no setting would change: the unit already holds what %1 would write</source>
        <translation>no setting would change: the unit already holds what %1 would write</translation>
    </message>
    <message>
        <source>PALMORA_%1 would change %2 setting (now -&gt; after):</source>
        <translation>%1 would change %2 setting (now -&gt; after):</translation>
    </message>
    <message>
        <source>PALMORA_%1 would change %2 settings (now -&gt; after):</source>
        <translation>%1 would change %2 settings (now -&gt; after):</translation>
    </message>
    <message>
        <source>PALMORA_migration: layout %1 to layout %2: %3 settings carried, %4 set to their defaults, %5 dropped</source>
        <translation>migration: layout %1 to layout %2: %3 settings carried, %4 set to their defaults, %5 dropped</translation>
    </message>
    <message>
        <source>PALMORA_  set to their defaults: %1</source>
        <translation>  set to their defaults: %1</translation>
    </message>
    <message>
        <source>PALMORA_  dropped: %1</source>
        <translation>  dropped: %1</translation>
    </message>
    <message>
        <source>PALMORA_image: %1  SHA-1 %2  %3 records</source>
        <translation>image: %1  SHA-1 %2  %3 records</translation>
    </message>
    <message>
        <source>PALMORA_unknown</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>PALMORA_firmware: build %1 -&gt; %2</source>
        <translation>firmware: build %1 -&gt; %2</translation>
    </message>
    <message>
        <source>PALMORA_dry run: nothing was written to the unit or to disk</source>
        <translation>dry run: nothing was written to the unit or to disk</translation>
    </message>
    <message>
        <source>PALMORA_stopped by %1: the dry run wrote nothing; the unit runs its application</source>
        <translation>stopped by %1: the dry run wrote nothing; the unit runs its application</translation>
    </message>
    <message>
        <source>PALMORA_palmora ports lists the serial ports</source>
        <translation>palmora ports lists the serial ports</translation>
    </message>
    <message>
        <source>PALMORA_palmora doctor checks this machine for what stands in the way</source>
        <translation>palmora doctor checks this machine for what stands in the way</translation>
    </message>
    <message>
        <source>PALMORA_check the cable and the unit's power, then run the %1 again</source>
        <translation>check the cable and the unit's power, then run the %1 again</translation>
    </message>
    <message>
        <source>PALMORA_name a complete resource directory with --resources</source>
        <translation>name a complete resource directory with --resources</translation>
    </message>
    <message>
        <source>PALMORA_the firmware image in %1</source>
        <translation>the firmware image in %1</translation>
    </message>
    <message>
        <source>PALMORA_the firmware image %1</source>
        <translation>the firmware image %1</translation>
    </message>
    <message>
        <source>PALMORA_name a file instead</source>
        <translation>name a file instead</translation>
    </message>
    <message>
        <source>PALMORA_no FILE named</source>
        <translation>no FILE named</translation>
    </message>
    <message>
        <source>PALMORA_give the path of the backup file</source>
        <translation>give the path of the backup file</translation>
    </message>
    <message>
        <source>PALMORA_%1 is a folder</source>
        <translation>%1 is a folder</translation>
    </message>
    <message>
        <source>PALMORA_%1 cannot be written%2</source>
        <translation>%1 cannot be written%2</translation>
    </message>
    <message>
        <source>PALMORA_choose a file in a folder you may write to</source>
        <translation>choose a file in a folder you may write to</translation>
    </message>
    <message>
        <source>PALMORA_the backup %1 does not exist</source>
        <translation>the backup %1 does not exist</translation>
    </message>
    <message>
        <source>PALMORA_name an existing backup file (.k4t9)</source>
        <translation>name an existing backup file (.k4t9)</translation>
    </message>
    <message>
        <source>PALMORA_the firmware image %1 does not exist</source>
        <translation>the firmware image %1 does not exist</translation>
    </message>
    <message>
        <source>PALMORA_name an Intel HEX file with --hex</source>
        <translation>name an Intel HEX file with --hex</translation>
    </message>
    <message>
        <source>PALMORA_%1 is not a regular file (a device, FIFO or socket)</source>
        <translation>%1 is not a regular file (a device, FIFO or socket)</translation>
    </message>
    <message>
        <source>PALMORA_%1 is larger than the %2 an input may have</source>
        <translation>%1 is larger than the %2 an input may have</translation>
    </message>
    <message>
        <source>PALMORA_name the right file</source>
        <translation>name the right file</translation>
    </message>
    <message>
        <source>PALMORA_the backup %1 that the interrupted update kept has changed since</source>
        <translation>the backup %1 that the interrupted update kept has changed since</translation>
    </message>
    <message>
        <source>PALMORA_put an intact copy of it back there</source>
        <translation>put an intact copy of it back there</translation>
    </message>
    <message>
        <source>PALMORA_the firmware image %1 that the interrupted update wrote has changed since</source>
        <translation>the firmware image %1 that the interrupted update wrote has changed since</translation>
    </message>
    <message>
        <source>PALMORA_put the same image back there</source>
        <translation>put the same image back there</translation>
    </message>
    <message>
        <source>PALMORA_the update journal %1 cannot be written%2, and an interrupted update could not be finished without it</source>
        <translation>the update journal %1 cannot be written%2, and an interrupted update could not be finished without it</translation>
    </message>
    <message>
        <source>PALMORA_make its folder writable (or set XDG_STATE_HOME to one that is), then run the command again</source>
        <translation>make its folder writable (or set XDG_STATE_HOME to one that is), then run the command again</translation>
    </message>
    <message>
        <source>PALMORA_%1 cannot be read</source>
        <translation>%1 cannot be read</translation>
    </message>
    <message>
        <source>PALMORA_%1 cannot be written</source>
        <translation>%1 cannot be written</translation>
    </message>
    <message>
        <source>PALMORA_check the disk, then choose another one</source>
        <translation>check the disk, then choose another one</translation>
    </message>
    <message>
        <source>PALMORA_%1: permission denied (%2)</source>
        <translation>%1: permission denied (%2)</translation>
    </message>
    <message>
        <source>PALMORA_check its permissions or choose another file</source>
        <translation>check its permissions or choose another file</translation>
    </message>
    <message>
        <source>PALMORA_%1: the disk is full</source>
        <translation>%1: the disk is full</translation>
    </message>
    <message>
        <source>PALMORA_free some space or choose another disk</source>
        <translation>free some space or choose another disk</translation>
    </message>
    <message>
        <source>PALMORA_%1: the file is larger than this system allows (file-size limit)</source>
        <translation>%1: the file is larger than this system allows (file-size limit)</translation>
    </message>
    <message>
        <source>PALMORA_raise the limit (ulimit -f) or choose another disk</source>
        <translation>raise the limit (ulimit -f) or choose another disk</translation>
    </message>
    <message>
        <source>PALMORA_%1: an input/output error (%2)</source>
        <translation>%1: an input/output error (%2)</translation>
    </message>
    <message>
        <source>PALMORA_%1: it does not exist</source>
        <translation>%1: it does not exist</translation>
    </message>
    <message>
        <source>PALMORA_check the path</source>
        <translation>check the path</translation>
    </message>
    <message>
        <source>PALMORA_%1: it is a folder</source>
        <translation>%1: it is a folder</translation>
    </message>
    <message>
        <source>PALMORA_%1: it is not a regular file (a device, FIFO or socket)</source>
        <translation>%1: it is not a regular file (a device, FIFO or socket)</translation>
    </message>
    <message>
        <source>PALMORA_%1: the name is too long for its file system</source>
        <translation>%1: the name is too long for its file system</translation>
    </message>
    <message>
        <source>PALMORA_choose a shorter name</source>
        <translation>choose a shorter name</translation>
    </message>
    <message>
        <source>PALMORA_%1: what was written did not read back the same</source>
        <translation>%1: what was written did not read back the same</translation>
    </message>
    <message>
        <source>PALMORA_check the file and its permissions</source>
        <translation>check the file and its permissions</translation>
    </message>
    <message>
        <source>PALMORA_choose another file</source>
        <translation>choose another file</translation>
    </message>
    <message>
        <source>PALMORA_there is no serial port %1</source>
        <translation>there is no serial port %1</translation>
    </message>
    <message>
        <source>PALMORA_check the path and the cable; %1</source>
        <translation>check the path and the cable; %1</translation>
    </message>
    <message>
        <source>PALMORA_this user may not open %1</source>
        <translation>this user may not open %1</translation>
    </message>
    <message>
        <source>PALMORA_join the dialout group with `sudo usermod -aG dialout $USER` and log in again, or install the udev rule; %1</source>
        <translation>join the dialout group with `sudo usermod -aG dialout $USER` and log in again, or install the udev rule; %1</translation>
    </message>
    <message>
        <source>PALMORA_%1 is in use by another program</source>
        <translation>%1 is in use by another program</translation>
    </message>
    <message>
        <source>PALMORA_close the other program and try again; %1</source>
        <translation>close the other program and try again; %1</translation>
    </message>
    <message>
        <source>PALMORA_%1 could not be locked for this program alone</source>
        <translation>%1 could not be locked for this program alone</translation>
    </message>
    <message>
        <source>PALMORA_close the other program that uses it and try again; %1</source>
        <translation>close the other program that uses it and try again; %1</translation>
    </message>
    <message>
        <source>PALMORA_%1 is not a serial port</source>
        <translation>%1 is not a serial port</translation>
    </message>
    <message>
        <source>PALMORA_name the unit's port with --port; %1</source>
        <translation>name the unit's port with --port; %1</translation>
    </message>
    <message>
        <source>PALMORA_%1 could not be opened (%2)</source>
        <translation>%1 could not be opened (%2)</translation>
    </message>
    <message>
        <source>PALMORA_the unit reported an error</source>
        <translation>the unit reported an error</translation>
    </message>
    <message>
        <source>PALMORA_the unit could not erase its memory</source>
        <translation>the unit could not erase its memory</translation>
    </message>
    <message>
        <source>PALMORA_the unit could not write its memory</source>
        <translation>the unit could not write its memory</translation>
    </message>
    <message>
        <source>PALMORA_the unit still held old data where it was to write</source>
        <translation>the unit still held old data where it was to write</translation>
    </message>
    <message>
        <source>PALMORA_the unit refused the data's start address</source>
        <translation>the unit refused the data's start address</translation>
    </message>
    <message>
        <source>PALMORA_the unit refused the data's header address</source>
        <translation>the unit refused the data's header address</translation>
    </message>
    <message>
        <source>PALMORA_the unit refused the data's header length</source>
        <translation>the unit refused the data's header length</translation>
    </message>
    <message>
        <source>PALMORA_the unit received damaged data</source>
        <translation>the unit received damaged data</translation>
    </message>
    <message>
        <source>PALMORA_the unit found its memory different after writing</source>
        <translation>the unit found its memory different after writing</translation>
    </message>
    <message>
        <source>PALMORA_the unit refused an address it cannot write</source>
        <translation>the unit refused an address it cannot write</translation>
    </message>
    <message>
        <source>PALMORA_the data was made for another microcontroller</source>
        <translation>the data was made for another microcontroller</translation>
    </message>
    <message>
        <source>PALMORA_the unit could not switch to the new firmware</source>
        <translation>the unit could not switch to the new firmware</translation>
    </message>
    <message>
        <source>PALMORA_the unit reported too many errors</source>
        <translation>the unit reported too many errors</translation>
    </message>
    <message>
        <source>PALMORA_the unit did not start its boot loader</source>
        <translation>the unit did not start its boot loader</translation>
    </message>
    <message>
        <source>PALMORA_the unit did not start its application again</source>
        <translation>the unit did not start its application again</translation>
    </message>
    <message>
        <source>PALMORA_unplug and replug the unit, then check it with palmora identify</source>
        <translation>unplug and replug the unit, then check it with palmora identify</translation>
    </message>
    <message>
        <source>PALMORA_the port %1 could not be opened</source>
        <translation>the port %1 could not be opened</translation>
    </message>
    <message>
        <source>PALMORA_%1 (code %2)</source>
        <translation>%1 (code %2)</translation>
    </message>
    <message>
        <source>PALMORA_run the %1 again; if the unit refuses again, note the code</source>
        <translation>run the %1 again; if the unit refuses again, note the code</translation>
    </message>
    <message>
        <source>PALMORA_the unit gave an answer that does not belong to the request</source>
        <translation>the unit gave an answer that does not belong to the request</translation>
    </message>
    <message>
        <source>PALMORA_the unit stopped answering</source>
        <translation>the unit stopped answering</translation>
    </message>
    <message>
        <source>PALMORA_a request was too long for one frame</source>
        <translation>a request was too long for one frame</translation>
    </message>
    <message>
        <source>PALMORA_report this with palmora report</source>
        <translation>report this with palmora report</translation>
    </message>
    <message>
        <source>PALMORA_the unit was disconnected</source>
        <translation>the unit was disconnected</translation>
    </message>
    <message>
        <source>PALMORA_plug it in again, then run the %1 again</source>
        <translation>plug it in again, then run the %1 again</translation>
    </message>
    <message>
        <source>PALMORA_no unit found within %1 second</source>
        <translation>no unit found within %1 second</translation>
    </message>
    <message>
        <source>PALMORA_no unit found within %1 seconds</source>
        <translation>no unit found within %1 seconds</translation>
    </message>
    <message>
        <source>PALMORA_connect the unit by USB, wait longer with --wait, or name its port with --port; %1</source>
        <translation>connect the unit by USB, wait longer with --wait, or name its port with --port; %1</translation>
    </message>
    <message>
        <source>PALMORA_no unit answers on %1</source>
        <translation>no unit answers on %1</translation>
    </message>
    <message>
        <source>PALMORA_check that this is the unit's port and that its cable is plugged in; %1</source>
        <translation>check that this is the unit's port and that its cable is plugged in; %1</translation>
    </message>
    <message>
        <source>PALMORA_the unit on %1 is graded %2, which does not allow %3</source>
        <translation>the unit on %1 is graded %2, which does not allow %3</translation>
    </message>
    <message>
        <source>PALMORA_backup and verify need Valid or OnlyBackup, restore and update need Valid</source>
        <translation>backup and verify need Valid or OnlyBackup, restore and update need Valid</translation>
    </message>
    <message>
        <source>PALMORA_no error</source>
        <translation>no error</translation>
    </message>
    <message>
        <source>PALMORA_the layout descriptions in %1 cannot be used (%2)</source>
        <translation>the layout descriptions in %1 cannot be used (%2)</translation>
    </message>
    <message>
        <source>PALMORA_%1 lacks addresses the installed layouts need (%2)</source>
        <translation>%1 lacks addresses the installed layouts need (%2)</translation>
    </message>
    <message>
        <source>PALMORA_use a complete backup file made by this tool</source>
        <translation>use a complete backup file made by this tool</translation>
    </message>
    <message>
        <source>PALMORA_%1 is not a valid backup (%2)</source>
        <translation>%1 is not a valid backup (%2)</translation>
    </message>
    <message>
        <source>PALMORA_use another backup file made by this tool</source>
        <translation>use another backup file made by this tool</translation>
    </message>
    <message>
        <source>PALMORA_the layout asked for with --from-layout is not installed in %1 (%2)</source>
        <translation>the layout asked for with --from-layout is not installed in %1 (%2)</translation>
    </message>
    <message>
        <source>PALMORA_name an installed layout version with --from-layout, or leave it out</source>
        <translation>name an installed layout version with --from-layout, or leave it out</translation>
    </message>
    <message>
        <source>PALMORA_%1 does not fit the installed layouts (%2)</source>
        <translation>%1 does not fit the installed layouts (%2)</translation>
    </message>
    <message>
        <source>PALMORA_use another backup file</source>
        <translation>use another backup file</translation>
    </message>
    <message>
        <source>PALMORA_%1 is damaged (%2)</source>
        <translation>%1 is damaged (%2)</translation>
    </message>
    <message>
        <source>PALMORA_use an intact Intel HEX image</source>
        <translation>use an intact Intel HEX image</translation>
    </message>
    <message>
        <source>PALMORA_the computer's clock reads the year %1, which the unit cannot hold</source>
        <translation>the computer's clock reads the year %1, which the unit cannot hold</translation>
    </message>
    <message>
        <source>PALMORA_set the computer's clock, then run the %1 again</source>
        <translation>set the computer's clock, then run the %1 again</translation>
    </message>
    <message>
        <source>PALMORA_the %1 was stopped</source>
        <translation>the %1 was stopped</translation>
    </message>
    <message>
        <source>PALMORA_low latency on</source>
        <translation>low latency on</translation>
    </message>
    <message>
        <source>PALMORA_low latency refused by the driver</source>
        <translation>low latency refused by the driver</translation>
    </message>
    <message>
        <source>PALMORA_no low-latency setting</source>
        <translation>no low-latency setting</translation>
    </message>
    <message>
        <source>PALMORA_latency_timer %1 ms</source>
        <translation>latency_timer %1 ms</translation>
    </message>
    <message>
        <source>PALMORA_the driver refused low latency and its latency_timer is %1 ms</source>
        <translation>the driver refused low latency and its latency_timer is %1 ms</translation>
    </message>
    <message>
        <source>PALMORA_its latency_timer is %1 ms</source>
        <translation>its latency_timer is %1 ms</translation>
    </message>
    <message>
        <source>PALMORA_the driver refused low latency</source>
        <translation>the driver refused low latency</translation>
    </message>
    <message>
        <source>PALMORA_warning: %1 is slow: %2, so each command takes about %3 ms instead of about %4; install the udev rule 60-palmora.rules (it sets the timer to 1 ms) or for now run: echo 1 | sudo tee %5</source>
        <translation>warning: %1 is slow: %2, so each command takes about %3 ms instead of about %4; install the udev rule 60-palmora.rules (it sets the timer to 1 ms) or for now run: echo 1 | sudo tee %5</translation>
    </message>
    <message>
        <source>PALMORA_the ports %1 and %2 are the same port (%3): name each unit once</source>
        <translation>the ports %1 and %2 are the same port (%3): name each unit once</translation>
    </message>
    <message>
        <source>PALMORA_no unit found: %1</source>
        <translation>no unit found: %1</translation>
    </message>
    <message>
        <source>PALMORA_%1: an update begun %2 did not finish; its configuration is kept in %3: palmora --port %4 recover finishes it</source>
        <translation>%1: an update begun %2 did not finish; its configuration is kept in %3: palmora --port %4 recover finishes it</translation>
    </message>
    <message>
        <source>PALMORA_unit</source>
        <translation>unit</translation>
    </message>
    <message>
        <source>PALMORA_port</source>
        <translation>port</translation>
    </message>
    <message>
        <source>PALMORA_grade</source>
        <translation>grade</translation>
    </message>
    <message>
        <source>PALMORA_firmware</source>
        <translation>firmware</translation>
    </message>
    <message>
        <source>PALMORA_%1 build %2</source>
        <translation>%1 build %2</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs its application; no file was written</source>
        <translation>the unit runs its application; no file was written</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs its application with its configuration partly written; %1 is unchanged</source>
        <translation>the unit runs its application with its configuration partly written; %1 is unchanged</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs its application and was not changed</source>
        <translation>the unit runs its application and was not changed</translation>
    </message>
    <message>
        <source>PALMORA_the unit is in its boot loader without working firmware; its configuration is kept in %1: run palmora --port %2 recover to finish the update</source>
        <translation>the unit is in its boot loader without working firmware; its configuration is kept in %1: run palmora --port %2 recover to finish the update</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs the new firmware with its configuration partly restored; the backup is kept in %1: run palmora --port %2 recover to finish the update</source>
        <translation>the unit runs the new firmware with its configuration partly restored; the backup is kept in %1: run palmora --port %2 recover to finish the update</translation>
    </message>
    <message>
        <source>PALMORA_no file was written</source>
        <translation>no file was written</translation>
    </message>
    <message>
        <source>PALMORA_%1 on several units writes one file per unit into a folder: %2 is not a folder; name an existing one</source>
        <translation>%1 on several units writes one file per unit into a folder: %2 is not a folder; name an existing one</translation>
    </message>
    <message>
        <source>PALMORA_the folder %1 cannot be written: choose one you may write to</source>
        <translation>the folder %1 cannot be written: choose one you may write to</translation>
    </message>
    <message>
        <source>PALMORA_%1: not taken: %2</source>
        <translation>%1: not taken: %2</translation>
    </message>
    <message>
        <source>PALMORA_done</source>
        <translation>done</translation>
    </message>
    <message>
        <source>PALMORA_stopped</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>PALMORA_failed: %1</source>
        <translation>failed: %1</translation>
    </message>
    <message>
        <source>PALMORA_stopping every unit after its current command</source>
        <translation>stopping every unit after its current command</translation>
    </message>
    <message>
        <source>PALMORA_the firmware is being written: stopping now would leave the unit without working firmware, so its update goes on. Press Ctrl-C again within 3 seconds to stop it anyway.</source>
        <translation>the firmware is being written: stopping now would leave the unit without working firmware, so its update goes on. Press Ctrl-C again within 3 seconds to stop it anyway.</translation>
    </message>
    <message>
        <source>PALMORA_%1: the backup %2 could not be recorded in the backup catalogue (the log says why)</source>
        <translation>%1: the backup %2 could not be recorded in the backup catalogue (the log says why)</translation>
    </message>
    <message>
        <source>PALMORA_%1: %2 would change %3 settings; migration from layout %4 to layout %5</source>
        <translation>%1: %2 would change %3 settings; migration from layout %4 to layout %5</translation>
    </message>
    <message>
        <source>PALMORA_task</source>
        <translation>task</translation>
    </message>
    <message>
        <source>PALMORA_result</source>
        <translation>result</translation>
    </message>
    <message>
        <source>PALMORA_file</source>
        <translation>file</translation>
    </message>
    <message>
        <source>PALMORA_seconds</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>PALMORA_ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>PALMORA_not run</source>
        <translation>not run</translation>
    </message>
    <message>
        <source>PALMORA_failed</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>PALMORA_dry run: nothing was written to the units or to disk</source>
        <translation>dry run: nothing was written to the units or to disk</translation>
    </message>
    <message>
        <source>PALMORA_stopped by %1:</source>
        <translation>stopped by %1:</translation>
    </message>
    <message>
        <source>PALMORA_finished: %1 done</source>
        <translation>finished: %1 done</translation>
    </message>
    <message>
        <source>PALMORA_not taken into the run</source>
        <translation>not taken into the run</translation>
    </message>
    <message>
        <source>PALMORA_failed before the stop</source>
        <translation>failed before the stop</translation>
    </message>
    <message>
        <source>PALMORA_layout %1, as --from-layout asked</source>
        <translation>layout %1, as --from-layout asked</translation>
    </message>
    <message>
        <source>PALMORA_layout %1, recorded in the backup catalogue</source>
        <translation>layout %1, recorded in the backup catalogue</translation>
    </message>
    <message>
        <source>PALMORA_layout %1, the oldest: the backup catalogue does not know this file; --from-layout N chooses</source>
        <translation>layout %1, the oldest: the backup catalogue does not know this file; --from-layout N chooses</translation>
    </message>
    <message>
        <source>PALMORA_%1 decoded with %2</source>
        <translation>%1 decoded with %2</translation>
    </message>
    <message>
        <source>PALMORA_%1  only in %2</source>
        <translation>%1  only in %2</translation>
    </message>
    <message>
        <source>PALMORA_the two backups hold the same settings</source>
        <translation>the two backups hold the same settings</translation>
    </message>
    <message>
        <source>PALMORA_%1 (palmora --help shows the commands and options)</source>
        <translation>%1 (palmora --help shows the commands and options)</translation>
    </message>
    <message>
        <source>PALMORA_not checked: %1</source>
        <translation>not checked: %1</translation>
    </message>
    <message>
        <source>PALMORA_mend the check above first</source>
        <translation>mend the check above first</translation>
    </message>
    <message>
        <source>PALMORA_install the udev rule 60-palmora.rules (the package does; from a source tree: sudo cp resources/udev/60-palmora.rules /etc/udev/rules.d/), then: sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger</source>
        <translation>install the udev rule 60-palmora.rules (the package does; from a source tree: sudo cp resources/udev/60-palmora.rules /etc/udev/rules.d/), then: sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger</translation>
    </message>
    <message>
        <source>PALMORA_close %1 and try again; if it does not end: kill %2</source>
        <translation>close %1 and try again; if it does not end: kill %2</translation>
    </message>
    <message>
        <source>PALMORA_that program</source>
        <translation>that program</translation>
    </message>
    <message>
        <source>PALMORA_process %1 (%2), lock file %3</source>
        <translation>process %1 (%2), lock file %3</translation>
    </message>
    <message>
        <source>PALMORA_a stale lock file %1 of a process that has ended</source>
        <translation>a stale lock file %1 of a process that has ended</translation>
    </message>
    <message>
        <source>PALMORA_remove the stale lock file: sudo rm %1</source>
        <translation>remove the stale lock file: sudo rm %1</translation>
    </message>
    <message>
        <source>PALMORA_process %1 (%2)</source>
        <translation>process %1 (%2)</translation>
    </message>
    <message>
        <source>PALMORA_another program that holds it exclusively (TIOCEXCL)</source>
        <translation>another program that holds it exclusively (TIOCEXCL)</translation>
    </message>
    <message>
        <source>PALMORA_close the program that uses %1; sudo fuser -v %1 names it</source>
        <translation>close the program that uses %1; sudo fuser -v %1 names it</translation>
    </message>
    <message>
        <source>PALMORA_no USB device %1 (the unit's FTDI converter) is connected</source>
        <translation>no USB device %1 (the unit's FTDI converter) is connected</translation>
    </message>
    <message>
        <source>PALMORA_plug the unit in with a data cable (charge-only cables show nothing) and switch it on; lsusb should then list 0403:6001</source>
        <translation>plug the unit in with a data cable (charge-only cables show nothing) and switch it on; lsusb should then list 0403:6001</translation>
    </message>
    <message>
        <source>PALMORA_FTDI converter %1 at USB %2</source>
        <translation>FTDI converter %1 at USB %2</translation>
    </message>
    <message>
        <source>PALMORA_FTDI converter %1 at USB %2, serial number %3</source>
        <translation>FTDI converter %1 at USB %2, serial number %3</translation>
    </message>
    <message>
        <source>PALMORA_ (%1 such converters; checking the first)</source>
        <translation> (%1 such converters; checking the first)</translation>
    </message>
    <message>
        <source>PALMORA_no converter on USB</source>
        <translation>no converter on USB</translation>
    </message>
    <message>
        <source>PALMORA_no driver is bound to the converter</source>
        <translation>no driver is bound to the converter</translation>
    </message>
    <message>
        <source>PALMORA_load the driver: sudo modprobe ftdi_sio (on some distributions it comes with the package linux-modules-extra)</source>
        <translation>load the driver: sudo modprobe ftdi_sio (on some distributions it comes with the package linux-modules-extra)</translation>
    </message>
    <message>
        <source>PALMORA_a program has claimed the converter through usbfs (brltty does this)</source>
        <translation>a program has claimed the converter through usbfs (brltty does this)</translation>
    </message>
    <message>
        <source>PALMORA_see the brltty check; unplug and plug the unit in again once that program is gone</source>
        <translation>see the brltty check; unplug and plug the unit in again once that program is gone</translation>
    </message>
    <message>
        <source>PALMORA_the converter is bound to %1 instead of ftdi_sio</source>
        <translation>the converter is bound to %1 instead of ftdi_sio</translation>
    </message>
    <message>
        <source>PALMORA_unbind %1 or unplug the unit, then: sudo modprobe ftdi_sio</source>
        <translation>unbind %1 or unplug the unit, then: sudo modprobe ftdi_sio</translation>
    </message>
    <message>
        <source>PALMORA_ftdi_sio is bound but made no serial port</source>
        <translation>ftdi_sio is bound but made no serial port</translation>
    </message>
    <message>
        <source>PALMORA_unplug the unit and plug it in again; dmesg tells why the port was not made</source>
        <translation>unplug the unit and plug it in again; dmesg tells why the port was not made</translation>
    </message>
    <message>
        <source>PALMORA_ftdi_sio is bound, port /dev/%1</source>
        <translation>ftdi_sio is bound, port /dev/%1</translation>
    </message>
    <message>
        <source>PALMORA_no serial port of the unit</source>
        <translation>no serial port of the unit</translation>
    </message>
    <message>
        <source>PALMORA_%1 does not exist</source>
        <translation>%1 does not exist</translation>
    </message>
    <message>
        <source>PALMORA_let udev make it: sudo udevadm trigger</source>
        <translation>let udev make it: sudo udevadm trigger</translation>
    </message>
    <message>
        <source>PALMORA_as root</source>
        <translation>as root</translation>
    </message>
    <message>
        <source>PALMORA_as its owner</source>
        <translation>as its owner</translation>
    </message>
    <message>
        <source>PALMORA_through an access list for the logged-in user (udev's uaccess tag)</source>
        <translation>through an access list for the logged-in user (udev's uaccess tag)</translation>
    </message>
    <message>
        <source>PALMORA_as a member of %1</source>
        <translation>as a member of %1</translation>
    </message>
    <message>
        <source>PALMORA_as anybody may</source>
        <translation>as anybody may</translation>
    </message>
    <message>
        <source>PALMORA_%1 owner %2, group %3, mode %4; </source>
        <translation>%1 owner %2, group %3, mode %4; </translation>
    </message>
    <message>
        <source>PALMORA_%1 may not open it</source>
        <translation>%1 may not open it</translation>
    </message>
    <message>
        <source>PALMORA_%1 may open it %2</source>
        <translation>%1 may open it %2</translation>
    </message>
    <message>
        <source>PALMORA_add yourself to the group %1: sudo usermod -aG %1 &quot;$USER&quot;, then log out and in again; or install the udev rule, which gives the logged-in user access (%2)</source>
        <translation>add yourself to the group %1: sudo usermod -aG %1 &quot;$USER&quot;, then log out and in again; or install the udev rule, which gives the logged-in user access (%2)</translation>
    </message>
    <message>
        <source>PALMORA_joining the group %1 would not help: the node gives it no read and write access; install the udev rule, which sets the group dialout, mode 0660 and access for the logged-in user: %2</source>
        <translation>joining the group %1 would not help: the node gives it no read and write access; install the udev rule, which sets the group dialout, mode 0660 and access for the logged-in user: %2</translation>
    </message>
    <message>
        <source>PALMORA_the unit's rule is installed: %1</source>
        <translation>the unit's rule is installed: %1</translation>
    </message>
    <message>
        <source>PALMORA_no udev rule gives access to the unit's converter (0403:6001)</source>
        <translation>no udev rule gives access to the unit's converter (0403:6001)</translation>
    </message>
    <message>
        <source>PALMORA_udev marks /dev/%1 ID_MM_DEVICE_IGNORE=1</source>
        <translation>udev marks /dev/%1 ID_MM_DEVICE_IGNORE=1</translation>
    </message>
    <message>
        <source>PALMORA_the rule %1 sets ID_MM_DEVICE_IGNORE</source>
        <translation>the rule %1 sets ID_MM_DEVICE_IGNORE</translation>
    </message>
    <message>
        <source>PALMORA_ModemManager is not running</source>
        <translation>ModemManager is not running</translation>
    </message>
    <message>
        <source>PALMORA_ModemManager is running and leaves the unit alone: %1</source>
        <translation>ModemManager is running and leaves the unit alone: %1</translation>
    </message>
    <message>
        <source>PALMORA_ModemManager is running and is not told to ignore the unit: it probes new serial ports, which disturbs the unit</source>
        <translation>ModemManager is running and is not told to ignore the unit: it probes new serial ports, which disturbs the unit</translation>
    </message>
    <message>
        <source>PALMORA_%1 (the rule sets ID_MM_DEVICE_IGNORE); or, without a modem: sudo systemctl disable --now ModemManager</source>
        <translation>%1 (the rule sets ID_MM_DEVICE_IGNORE); or, without a modem: sudo systemctl disable --now ModemManager</translation>
    </message>
    <message>
        <source>PALMORA_brltty is not installed</source>
        <translation>brltty is not installed</translation>
    </message>
    <message>
        <source>PALMORA_brltty is installed and its rule %1 claims 0403:6001, so it takes the unit's converter away from ftdi_sio</source>
        <translation>brltty is installed and its rule %1 claims 0403:6001, so it takes the unit's converter away from ftdi_sio</translation>
    </message>
    <message>
        <source>PALMORA_without a braille display: sudo apt remove brltty; otherwise mask its rule: sudo ln -s /dev/null /etc/udev/rules.d/%1 &amp;&amp; sudo udevadm control --reload-rules, then plug the unit in again</source>
        <translation>without a braille display: sudo apt remove brltty; otherwise mask its rule: sudo ln -s /dev/null /etc/udev/rules.d/%1 &amp;&amp; sudo udevadm control --reload-rules, then plug the unit in again</translation>
    </message>
    <message>
        <source>PALMORA_brltty is installed, but no rule of it claims 0403:6001</source>
        <translation>brltty is installed, but no rule of it claims 0403:6001</translation>
    </message>
    <message>
        <source>PALMORA_%1 is held by %2</source>
        <translation>%1 is held by %2</translation>
    </message>
    <message>
        <source>PALMORA_no other program holds %1</source>
        <translation>no other program holds %1</translation>
    </message>
    <message>
        <source>PALMORA_the converter has no latency_timer to read; low latency is asked for when the port opens</source>
        <translation>the converter has no latency_timer to read; low latency is asked for when the port opens</translation>
    </message>
    <message>
        <source>PALMORA_latency_timer is %1 ms (low latency)</source>
        <translation>latency_timer is %1 ms (low latency)</translation>
    </message>
    <message>
        <source>PALMORA_latency_timer is %1 ms while the port is closed; palmora asks for low latency when it opens the port, and ftdi_sio then uses 1 ms</source>
        <translation>latency_timer is %1 ms while the port is closed; palmora asks for low latency when it opens the port, and ftdi_sio then uses 1 ms</translation>
    </message>
    <message>
        <source>PALMORA_latency_timer is %1 ms: each command may wait that long for its answer (about 16 ms instead of 5 per command at 16 ms) unless the driver grants low latency</source>
        <translation>latency_timer is %1 ms: each command may wait that long for its answer (about 16 ms instead of 5 per command at 16 ms) unless the driver grants low latency</translation>
    </message>
    <message>
        <source>PALMORA_%1 (the rule sets latency_timer to 1); for now: echo 1 | sudo tee %2</source>
        <translation>%1 (the rule sets latency_timer to 1); for now: echo 1 | sudo tee %2</translation>
    </message>
    <message>
        <source>PALMORA_no USB converter %1 is behind %2</source>
        <translation>no USB converter %1 is behind %2</translation>
    </message>
    <message>
        <source>PALMORA_name the unit's port (palmora ports marks it &quot;unit&quot;), or plug the unit in; lsusb should list %1</source>
        <translation>name the unit's port (palmora ports marks it &quot;unit&quot;), or plug the unit in; lsusb should list %1</translation>
    </message>
    <message>
        <source>PALMORA_the port is not on the unit's converter</source>
        <translation>the port is not on the unit's converter</translation>
    </message>
</context>
</TS>
