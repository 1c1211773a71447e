<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>language</name>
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
</context>
</TS>
