<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>language</name>
    <message>
        <source>ZODIDU_No backup catalogue is kept, as no home folder is known. A restore of this backup then starts from the oldest memory layout.</source>
        <translation>Es wird kein Sicherungskatalog geführt, da kein Benutzerordner bekannt ist. Eine Wiederherstellung aus dieser Sicherung beginnt dann beim ältesten Speicherlayout.</translation>
    </message>
    <message>
        <source>ZODIDU_Restore the newest</source>
        <translation>Neueste wiederherstellen</translation>
    </message>
    <message>
        <source>ZODIDU_The newest other backup of this unit is %1, made on %2.</source>
        <translation>Die neueste andere Datensicherung dieser Palmora ist %1 vom %2.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit already runs firmware %1: the update writes the same firmware again.</source>
        <translation>Die Palmora hat bereits die Firmware %1: Die Aktualisierung schreibt dieselbe Firmware erneut.</translation>
    </message>
    <message>
        <source>ZODIDU_No file manager could be opened. The backup is in the folder %@.</source>
        <translation>Es konnte kein Dateimanager geöffnet werden. Die Datensicherung liegt im Ordner %@.</translation>
    </message>
    <message>
        <source>ZODIDU_The folder %@ does not exist. Choose a folder that exists or create it first.</source>
        <translation>Der Ordner %@ existiert nicht. Wählen Sie einen vorhandenen Ordner oder legen Sie ihn zuerst an.</translation>
    </message>
    <message>
        <source>ZODIDU_An update of this unit was interrupted on %1. It is to be finished without restoring the configuration.</source>
        <translation>Eine Aktualisierung dieser Palmora wurde am %1 unterbrochen. Sie wird ohne Wiederherstellung der Konfiguration abgeschlossen.</translation>
    </message>
    <message>
        <source>ZODIDU_An update of this unit was interrupted on %1. It is to be finished with the backup %2.</source>
        <translation>Eine Aktualisierung dieser Palmora wurde am %1 unterbrochen. Sie wird mit der Datensicherung %2 abgeschlossen.</translation>
    </message>
    <message>
        <source>ZODIDU_An update of this unit was interrupted on %1. The backup it kept, %2, is missing or was changed.</source>
        <translation>Eine Aktualisierung dieser Palmora wurde am %1 unterbrochen. Ihre Datensicherung %2 fehlt oder wurde verändert.</translation>
    </message>
    <message>
        <source>ZODIDU_Choose another backup of this unit to restore after the firmware, or finish the firmware without restoring the configuration.</source>
        <translation>Wählen Sie eine andere Datensicherung dieser Palmora, die nach der Firmware wiederhergestellt wird, oder schließen Sie die Firmware ohne Wiederherstellung der Konfiguration ab.</translation>
    </message>
    <message>
        <source>ZODIDU_Choose a backup file...</source>
        <translation>Datensicherung auswählen...</translation>
    </message>
    <message>
        <source>ZODIDU_Finish without a restore</source>
        <translation>Ohne Wiederherstellung abschließen</translation>
    </message>
    <message>
        <source>ZODIDU_Finish the interrupted update of the unit %1 without a restore? The firmware %2 is written again; no configuration is restored, so check the unit's settings afterwards.</source>
        <translation>Die unterbrochene Aktualisierung der Palmora %1 ohne Wiederherstellung abschließen? Die Firmware %2 wird erneut geschrieben; keine Konfiguration wird wiederhergestellt, prüfen Sie danach die Einstellungen der Palmora.</translation>
    </message>
    <message>
        <source>ZODIDU_Finish the interrupted update of the unit %1? The firmware %2 is written again, then the backup %3 is restored.</source>
        <translation>Die unterbrochene Aktualisierung der Palmora %1 abschließen? Die Firmware %2 wird erneut geschrieben, danach wird die Datensicherung %3 wiederhergestellt.</translation>
    </message>
    <message>
        <source>ZODIDU_Restore again</source>
        <translation>Erneut wiederherstellen</translation>
    </message>
    <message>
        <source>ZODIDU_Not now</source>
        <translation>Nicht jetzt</translation>
    </message>
    <message>
        <source>ZODIDU_The restore of %1 to this unit was interrupted on %2. Its configuration may be partly written: restore the backup again.</source>
        <translation>Die Wiederherstellung von %1 auf diese Palmora wurde am %2 unterbrochen. Ihre Konfiguration ist vielleicht nur teilweise geschrieben: Stellen Sie die Datensicherung erneut wieder her.</translation>
    </message>
    <message>
        <source>ZODIDU_Process successfully completed</source>
        <translation>Vorgang erfolgreich abgeschlossen</translation>
    </message>
    <message>
        <source>ZODIDU_Start [DEVICE NAME]</source>
        <translation>Palmora wird gestartet...</translation>
    </message>
    <message>
        <source>ZODIDU_Do you really want to return to the main menu?</source>
        <translation>Möchten Sie wirklich zum Hauptmenü zurückkehren?</translation>
    </message>
    <message>
        <source>ZODIDU_Create the data backup...</source>
        <translation>Datensicherung wird erstellt...</translation>
    </message>
    <message>
        <source>ZODIDU_Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>ZODIDU_A valid file path must be specified.</source>
        <translation>Es muss ein gültiger Dateipfad angegeben werden.</translation>
    </message>
    <message>
        <source>ZODIDU_Previouse</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>ZODIDU_Okay</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ZODIDU_No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>ZODIDU_Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>ZODIDU_In progress</source>
        <translation>In Bearbeitung</translation>
    </message>
    <message>
        <source>ZODIDU_Backup</source>
        <translation>Datensicherung</translation>
    </message>
    <message>
        <source>ZODIDU_Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>ZODIDU_The specified path is a directory. Please enter a valid file path.</source>
        <translation>Der angegebene Pfad ist ein Ordner. Bitte geben Sie einen gültigen Dateipfad an.</translation>
    </message>
    <message>
        <source>ZODIDU_Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>ZODIDU_Select language</source>
        <translation>Sprache auswählen</translation>
    </message>
    <message>
        <source>ZODIDU_Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>ZODIDU_Read the configuration of the unit...</source>
        <translation>Konfiguration der Palmora wird gelesen...</translation>
    </message>
    <message>
        <source>ZODIDU_Verify the written data...</source>
        <translation>Geschriebene Daten werden geprüft...</translation>
    </message>
    <message>
        <source>ZODIDU_Restore backup...</source>
        <translation>Datensicherung wird zurückgespielt...</translation>
    </message>
    <message>
        <source>ZODIDU_Quellbrink K4T9 Configuration tool</source>
        <translation>Quellbrink K4T9 Konfigurationsprogramm</translation>
    </message>
    <message>
        <source>ZODIDU_Firmware update</source>
        <translation>Firmware-Aktualisierung</translation>
    </message>
    <message>
        <source>ZODIDU_Firmware is being updated...</source>
        <translation>Die Firmware wird aktualisiert...</translation>
    </message>
    <message>
        <source>ZODIDU_Device selection</source>
        <translation>Geräteauswahl</translation>
    </message>
    <message>
        <source>ZODIDU_Data backup is being restored...</source>
        <translation>Die Datensicherung wird zurückgespielt...</translation>
    </message>
    <message>
        <source>ZODIDU_Backup file path</source>
        <translation>Pfad der Sicherungsdatei</translation>
    </message>
    <message>
        <source>ZODIDU_An error has occurred. Please try again.</source>
        <translation>Es ist ein Fehler aufgetreten. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>ZODIDU_Update your [DEVICENAME] to the newest firmware-version</source>
        <translation>Aktualisieren Sie Ihre Palmora auf die neueste Firmware-Version</translation>
    </message>
    <message>
        <source>ZODIDU_Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>ZODIDU_The specified path does not exist. Please select a data backup...</source>
        <translation>Der angegebene Pfad existiert nicht. Bitte wählen Sie eine Datensicherung aus...</translation>
    </message>
    <message>
        <source>ZODIDU_The connection to the device is interrupted. You will be forwarded to the Device selection.</source>
        <translation>Die Verbindung zum Gerät wurde unterbrochen. Sie werden zur Geräteauswahl weitergeleitet.</translation>
    </message>
    <message>
        <source>ZODIDU_Storage path</source>
        <translation>Speicherort</translation>
    </message>
    <message>
        <source>ZODIDU_Select the Trivone Palmora</source>
        <translation>Wählen Sie die Trivonet Palmora aus</translation>
    </message>
    <message>
        <source>ZODIDU_Restore a saved configuration on your [DEVICENAME]</source>
        <translation>Eine gespeicherte Konfiguration auf Ihrer Palmora wiederherstellen</translation>
    </message>
    <message>
        <source>ZODIDU_Process</source>
        <translation>Vorgang</translation>
    </message>
    <message>
        <source>ZODIDU_Please select your storage location for the data backup</source>
        <translation>Bitte wählen Sie den Speicherort für die Datensicherung</translation>
    </message>
    <message>
        <source>ZODIDU_Please select the desired data backup.</source>
        <translation>Bitte wählen Sie die gewünschte Datensicherung aus.</translation>
    </message>
    <message>
        <source>ZODIDU_Please connect your [DEVICE NAMES] to your computer using a USB cable.</source>
        <translation>Bitte verbinden Sie Ihre Palmora über ein USB-Kabel mit Ihrem Computer.</translation>
    </message>
    <message>
        <source>ZODIDU_Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>ZODIDU_Language description</source>
        <translation>Wählen Sie die Sprache des Programms.</translation>
    </message>
    <message>
        <source>ZODIDU_In process</source>
        <translation>In Bearbeitung</translation>
    </message>
    <message>
        <source>ZODIDU_Firmware-update</source>
        <translation>Firmware-Aktualisierung</translation>
    </message>
    <message>
        <source>ZODIDU_Connected devices</source>
        <translation>Verbundene Geräte</translation>
    </message>
    <message>
        <source>ZODIDU_Choose your next step</source>
        <translation>Wählen Sie Ihren nächsten Schritt</translation>
    </message>
    <message>
        <source>ZODIDU_Backup the [DEVICENAME] configuration to your computer</source>
        <translation>Die Konfiguration der Palmora auf Ihrem Computer sichern</translation>
    </message>
    <message>
        <source>ZODIDU_Backup restore</source>
        <translation>Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>ZODIDU_1. data backup of the current system.
2. Firmware update to version %@ is executed</source>
        <translation>1. Die aktuelle Konfiguration wird gesichert.
2. Die Firmware wird auf Version %@ aktualisiert.</translation>
    </message>
    <message>
        <source>An error has occurred. Please try again.</source>
        <translation>Ein Fehler ist aufgetreten. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>TZODIDU_he specified path is a directory. Please enter a valid file path.</source>
        <translation>Der angegebene Pfad ist ein Ordner. Bitte geben Sie einen gültigen Dateipfad an.</translation>
    </message>
    <message>
        <source>The backup was not found or could not be opened.</source>
        <translation>Die Datensicherung wurde nicht gefunden oder konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The backup was not recognized. Please use a different backup.</source>
        <translation>Die Datensicherung wurde nicht erkannt. Bitte verwenden Sie eine andere Datensicherung.</translation>
    </message>
    <message>
        <source>ZODIDU_Clear the path</source>
        <translation>Pfad löschen</translation>
    </message>
    <message>
        <source>ZODIDU_Choose file</source>
        <translation>Datei auswählen</translation>
    </message>
    <message>
        <source>ZODIDU_Enable experimental options</source>
        <translation>Experimentelle Optionen einschalten</translation>
    </message>
    <message>
        <source>ZODIDU_Experimental options</source>
        <translation>Experimentelle Optionen</translation>
    </message>
    <message>
        <source>ZODIDU_Finished</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>ZODIDU_Firmware image file</source>
        <translation>Firmware-Datei</translation>
    </message>
    <message>
        <source>ZODIDU_Force the firmware</source>
        <translation>Firmware in jedem Fall schreiben</translation>
    </message>
    <message>
        <source>ZODIDU_Language...</source>
        <translation>Sprache…</translation>
    </message>
    <message>
        <source>ZODIDU_Save diagnostic report...</source>
        <translation>Diagnosebericht speichern…</translation>
    </message>
    <message>
        <source>ZODIDU_Leave out empty flash records</source>
        <translation>Leere Flash-Datensätze auslassen</translation>
    </message>
    <message>
        <source>ZODIDU_Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>ZODIDU_Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>ZODIDU_The data backup made before the update was kept: %@</source>
        <translation>Die vor der Aktualisierung erstellte Datensicherung wurde aufbewahrt:
%@</translation>
    </message>
    <message>
        <source>ZODIDU_Trace</source>
        <translation>Kommunikation protokollieren</translation>
    </message>
    <message>
        <source>ZODIDU_The unit on %@ can not be opened: permission denied. Join the dialout group (sudo usermod -aG dialout $USER) and log in again, or install the udev rule of palmora-tool.</source>
        <translation>Das Gerät an %@ kann nicht geöffnet werden: Zugriff verweigert. Treten Sie der Gruppe dialout bei (sudo usermod -aG dialout $USER) und melden Sie sich neu an, oder installieren Sie die udev-Regel von palmora-tool.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit on %@ can not be opened: another program is using the port. Close that program, then unplug the unit and plug it in again.</source>
        <translation>Das Gerät an %@ kann nicht geöffnet werden: Ein anderes Programm verwendet den Anschluss. Schließen Sie dieses Programm, ziehen Sie dann das Gerät ab und stecken Sie es wieder ein.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit on %@ can not be opened. Unplug it and plug it in again.</source>
        <translation>Das Gerät an %@ kann nicht geöffnet werden. Ziehen Sie es ab und stecken Sie es wieder ein.</translation>
    </message>
    <message>
        <source>ZODIDU_The connection to the unit on %@ is slow: each command takes about 16 ms instead of about 5. Install the udev rule of palmora-tool, or for now run: echo 1 | sudo tee %@</source>
        <translation>Die Verbindung zum Gerät an %@ ist langsam: Jeder Befehl dauert etwa 16 ms statt etwa 5 ms. Installieren Sie die udev-Regel von palmora-tool oder führen Sie vorläufig aus: echo 1 | sudo tee %@</translation>
    </message>
    <message>
        <source>ZODIDU_%@ is not a serial port.</source>
        <translation>%@ ist keine serielle Schnittstelle.</translation>
    </message>
    <message>
        <source>ZODIDU_Check the cable and try again.</source>
        <translation>Prüfen Sie das Kabel und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>ZODIDU_Choose another file.</source>
        <translation>Wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>ZODIDU_Close the other program and try again.</source>
        <translation>Schließen Sie das andere Programm und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>ZODIDU_Free some space or choose another disk.</source>
        <translation>Schaffen Sie freien Speicherplatz oder wählen Sie ein anderes Laufwerk.</translation>
    </message>
    <message>
        <source>ZODIDU_Join the dialout group (sudo usermod -aG dialout $USER) and log in again, or install the udev rule. palmora doctor checks this computer.</source>
        <translation>Treten Sie der Gruppe dialout bei (sudo usermod -aG dialout $USER) und melden Sie sich neu an, oder installieren Sie die udev-Regel. „palmora doctor“ prüft diesen Computer.</translation>
    </message>
    <message>
        <source>ZODIDU_Please try again.</source>
        <translation>Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>ZODIDU_Reinstall the program.</source>
        <translation>Installieren Sie das Programm neu.</translation>
    </message>
    <message>
        <source>ZODIDU_Set the computer's clock and try again.</source>
        <translation>Stellen Sie die Uhr des Computers und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>ZODIDU_The backup does not fit this version of the program.</source>
        <translation>Die Datensicherung passt nicht zu dieser Version des Programms.</translation>
    </message>
    <message>
        <source>ZODIDU_The computer's clock is wrong.</source>
        <translation>Die Uhr des Computers geht falsch.</translation>
    </message>
    <message>
        <source>ZODIDU_The connection to the unit could not be opened.</source>
        <translation>Die Verbindung zur Palmora konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>ZODIDU_The disk is full.</source>
        <translation>Das Laufwerk ist voll.</translation>
    </message>
    <message>
        <source>ZODIDU_The file %@ could not be read.</source>
        <translation>Die Datei %@ konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>ZODIDU_The file %@ could not be written.</source>
        <translation>Die Datei %@ konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>ZODIDU_The file %@ may not be read.</source>
        <translation>Sie dürfen die Datei %@ nicht lesen.</translation>
    </message>
    <message>
        <source>ZODIDU_The file %@ may not be written.</source>
        <translation>Sie dürfen die Datei %@ nicht schreiben.</translation>
    </message>
    <message>
        <source>ZODIDU_The firmware image is damaged.</source>
        <translation>Das Firmware-Abbild ist beschädigt.</translation>
    </message>
    <message>
        <source>ZODIDU_The port %@ could not be opened.</source>
        <translation>Die Schnittstelle %@ konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>ZODIDU_The port %@ is gone.</source>
        <translation>Die Schnittstelle %@ ist nicht mehr vorhanden.</translation>
    </message>
    <message>
        <source>ZODIDU_The port %@ is in use by another program.</source>
        <translation>Die Schnittstelle %@ wird von einem anderen Programm belegt.</translation>
    </message>
    <message>
        <source>ZODIDU_The product data of this installation is incomplete.</source>
        <translation>Die Produktdaten dieser Installation sind unvollständig.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit did not start its application again.</source>
        <translation>Die Palmora hat ihre Anwendung nicht wieder gestartet.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit did not start its boot loader.</source>
        <translation>Die Palmora hat ihren Bootloader nicht gestartet.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit gave an unexpected answer.</source>
        <translation>Die Palmora hat unerwartet geantwortet.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit received damaged data.</source>
        <translation>Die Palmora hat beschädigte Daten empfangen.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit stopped answering.</source>
        <translation>Die Palmora antwortet nicht mehr.</translation>
    </message>
    <message>
        <source>ZODIDU_This user may not open the port %@.</source>
        <translation>Sie dürfen die Schnittstelle %@ nicht öffnen.</translation>
    </message>
    <message>
        <source>ZODIDU_Unplug the unit, plug it in again and select it once more.</source>
        <translation>Trennen Sie die Palmora, schließen Sie sie wieder an und wählen Sie sie erneut aus.</translation>
    </message>
    <message>
        <source>ZODIDU_Use a different backup.</source>
        <translation>Verwenden Sie eine andere Datensicherung.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit was disconnected.</source>
        <translation>Die Verbindung zur Palmora wurde getrennt.</translation>
    </message>
    <message>
        <source>ZODIDU_Connect it again and try again.</source>
        <translation>Schließen Sie sie wieder an und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>ZODIDU_Ready for every task</source>
        <translation>Bereit für alle Aufgaben</translation>
    </message>
    <message>
        <source>ZODIDU_Firmware newer than this program knows: backup only</source>
        <translation>Firmware neuer, als dieses Programm kennt: nur Sicherung</translation>
    </message>
    <message>
        <source>ZODIDU_Microcontroller not supported</source>
        <translation>Mikrocontroller nicht unterstützt</translation>
    </message>
    <message>
        <source>ZODIDU_Not supported</source>
        <translation>Nicht unterstützt</translation>
    </message>
    <message>
        <source>ZODIDU_The unit&apos;s firmware is newer than this program knows: only a backup is possible. Install a newer version of this program.</source>
        <translation>Die Firmware der Palmora ist neuer, als dieses Programm kennt: nur eine Sicherung ist möglich. Installieren Sie eine neuere Version dieses Programms.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit&apos;s microcontroller is not supported: nothing can be done with this unit. Contact the service.</source>
        <translation>Der Mikrocontroller der Palmora wird nicht unterstützt: mit diesem Gerät ist nichts möglich. Wenden Sie sich an den Service.</translation>
    </message>
    <message>
        <source>ZODIDU_This unit is not supported by this program. Contact the service.</source>
        <translation>Dieses Gerät wird von diesem Programm nicht unterstützt. Wenden Sie sich an den Service.</translation>
    </message>
    <message>
        <source>ZODIDU_port %1, USB serial number %2, firmware %3</source>
        <translation>Schnittstelle %1, USB-Seriennummer %2, Firmware %3</translation>
    </message>
    <message>
        <source>ZODIDU_Update the firmware of the unit (%1) to version %2?</source>
        <translation>Die Firmware der Palmora (%1) auf Version %2 aktualisieren?</translation>
    </message>
    <message>
        <source>ZODIDU_Its configuration is first backed up to %1 and written back after the update. Do not unplug the unit until the update has ended.</source>
        <translation>Ihre Konfiguration wird zuerst in %1 gesichert und nach der Aktualisierung zurückgeschrieben. Trennen Sie die Palmora nicht, bevor die Aktualisierung beendet ist.</translation>
    </message>
    <message>
        <source>ZODIDU_Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>ZODIDU_Write the backup %1 to the unit (%2)?</source>
        <translation>Die Datensicherung %1 auf die Palmora (%2) schreiben?</translation>
    </message>
    <message>
        <source>ZODIDU_The unit&apos;s present configuration is replaced. Do not unplug the unit until the restore has ended.</source>
        <translation>Die jetzige Konfiguration der Palmora wird ersetzt. Trennen Sie die Palmora nicht, bevor die Wiederherstellung beendet ist.</translation>
    </message>
    <message>
        <source>ZODIDU_%@ already exists. Do you want to replace it?</source>
        <translation>%@ existiert bereits. Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>ZODIDU_Backup step</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>ZODIDU_Firmware step</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>ZODIDU_Restore step</source>
        <translation>Wiederherstellung</translation>
    </message>
    <message>
        <source>ZODIDU_Clock step</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>ZODIDU_Step %1 of %2: %3</source>
        <translation>Schritt %1 von %2: %3</translation>
    </message>
    <message>
        <source>ZODIDU_about %1 s left</source>
        <translation>noch etwa %1 s</translation>
    </message>
    <message>
        <source>ZODIDU_about %1 min left</source>
        <translation>noch etwa %1 min</translation>
    </message>
    <message>
        <source>ZODIDU_Not completed</source>
        <translation>Nicht abgeschlossen</translation>
    </message>
    <message>
        <source>ZODIDU_Completed</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>ZODIDU_Do not unplug the unit until the task has ended.</source>
        <translation>Trennen Sie die Palmora nicht, bevor der Vorgang beendet ist.</translation>
    </message>
    <message>
        <source>ZODIDU_Do not unplug the unit while it is being written.</source>
        <translation>Trennen Sie die Palmora nicht, während sie beschrieben wird.</translation>
    </message>
    <message>
        <source>ZODIDU_Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>ZODIDU_The configuration was written; only the unit&apos;s clock may be wrong. Restore the backup again to set it.</source>
        <translation>Die Konfiguration wurde geschrieben; nur die Uhrzeit der Palmora kann falsch sein. Stellen Sie die Datensicherung erneut wieder her, um sie zu setzen.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit&apos;s configuration may be partly written. Restore this backup again before you use the unit.</source>
        <translation>Die Konfiguration der Palmora ist möglicherweise nur zum Teil geschrieben. Stellen Sie diese Datensicherung erneut wieder her, bevor Sie die Palmora benutzen.</translation>
    </message>
    <message>
        <source>ZODIDU_Nothing was written to the unit yet. Unplug it, plug it in again and start the update once more.</source>
        <translation>Auf die Palmora wurde noch nichts geschrieben. Trennen Sie sie, schließen Sie sie wieder an und starten Sie die Aktualisierung erneut.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit is probably in its boot loader with partly written firmware. Run the update again to finish it.</source>
        <translation>Die Palmora ist wahrscheinlich in ihrem Bootloader mit teilweise geschriebener Firmware. Führen Sie die Aktualisierung erneut aus, um sie abzuschließen.</translation>
    </message>
    <message>
        <source>ZODIDU_The new firmware is installed, but the configuration may be partly written. Restore your last backup.</source>
        <translation>Die neue Firmware ist installiert, aber die Konfiguration ist möglicherweise nur zum Teil geschrieben. Stellen Sie Ihre letzte Datensicherung wieder her.</translation>
    </message>
    <message>
        <source>ZODIDU_The new firmware is installed, but the configuration may be partly written. Restore the kept backup %@.</source>
        <translation>Die neue Firmware ist installiert, aber die Konfiguration ist möglicherweise nur zum Teil geschrieben. Stellen Sie die aufbewahrte Datensicherung %@ wieder her.</translation>
    </message>
    <message>
        <source>ZODIDU_USB serial number %1 · firmware %2</source>
        <translation>USB-Seriennummer %1 · Firmware %2</translation>
    </message>
    <message>
        <source>ZODIDU_No unit found. Connect the Palmora with its USB cable and switch it on; it appears here within a few seconds.</source>
        <translation>Keine Palmora gefunden. Schließen Sie die Palmora mit ihrem USB-Kabel an und schalten Sie sie ein; sie erscheint hier nach wenigen Sekunden.</translation>
    </message>
    <message>
        <source>ZODIDU_Verify step</source>
        <translation>Prüfung</translation>
    </message>
    <message>
        <source>ZODIDU_Show in folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message>
        <source>ZODIDU_Recent backups</source>
        <translation>Letzte Datensicherungen</translation>
    </message>
    <message>
        <source>ZODIDU_%1 · port %2 · USB serial number %3 · firmware %4</source>
        <translation>%1 · Schnittstelle %2 · USB-Seriennummer %3 · Firmware %4</translation>
    </message>
    <message>
        <source>ZODIDU_The firmware is being written. Quitting now would leave the unit without working firmware. Please wait until the update has finished.</source>
        <translation>Die Firmware wird gerade geschrieben. Ein Beenden jetzt ließe die Palmora ohne funktionierende Firmware zurück. Bitte warten Sie, bis die Aktualisierung abgeschlossen ist.</translation>
    </message>
    <message>
        <source>ZODIDU_A task is still running on the unit. If you quit now, it is stopped and the unit may be left half written. Quit anyway?</source>
        <translation>Auf der Palmora läuft noch ein Vorgang. Wenn Sie jetzt beenden, wird er abgebrochen, und die Palmora bleibt womöglich halb beschrieben. Trotzdem beenden?</translation>
    </message>
    <message>
        <source>ZODIDU_Keep running</source>
        <translation>Weiterlaufen lassen</translation>
    </message>
    <message>
        <source>ZODIDU_Quit anyway</source>
        <translation>Trotzdem beenden</translation>
    </message>
    <message>
        <source>ZODIDU_A task is still running on this unit. Wait until it has ended before you start another one.</source>
        <translation>Auf dieser Palmora läuft noch ein Vorgang. Warten Sie, bis er beendet ist, bevor Sie einen neuen starten.</translation>
    </message>
    <message>
        <source>ZODIDU_An update of this unit was interrupted on %@. Its configuration is kept in %@.</source>
        <translation>Eine Aktualisierung dieser Palmora wurde am %@ unterbrochen. Ihre Konfiguration ist in %@ gesichert.</translation>
    </message>
    <message>
        <source>ZODIDU_Finish the update</source>
        <translation>Aktualisierung abschließen</translation>
    </message>
    <message>
        <source>ZODIDU_Cancel is not possible while the unit is being written: it could be left unusable.</source>
        <translation>Abbrechen ist nicht möglich, solange die Palmora beschrieben wird: Sie könnte unbrauchbar werden.</translation>
    </message>
    <message>
        <source>ZODIDU_Still running: %1 on %2, step %3 of %4: %5, %6 %</source>
        <translation>Läuft noch: %1 an %2, Schritt %3 von %4: %5, %6 %</translation>
    </message>
    <message>
        <source>ZODIDU_Unit %1 · serial number %2 · firmware %3</source>
        <translation>Palmora %1 · Seriennr. %2 · Firmware %3</translation>
    </message>
    <message>
        <source>ZODIDU_The unit reported an error without naming it.</source>
        <translation>Die Palmora hat einen Fehler gemeldet, ohne ihn näher anzugeben.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit could not erase its memory.</source>
        <translation>Die Palmora konnte ihren Speicher nicht löschen.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit could not write its memory.</source>
        <translation>Die Palmora konnte ihren Speicher nicht beschreiben.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit found old data where it was to write: its memory was not erased first.</source>
        <translation>Die Palmora fand alte Daten an der Stelle, die sie beschreiben sollte: Ihr Speicher wurde vorher nicht gelöscht.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit refused the data: they did not begin where it expected them.</source>
        <translation>Die Palmora hat die Daten abgelehnt: Sie begannen nicht dort, wo sie sie erwartet hat.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit refused the data: the address in their header does not fit.</source>
        <translation>Die Palmora hat die Daten abgelehnt: Die Adresse in ihrem Kopf passt nicht.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit refused the data: the length in their header does not fit.</source>
        <translation>Die Palmora hat die Daten abgelehnt: Die Länge in ihrem Kopf passt nicht.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit read back other data than it had written.</source>
        <translation>Die Palmora hat andere Daten zurückgelesen, als sie geschrieben hatte.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit refused to write outside its memory.</source>
        <translation>Die Palmora hat es abgelehnt, außerhalb ihres Speichers zu schreiben.</translation>
    </message>
    <message>
        <source>ZODIDU_The firmware image is made for another processor than the unit's.</source>
        <translation>Das Firmware-Abbild ist für einen anderen Prozessor als den der Palmora bestimmt.</translation>
    </message>
    <message>
        <source>ZODIDU_Use the firmware image made for this unit.</source>
        <translation>Verwenden Sie das Firmware-Abbild, das für diese Palmora bestimmt ist.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit could not switch to the newly written firmware.</source>
        <translation>Die Palmora konnte nicht auf die neu geschriebene Firmware umschalten.</translation>
    </message>
    <message>
        <source>ZODIDU_The unit reported an error code this program does not know.</source>
        <translation>Die Palmora hat einen Fehlercode gemeldet, den dieses Programm nicht kennt.</translation>
    </message>
    <message>
        <source>ZODIDU_A backup is still running. If you quit now, it is stopped and no backup file is written. The unit is not changed. Quit anyway?</source>
        <translation>Eine Datensicherung läuft noch. Wenn Sie jetzt beenden, wird sie abgebrochen und keine Sicherungsdatei geschrieben. Die Palmora bleibt unverändert. Trotzdem beenden?</translation>
    </message>
    <message>
        <source>PALMORA_%1 is left as it was</source>
        <translation>%1 bleibt, wie es war</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs its application with its configuration written whole; only the check of it was stopped: palmora verify %1 checks it</source>
        <translation>die Palmora läuft in ihrer Anwendung, ihre Konfiguration ist vollständig geschrieben; nur deren Prüfung wurde abgebrochen: palmora verify %1 prüft sie</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs the new firmware with its configuration written whole; only the check of it was stopped: palmora verify %1 checks it</source>
        <translation>die Palmora läuft mit der neuen Firmware, ihre Konfiguration ist vollständig wiederhergestellt; nur deren Prüfung wurde abgebrochen: palmora verify %1 prüft sie</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs its application with its configuration written whole; only the check of it was stopped: palmora --port %2 verify %1 checks it</source>
        <translation>die Palmora läuft in ihrer Anwendung, ihre Konfiguration ist vollständig geschrieben; nur deren Prüfung wurde abgebrochen: palmora --port %2 verify %1 prüft sie</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs the new firmware with its configuration written whole; only the check of it was stopped: palmora --port %2 verify %1 checks it</source>
        <translation>die Palmora läuft mit der neuen Firmware, ihre Konfiguration ist vollständig wiederhergestellt; nur deren Prüfung wurde abgebrochen: palmora --port %2 verify %1 prüft sie</translation>
    </message>
    <message>
        <source>PALMORA_no backup catalogue is kept (no home folder is known and XDG_DATA_HOME is not set): a restore of %1 migrates from the oldest layout unless --from-layout names the one it was read with (%2)</source>
        <translation>es wird kein Katalog der Datensicherungen geführt (kein Benutzerordner bekannt und XDG_DATA_HOME nicht gesetzt): eine Wiederherstellung von %1 migriert vom ältesten Speicherlayout, sofern --from-layout nicht das Layout nennt, mit dem sie gelesen wurde (%2)</translation>
    </message>
    <message>
        <source>PALMORA_no file was written at %1</source>
        <translation>unter %1 wurde keine Datei geschrieben</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs its application; the backup in %1 is complete</source>
        <translation>die Palmora läuft in ihrer Anwendung; die Sicherung in %1 ist vollständig</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs its application; %1</source>
        <translation>die Palmora läuft in ihrer Anwendung; %1</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs its application with its configuration partly written; %1 is unchanged: palmora restore %1 writes it again</source>
        <translation>die Palmora läuft in ihrer Anwendung, ihre Konfiguration ist teilweise geschrieben; %1 ist unverändert: palmora restore %1 schreibt sie erneut</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs its application and was not changed; %1 is unchanged</source>
        <translation>die Palmora läuft in ihrer Anwendung und wurde nicht verändert; %1 ist unverändert</translation>
    </message>
    <message>
        <source>PALMORA_the unit is in its boot loader without working firmware; its configuration is kept in %1: run palmora recover to finish the update</source>
        <translation>die Palmora ist in ihrem Bootloader ohne funktionierende Firmware; ihre Konfiguration ist in %1 aufbewahrt: palmora recover schließt die Aktualisierung ab</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs the new firmware with its configuration partly restored; the backup is kept in %1: run palmora recover to finish the update</source>
        <translation>die Palmora läuft mit der neuen Firmware, ihre Konfiguration ist teilweise wiederhergestellt; die Sicherung ist in %1 aufbewahrt: palmora recover schließt die Aktualisierung ab</translation>
    </message>
    <message>
        <source>PALMORA_the update stopped before the firmware: the unit runs its old firmware and configuration; %1</source>
        <translation>die Aktualisierung hielt vor der Firmware an: die Palmora läuft mit ihrer alten Firmware und Konfiguration; %1</translation>
    </message>
    <message>
        <source>PALMORA_the backup in %1 is complete</source>
        <translation>die Sicherung in %1 ist vollständig</translation>
    </message>
    <message>
        <source>PALMORA_stopped by %1: %2</source>
        <translation>angehalten durch %1: %2</translation>
    </message>
    <message>
        <source>PALMORA_%1 done in %2 s: %3</source>
        <translation>%1 abgeschlossen in %2 s: %3</translation>
    </message>
    <message>
        <source>PALMORA_stopping the firmware write after the current record</source>
        <translation>das Schreiben der Firmware hält nach dem laufenden Datensatz an</translation>
    </message>
    <message>
        <source>PALMORA_the firmware is being written: stopping now would leave the unit without working firmware, so the update goes on. Press Ctrl-C again within 3 seconds to stop anyway.</source>
        <translation>die Firmware wird geschrieben: ein Anhalten jetzt ließe die Palmora ohne funktionierende Firmware, darum läuft die Aktualisierung weiter. Drücken Sie innerhalb von 3 Sekunden erneut Strg-C, um trotzdem anzuhalten.</translation>
    </message>
    <message>
        <source>PALMORA_stopping after the current command</source>
        <translation>hält nach dem laufenden Befehl an</translation>
    </message>
    <message>
        <source>PALMORA_Everything is in place for the unit.</source>
        <translation>Für die Palmora ist alles bereit.</translation>
    </message>
    <message>
        <source>PALMORA_Mend the failing checks above, then try again.</source>
        <translation>Beheben Sie die fehlgeschlagenen Prüfungen oben und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>ZODIDU_The update journal %1 can not be written, so an interrupted update could not be finished later.</source>
        <translation>Das Aktualisierungsprotokoll %1 kann nicht geschrieben werden; eine unterbrochene Aktualisierung ließe sich später nicht abschließen.</translation>
    </message>
    <message>
        <source>ZODIDU_Make its folder writable and try again.</source>
        <translation>Machen Sie seinen Ordner beschreibbar und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>ZODIDU_The backup could not be recorded in the backup catalogue %1. A restore of it then starts from the oldest memory layout.</source>
        <translation>Die Sicherung konnte nicht im Sicherungskatalog %1 verzeichnet werden. Eine Wiederherstellung aus ihr beginnt dann beim ältesten Speicherlayout.</translation>
    </message>
    <message>
        <source>ZODIDU_What will change</source>
        <translation>Was sich ändert</translation>
    </message>
    <message>
        <source>ZODIDU_The update changes no setting: the unit holds these values already.</source>
        <translation>Das Update ändert keine Einstellung: Die Palmora hat diese Werte schon.</translation>
    </message>
    <message>
        <source>ZODIDU_The restore changes no setting: the unit holds these values already.</source>
        <translation>Die Wiederherstellung ändert keine Einstellung: Die Palmora hat diese Werte schon.</translation>
    </message>
    <message>
        <source>ZODIDU_%1 settings change (now → after):</source>
        <translation>%1 Einstellungen ändern sich (jetzt → danach):</translation>
    </message>
    <message>
        <source>ZODIDU_… and %1 more</source>
        <translation>… und %1 weitere</translation>
    </message>
    <message>
        <source>ZODIDU_Set to their defaults: %1</source>
        <translation>Auf ihre Vorgabewerte gesetzt: %1</translation>
    </message>
    <message>
        <source>ZODIDU_No longer kept by the new layout: %1</source>
        <translation>Im neuen Speicheraufbau nicht mehr enthalten: %1</translation>
    </message>
    <message>
        <source>ZODIDU_What will change could not be read from the unit.</source>
        <translation>Was sich ändert, konnte nicht aus der Palmora gelesen werden.</translation>
    </message>
    <message>
        <source>ZODIDU_Comparing with the unit...</source>
        <translation>Vergleich mit der Palmora...</translation>
    </message>
    <message>
        <source>ZODIDU_%1 settings differ from the unit.</source>
        <translation>%1 Einstellungen weichen von der Palmora ab.</translation>
    </message>
    <message>
        <source>ZODIDU_No setting differs from the unit.</source>
        <translation>Keine Einstellung weicht von der Palmora ab.</translation>
    </message>
    <message>
        <source>ZODIDU_The backup could not be compared with the unit.</source>
        <translation>Die Datensicherung konnte nicht mit der Palmora verglichen werden.</translation>
    </message>
    <message>
        <source>PALMORA_the unit stays in its boot loader with its firmware whole: disconnect the unit and connect it again to start its application</source>
        <translation>die Palmora bleibt in ihrem Bootloader, ihre Firmware ist vollständig: trennen Sie die Palmora und schließen Sie sie wieder an, um ihre Anwendung zu starten</translation>
    </message>
    <message>
        <source>PALMORA_the unit stays in its boot loader without working firmware: run palmora recover to write the firmware again and restore its configuration</source>
        <translation>die Palmora bleibt in ihrem Bootloader ohne funktionierende Firmware: palmora recover schreibt die Firmware erneut und stellt ihre Konfiguration wieder her</translation>
    </message>
    <message>
        <source>ZODIDU_The unit stays in its boot loader. Unplug it and plug it in again to start its application.</source>
        <translation>Die Palmora bleibt in ihrem Bootloader. Trennen Sie sie und schließen Sie sie wieder an, um ihre Anwendung zu starten.</translation>
    </message>
    <message>
        <source>ZODIDU_The backup %@ is missing.</source>
        <translation>Die Datensicherung %@ fehlt.</translation>
    </message>
    <message>
        <source>ZODIDU_Choose another backup of this unit.</source>
        <translation>Wählen Sie eine andere Datensicherung dieser Palmora.</translation>
    </message>
    <message>
        <source>ZODIDU_The backup %@ that the interrupted update kept was changed since.</source>
        <translation>Die Datensicherung %@, die die unterbrochene Aktualisierung aufbewahrt hat, wurde seither verändert.</translation>
    </message>
    <message>
        <source>ZODIDU_The firmware image of the interrupted update is missing or was changed.</source>
        <translation>Das Firmware-Abbild der unterbrochenen Aktualisierung fehlt oder wurde verändert.</translation>
    </message>
    <message>
        <source>ZODIDU_The interrupted update can not be finished.</source>
        <translation>Die unterbrochene Aktualisierung kann nicht abgeschlossen werden.</translation>
    </message>
    <message>
        <source>ZODIDU_Finish the interrupted update of the unit %1? The firmware %2 is written again, then the configuration kept in %3 is restored.</source>
        <translation>Die unterbrochene Aktualisierung der Palmora %1 abschließen? Die Firmware %2 wird erneut geschrieben, danach wird die in %3 aufbewahrte Konfiguration zurückgeschrieben.</translation>
    </message>
    <message>
        <source>ZODIDU_Reading back found other data in the unit than was written.</source>
        <translation>Beim Zurücklesen fanden sich in der Palmora andere Daten als geschrieben.</translation>
    </message>
    <message>
        <source>ZODIDU_Settings that differ: %1</source>
        <translation>Abweichende Einstellungen: %1</translation>
    </message>
    <message>
        <source>ZODIDU_Differing cells that no setting names: %1</source>
        <translation>Abweichende Speicherzellen ohne Einstellungsnamen: %1</translation>
    </message>
    <message>
        <source>ZODIDU_If the same settings differ again, the unit's memory may be faulty.</source>
        <translation>Weichen dieselben Einstellungen erneut ab, ist der Speicher der Palmora vielleicht defekt.</translation>
    </message>
    <message>
        <source>ZODIDU_The backup is damaged: its check sum does not match its contents.</source>
        <translation>Die Datensicherung ist beschädigt: Ihre Prüfsumme passt nicht zu ihrem Inhalt.</translation>
    </message>
    <message>
        <source>ZODIDU_The file %@ is not a backup: it lacks a backup's header line.</source>
        <translation>Die Datei %@ ist keine Datensicherung: Ihr fehlt die Kopfzeile einer Datensicherung.</translation>
    </message>
    <message>
        <source>ZODIDU_Choose a backup file (.k4t9) that this program wrote.</source>
        <translation>Wählen Sie eine Datensicherungsdatei (.k4t9), die dieses Programm geschrieben hat.</translation>
    </message>
    <message>
        <source>ZODIDU_The backup %@ is damaged: its check sum does not match its contents.</source>
        <translation>Die Datensicherung %@ ist beschädigt: Ihre Prüfsumme passt nicht zu ihrem Inhalt.</translation>
    </message>
    <message>
        <source>ZODIDU_The backup %@ is damaged: its header or some of its rows can not be read.</source>
        <translation>Die Datensicherung %@ ist beschädigt: Ihre Kopfzeile oder einige ihrer Zeilen sind nicht lesbar.</translation>
    </message>
    <message>
        <source>PALMORA_%1 left</source>
        <translation>noch %1</translation>
    </message>
    <message>
        <source>PALMORA_usb</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>PALMORA_driver</source>
        <translation>Treiber</translation>
    </message>
    <message>
        <source>PALMORA_permissions</source>
        <translation>Zugriffsrechte</translation>
    </message>
    <message>
        <source>PALMORA_udev rule</source>
        <translation>udev-Regel</translation>
    </message>
    <message>
        <source>PALMORA_port in use</source>
        <translation>Schnittstelle belegt</translation>
    </message>
    <message>
        <source>PALMORA_latency</source>
        <translation>Latenz</translation>
    </message>
    <message>
        <source>PALMORA_       fix: %1</source>
        <translation>       Abhilfe: %1</translation>
    </message>
    <message>
        <source>PALMORA_%1 is a folder: name a file for the report</source>
        <translation>%1 ist ein Ordner: Geben Sie eine Datei für den Bericht an</translation>
    </message>
    <message>
        <source>PALMORA_the report cannot be written (%1): name a file in a folder you may write to</source>
        <translation>der Bericht kann nicht geschrieben werden (%1): Geben Sie eine Datei in einem Ordner an, in den Sie schreiben dürfen</translation>
    </message>
    <message>
        <source>PALMORA_report written to %1: send it with your fault report</source>
        <translation>Bericht in %1 geschrieben: Senden Sie ihn mit Ihrer Fehlermeldung</translation>
    </message>
    <message>
        <source>PALMORA_  in use by %1</source>
        <translation>  belegt von %1</translation>
    </message>
    <message>
        <source>PALMORA_a PATH</source>
        <translation>einen Pfad (PATH)</translation>
    </message>
    <message>
        <source>PALMORA_use the unit at this serial port; given several times: each port at once</source>
        <translation>die Palmora an dieser seriellen Schnittstelle verwenden; mehrfach angegeben: jede Schnittstelle zugleich</translation>
    </message>
    <message>
        <source>PALMORA_run on every qualifying unit that is found within --wait</source>
        <translation>auf jeder passenden Palmora ausführen, die innerhalb von --wait gefunden wird</translation>
    </message>
    <message>
        <source>PALMORA_use the built-in simulated unit</source>
        <translation>die eingebaute simulierte Palmora verwenden</translation>
    </message>
    <message>
        <source>PALMORA_without --port/--simulate: how long to wait for a unit (default 10)</source>
        <translation>ohne --port/--simulate: wie lange auf eine Palmora gewartet wird (Vorgabe 10)</translation>
    </message>
    <message>
        <source>PALMORA_a FILE</source>
        <translation>eine Datei (FILE)</translation>
    </message>
    <message>
        <source>PALMORA_write this Intel HEX image instead of the one in the resources</source>
        <translation>dieses Intel-HEX-Abbild statt des Abbilds aus den Produktdaten schreiben</translation>
    </message>
    <message>
        <source>PALMORA_drop image records that hold only FF bytes</source>
        <translation>Datensätze des Abbilds weglassen, die nur FF-Bytes enthalten</translation>
    </message>
    <message>
        <source>PALMORA_skip the read-back check after writing</source>
        <translation>die Prüfung durch Zurücklesen nach dem Schreiben auslassen</translation>
    </message>
    <message>
        <source>PALMORA_show what would change on the unit, setting by setting, and write nothing</source>
        <translation>Einstellung für Einstellung zeigen, was sich in der Palmora ändern würde, und nichts schreiben</translation>
    </message>
    <message>
        <source>PALMORA_a layout version N</source>
        <translation>eine Speicherlayout-Version (N)</translation>
    </message>
    <message>
        <source>PALMORA_read FILE as layout version N</source>
        <translation>FILE als Speicherlayout-Version N lesen</translation>
    </message>
    <message>
        <source>PALMORA_a DIR</source>
        <translation>einen Ordner (DIR)</translation>
    </message>
    <message>
        <source>PALMORA_product data directory (layouts, firmware image, translations)</source>
        <translation>Ordner der Produktdaten (Speicherlayouts, Firmware-Abbild, Übersetzungen)</translation>
    </message>
    <message>
        <source>PALMORA_a CODE</source>
        <translation>einen Sprachcode (CODE)</translation>
    </message>
    <message>
        <source>PALMORA_language of the texts printed</source>
        <translation>Sprache der ausgegebenen Texte</translation>
    </message>
    <message>
        <source>PALMORA_print exactly one JSON object on stdout as the result</source>
        <translation>als Ergebnis genau ein JSON-Objekt auf stdout ausgeben</translation>
    </message>
    <message>
        <source>PALMORA_a LEVEL</source>
        <translation>eine Stufe (LEVEL)</translation>
    </message>
    <message>
        <source>PALMORA_debug | info | warning | error</source>
        <translation>debug | info | warning | error: ab welcher Stufe protokolliert wird</translation>
    </message>
    <message>
        <source>PALMORA_write the log into FILE (&quot;-&quot;: standard error)</source>
        <translation>das Protokoll in FILE schreiben (&quot;-&quot;: Standardfehlerausgabe)</translation>
    </message>
    <message>
        <source>PALMORA_this help</source>
        <translation>diese Hilfe</translation>
    </message>
    <message>
        <source>PALMORA_the program's version</source>
        <translation>die Version des Programms</translation>
    </message>
    <message>
        <source>PALMORA_list the serial ports: path, name, USB id, serial number, &quot;unit&quot; and &quot;in use&quot;</source>
        <translation>listet die seriellen Schnittstellen auf: Pfad, Name, USB-Kennung, Seriennummer, &quot;unit&quot; und &quot;belegt&quot;</translation>
    </message>
    <message>
        <source>PALMORA_A port qualifies as the unit when its USB id is 0403:6001 (the unit's FTDI converter).
&quot;in use&quot; means another program holds the port open or locked.
A converter's latency_timer is shown where the system has one; above 1 ms it is warned of.</source>
        <translation>Eine Schnittstelle gilt als Palmora, wenn ihre USB-Kennung 0403:6001 ist (der FTDI-Wandler der Palmora).
&quot;belegt&quot; heißt, ein anderes Programm hält die Schnittstelle offen oder gesperrt.
Der latency_timer eines Wandlers wird gezeigt, wo das System einen hat; über 1 ms wird gewarnt.</translation>
    </message>
    <message>
        <source>PALMORA_find the unit, identify it (WhoAreYou, Version) and grade it</source>
        <translation>sucht die Palmora, identifiziert sie (WhoAreYou, Version) und stuft sie ein</translation>
    </message>
    <message>
        <source>PALMORA_Without --port and --simulate the first accepted unit is taken (see --wait).
Shows whether the port got low latency and the converter's latency_timer; a slow port
(each command about 16 ms instead of about 5) is warned of on stderr with the fix.</source>
        <translation>Ohne --port und --simulate wird die erste angenommene Palmora verwendet (siehe --wait).
Zeigt, ob die Schnittstelle niedrige Latenz erhielt, und den latency_timer des Wandlers; vor einer
langsamen Schnittstelle (etwa 16 ms statt etwa 5 je Befehl) wird auf stderr mit der Abhilfe gewarnt.</translation>
    </message>
    <message>
        <source>PALMORA_back the unit's configuration memory up into FILE</source>
        <translation>sichert den Konfigurationsspeicher der Palmora in FILE</translation>
    </message>
    <message>
        <source>PALMORA_FILE is replaced only when the new backup is complete and checked.
Needs a unit graded Valid or OnlyBackup.</source>
        <translation>FILE wird erst ersetzt, wenn die neue Datensicherung vollständig und geprüft ist.
Braucht eine Palmora der Stufe Valid oder OnlyBackup.</translation>
    </message>
    <message>
        <source>PALMORA_the backup to write (*.k4t9); with several units a folder</source>
        <translation>die zu schreibende Datensicherung (*.k4t9); bei mehreren Geräten ein Ordner</translation>
    </message>
    <message>
        <source>PALMORA_migrate the backup FILE to the layout of the unit's firmware, write it into the unit, set its clock</source>
        <translation>überführt die Datensicherung FILE in das Speicherlayout der Firmware der Palmora, schreibt sie in die Palmora und stellt ihre Uhr</translation>
    </message>
    <message>
        <source>PALMORA_FILE is never changed. Needs a unit graded Valid.</source>
        <translation>FILE wird nie verändert. Braucht eine Palmora der Stufe Valid.</translation>
    </message>
    <message>
        <source>PALMORA_a backup (*.k4t9) written by backup or update</source>
        <translation>eine Datensicherung (*.k4t9), geschrieben von backup oder update</translation>
    </message>
    <message>
        <source>PALMORA_back up into FILE, write the firmware image, restore the backup migrated to the layout of the firmware now on the unit, set the clock</source>
        <translation>sichert in FILE, schreibt das Firmware-Abbild, stellt die Datensicherung im Speicherlayout der nun laufenden Firmware wieder her und stellt die Uhr</translation>
    </message>
    <message>
        <source>PALMORA_The backup in FILE is kept whatever happens. Needs a unit graded Valid.</source>
        <translation>Die Datensicherung in FILE bleibt in jedem Fall erhalten. Braucht eine Palmora der Stufe Valid.</translation>
    </message>
    <message>
        <source>PALMORA_where the backup taken first is written (*.k4t9); with several units a folder</source>
        <translation>wohin die zuerst erstellte Datensicherung geschrieben wird (*.k4t9); bei mehreren Geräten ein Ordner</translation>
    </message>
    <message>
        <source>PALMORA_serve the simulated unit on a pseudo-terminal until SIGINT or SIGTERM</source>
        <translation>bietet die simulierte Palmora an einem Pseudo-Terminal an, bis SIGINT oder SIGTERM kommt</translation>
    </message>
    <message>
        <source>PALMORA_The first line of stdout is the terminal's path; use it with --port.</source>
        <translation>Die erste Zeile auf stdout ist der Pfad des Terminals; verwenden Sie ihn mit --port.</translation>
    </message>
    <message>
        <source>PALMORA_compare the unit's configuration memory with FILE migrated as a restore would</source>
        <translation>vergleicht den Konfigurationsspeicher der Palmora mit FILE, überführt wie bei einer Wiederherstellung</translation>
    </message>
    <message>
        <source>PALMORA_Exit 0 when equal, 1 when not.</source>
        <translation>Exit-Code 0 bei Gleichheit, sonst 1.</translation>
    </message>
    <message>
        <source>PALMORA_a backup (*.k4t9)</source>
        <translation>eine Datensicherung (*.k4t9)</translation>
    </message>
    <message>
        <source>PALMORA_finish the newest unfinished update of the journal</source>
        <translation>schließt die neueste unvollendete Aktualisierung des Aktualisierungsprotokolls ab</translation>
    </message>
    <message>
        <source>PALMORA_Boot loader, the whole image again, application, restore of the kept backup, clock, verify.</source>
        <translation>Bootloader, das ganze Abbild erneut, Anwendung, Wiederherstellung der aufbewahrten Datensicherung, Uhr, Prüfung.</translation>
    </message>
    <message>
        <source>PALMORA_list the backup catalogue, newest first, with each file's state</source>
        <translation>listet den Katalog der Datensicherungen auf, die neueste zuerst, mit dem Zustand jeder Datei</translation>
    </message>
    <message>
        <source>PALMORA_check this machine for what stands between you and a working unit</source>
        <translation>prüft diesen Rechner auf alles, was einer funktionierenden Palmora im Weg steht</translation>
    </message>
    <message>
        <source>PALMORA_Checks the converter on USB, its driver and port, the port's permissions, the udev rule,
ModemManager, brltty, other programs holding the port and the latency timer, and says how
to fix each. Exit 0 when every check passes, 1 otherwise.</source>
        <translation>Prüft den Wandler am USB, seinen Treiber und seine Schnittstelle, deren Zugriffsrechte, die udev-Regel,
ModemManager, brltty, andere Programme, die die Schnittstelle belegen, und den latency_timer, und sagt,
wie sich jedes beheben lässt. Exit-Code 0, wenn jede Prüfung besteht, sonst 1.</translation>
    </message>
    <message>
        <source>PALMORA_write a diagnostic report (log tail, versions, unit, last result) into FILE</source>
        <translation>schreibt einen Diagnosebericht (Protokollende, Versionen, Palmora, letztes Ergebnis) in FILE</translation>
    </message>
    <message>
        <source>PALMORA_Send FILE with a fault report; it holds no configuration data.</source>
        <translation>Senden Sie FILE mit einer Fehlermeldung; sie enthält keine Konfigurationsdaten.</translation>
    </message>
    <message>
        <source>PALMORA_the report to write (&quot;-&quot;: standard output)</source>
        <translation>der zu schreibende Bericht (&quot;-&quot;: Standardausgabe)</translation>
    </message>
    <message>
        <source>PALMORA_print the backup FILE's settings by name; reads no unit</source>
        <translation>gibt die Einstellungen der Datensicherung FILE nach Namen aus; liest keine Palmora</translation>
    </message>
    <message>
        <source>PALMORA_Decoded with the layout the backup catalogue records for FILE, or the oldest.</source>
        <translation>Entschlüsselt mit dem Speicherlayout, das der Katalog der Datensicherungen für FILE verzeichnet, sonst mit dem ältesten.</translation>
    </message>
    <message>
        <source>PALMORA_compare two backups setting by setting; reads no unit</source>
        <translation>vergleicht zwei Datensicherungen Einstellung für Einstellung; liest keine Palmora</translation>
    </message>
    <message>
        <source>PALMORA_two backups (*.k4t9), each read with its own layout</source>
        <translation>zwei Datensicherungen (*.k4t9), jede mit ihrem eigenen Speicherlayout gelesen</translation>
    </message>
    <message>
        <source>PALMORA_Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>PALMORA_use the unit at this serial port (no USB-id filter; still identified and graded);
given several times: the task runs on each port at once</source>
        <translation>die Palmora an dieser seriellen Schnittstelle verwenden (ohne Filter nach USB-Kennung; dennoch
identifiziert und eingestuft); mehrfach angegeben: die Aufgabe läuft an jeder Schnittstelle zugleich</translation>
    </message>
    <message>
        <source>PALMORA_run the task on every qualifying unit found within --wait
(several units: backup and update take a FOLDER and write one
SERIAL_YYYYMMDD-HHMMSS.k4t9 per unit into it, the port's name without a serial)</source>
        <translation>die Aufgabe auf jeder passenden Palmora ausführen, die innerhalb von --wait gefunden wird
(mehrere Geräte: backup und update nehmen einen Ordner (FOLDER) und schreiben je Palmora eine Datei
SERIAL_YYYYMMDD-HHMMSS.k4t9 hinein, ohne Seriennummer mit dem Namen der Schnittstelle)</translation>
    </message>
    <message>
        <source>PALMORA_product data: layouts (*.json), one firmware image (*.hex), translations;
default: the installed one</source>
        <translation>Produktdaten: Speicherlayouts (*.json), ein Firmware-Abbild (*.hex), Übersetzungen;
Vorgabe: die installierten</translation>
    </message>
    <message>
        <source>PALMORA_update only: write this Intel HEX image instead of the one in the resources</source>
        <translation>nur update: dieses Intel-HEX-Abbild statt des Abbilds aus den Produktdaten schreiben</translation>
    </message>
    <message>
        <source>PALMORA_update only: drop image records that hold only FF bytes</source>
        <translation>nur update: Datensätze des Abbilds weglassen, die nur FF-Bytes enthalten</translation>
    </message>
    <message>
        <source>PALMORA_language of the state texts printed (default: the stored or system language)</source>
        <translation>Sprache der ausgegebenen Texte (Vorgabe: die gespeicherte oder die des Systems)</translation>
    </message>
    <message>
        <source>PALMORA_debug | info | warning | error (default: info, into the log file)</source>
        <translation>debug | info | warning | error (Vorgabe: info, in die Protokolldatei)</translation>
    </message>
    <message>
        <source>PALMORA_write the log into FILE instead of the rotating log (&quot;-&quot;: standard error)</source>
        <translation>das Protokoll in FILE statt in das rotierende Protokoll schreiben (&quot;-&quot;: Standardfehlerausgabe)</translation>
    </message>
    <message>
        <source>PALMORA_restore, update, recover: skip the read-back check after writing</source>
        <translation>restore, update, recover: die Prüfung durch Zurücklesen nach dem Schreiben auslassen</translation>
    </message>
    <message>
        <source>PALMORA_restore, update: show what would change on the unit and write nothing</source>
        <translation>restore, update: zeigen, was sich in der Palmora ändern würde, und nichts schreiben</translation>
    </message>
    <message>
        <source>PALMORA_restore, verify, show: migrate or decode FILE from layout version N</source>
        <translation>restore, verify, show: FILE aus der Speicherlayout-Version N überführen oder entschlüsseln</translation>
    </message>
    <message>
        <source>PALMORA_this help; &quot;palmora COMMAND --help&quot; shows one command's help</source>
        <translation>diese Hilfe; &quot;palmora COMMAND --help&quot; zeigt die Hilfe eines Befehls</translation>
    </message>
    <message>
        <source>PALMORA_--opt=value and --opt value are the same.</source>
        <translation>--opt=Wert und --opt Wert bedeuten dasselbe.</translation>
    </message>
    <message>
        <source>PALMORA_Exit codes</source>
        <translation>Exit-Codes</translation>
    </message>
    <message>
        <source>PALMORA_success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>PALMORA_the task ran and failed (an error answer, no answer, the unit went away, a failed write)</source>
        <translation>die Aufgabe lief und schlug fehl (eine Fehlerantwort, keine Antwort, die Palmora verschwand, ein Schreibfehler)</translation>
    </message>
    <message>
        <source>PALMORA_usage error, or an input that cannot be used (backup, image, target path, product data)</source>
        <translation>Bedienfehler oder eine unbrauchbare Eingabe (Datensicherung, Abbild, Zielpfad, Produktdaten)</translation>
    </message>
    <message>
        <source>PALMORA_no unit found in time, or the unit's grade does not allow the task
several units: 0 when every unit succeeded, 1 when any failed, 3 when none was found
(each unit's own code is in its result)</source>
        <translation>keine Palmora rechtzeitig gefunden, oder ihre Stufe erlaubt die Aufgabe nicht
mehrere Geräte: 0, wenn jede Palmora erfolgreich war, 1, wenn eine fehlschlug, 3, wenn keine gefunden wurde
(der eigene Code jeder Palmora steht in ihrem Ergebnis)</translation>
    </message>
    <message>
        <source>PALMORA_stopped by SIGINT, SIGTERM or SIGHUP</source>
        <translation>angehalten durch SIGINT, SIGTERM oder SIGHUP</translation>
    </message>
    <message>
        <source>PALMORA_Grades</source>
        <translation>Stufen</translation>
    </message>
    <message>
        <source>PALMORA_a supported unit whose firmware the layouts know: every task</source>
        <translation>eine unterstützte Palmora, deren Firmware die Speicherlayouts kennen: jede Aufgabe</translation>
    </message>
    <message>
        <source>PALMORA_its firmware is newer than the newest layout: backup only</source>
        <translation>ihre Firmware ist neuer als das neueste Speicherlayout: nur Datensicherung</translation>
    </message>
    <message>
        <source>PALMORA_its micro-controller is not supported by the layouts: no task</source>
        <translation>ihr Mikrocontroller wird von den Speicherlayouts nicht unterstützt: keine Aufgabe</translation>
    </message>
    <message>
        <source>PALMORA_not a supported unit, or it did not answer as one: no task</source>
        <translation>keine unterstützte Palmora, oder sie antwortete nicht wie eine: keine Aufgabe</translation>
    </message>
    <message>
        <source>PALMORA_Environment</source>
        <translation>Umgebung</translation>
    </message>
    <message>
        <source>PALMORA_product data directory when --resources is not given</source>
        <translation>Ordner der Produktdaten, wenn --resources fehlt</translation>
    </message>
    <message>
        <source>PALMORA_base of the log and the update journal (default ~/.local/state)</source>
        <translation>Basis des Protokolls und des Aktualisierungsprotokolls (Vorgabe ~/.local/state)</translation>
    </message>
    <message>
        <source>PALMORA_base of the backup catalogue (default ~/.local/share)</source>
        <translation>Basis des Katalogs der Datensicherungen (Vorgabe ~/.local/share)</translation>
    </message>
    <message>
        <source>PALMORA_base of the settings (default ~/.config)</source>
        <translation>Basis der Einstellungen (Vorgabe ~/.config)</translation>
    </message>
    <message>
        <source>PALMORA_Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>PALMORA_the log (rotated, info level by default)</source>
        <translation>das Protokoll (rotiert, in der Vorgabe ab Stufe info)</translation>
    </message>
    <message>
        <source>PALMORA_the backup catalogue</source>
        <translation>der Katalog der Datensicherungen</translation>
    </message>
    <message>
        <source>PALMORA_the update journal</source>
        <translation>das Aktualisierungsprotokoll</translation>
    </message>
    <message>
        <source>PALMORA_each unit's last result, for &quot;palmora report&quot;</source>
        <translation>das letzte Ergebnis jeder Palmora, für &quot;palmora report&quot;</translation>
    </message>
    <message>
        <source>PALMORA_the settings (the language), shared with the wizard</source>
        <translation>die Einstellungen (die Sprache), gemeinsam mit dem Assistenten</translation>
    </message>
    <message>
        <source>PALMORA_If no unit is found, &quot;palmora doctor&quot; tells what stands in the way.</source>
        <translation>Wird keine Palmora gefunden, sagt &quot;palmora doctor&quot;, was im Weg steht.</translation>
    </message>
    <message>
        <source>PALMORA_Usage: palmora [OPTIONS] COMMAND [ARGS]</source>
        <translation>Aufruf: palmora [OPTIONS] COMMAND [ARGS]</translation>
    </message>
    <message>
        <source>PALMORA_Commands</source>
        <translation>Befehle</translation>
    </message>
    <message>
        <source>PALMORA_Usage: palmora [OPTIONS] %1</source>
        <translation>Aufruf: palmora [OPTIONS] %1</translation>
    </message>
    <message>
        <source>PALMORA_Arguments</source>
        <translation>Argumente</translation>
    </message>
    <message>
        <source>PALMORA_General options: %1</source>
        <translation>Allgemeine Optionen: %1</translation>
    </message>
    <message>
        <source>PALMORA_Example</source>
        <translation>Beispiel</translation>
    </message>
    <message>
        <source>PALMORA_&quot;palmora --help&quot; lists every command, the exit codes, the environment and the files.</source>
        <translation>&quot;palmora --help&quot; nennt alle Befehle, die Exit-Codes, die Umgebung und die Dateien.</translation>
    </message>
    <message>
        <source>PALMORA_%1 needs %2</source>
        <translation>%1 braucht %2</translation>
    </message>
    <message>
        <source>PALMORA_unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>PALMORA_%1 takes no value</source>
        <translation>%1 nimmt keinen Wert</translation>
    </message>
    <message>
        <source>PALMORA_the port %1 is named twice with --port</source>
        <translation>die Schnittstelle %1 ist zweimal mit --port angegeben</translation>
    </message>
    <message>
        <source>PALMORA_--log-level must be debug, info, warning or error</source>
        <translation>--log-level muss debug, info, warning oder error sein</translation>
    </message>
    <message>
        <source>PALMORA_--wait needs a number of seconds</source>
        <translation>--wait braucht eine Anzahl Sekunden</translation>
    </message>
    <message>
        <source>PALMORA_--from-layout needs a layout version number</source>
        <translation>--from-layout braucht die Nummer einer Speicherlayout-Version</translation>
    </message>
    <message>
        <source>PALMORA_no command given</source>
        <translation>kein Befehl angegeben</translation>
    </message>
    <message>
        <source>PALMORA_unknown command %1</source>
        <translation>unbekannter Befehl %1</translation>
    </message>
    <message>
        <source>PALMORA_diff needs two backup files A and B</source>
        <translation>diff braucht zwei Sicherungsdateien A und B</translation>
    </message>
    <message>
        <source>PALMORA_%1 needs a FILE</source>
        <translation>%1 braucht eine Datei (FILE)</translation>
    </message>
    <message>
        <source>PALMORA_unexpected argument %1</source>
        <translation>unerwartetes Argument %1</translation>
    </message>
    <message>
        <source>PALMORA_--port and --simulate exclude each other</source>
        <translation>--port und --simulate schließen einander aus</translation>
    </message>
    <message>
        <source>PALMORA_--all and --port exclude each other</source>
        <translation>--all und --port schließen einander aus</translation>
    </message>
    <message>
        <source>PALMORA_--all and --simulate exclude each other</source>
        <translation>--all und --simulate schließen einander aus</translation>
    </message>
    <message>
        <source>PALMORA_--all belongs to identify, backup, restore, update and verify</source>
        <translation>--all gehört zu identify, backup, restore, update und verify</translation>
    </message>
    <message>
        <source>PALMORA_several --port belong to identify, backup, restore, update and verify</source>
        <translation>mehrere --port gehören zu identify, backup, restore, update und verify</translation>
    </message>
    <message>
        <source>PALMORA_--hex and --clean-hex belong to update</source>
        <translation>--hex und --clean-hex gehören zu update</translation>
    </message>
    <message>
        <source>PALMORA_--no-verify belongs to restore, update and recover</source>
        <translation>--no-verify gehört zu restore, update und recover</translation>
    </message>
    <message>
        <source>PALMORA_--dry-run belongs to restore and update</source>
        <translation>--dry-run gehört zu restore und update</translation>
    </message>
    <message>
        <source>PALMORA_--from-layout belongs to restore, verify and show</source>
        <translation>--from-layout gehört zu restore, verify und show</translation>
    </message>
    <message>
        <source>PALMORA_no log is kept: %1</source>
        <translation>es wird kein Protokoll geführt: %1</translation>
    </message>
    <message>
        <source>PALMORA_the log file %1 cannot be written: name a file in an existing folder with --log-file</source>
        <translation>die Protokolldatei %1 kann nicht geschrieben werden: Geben Sie mit --log-file eine Datei in einem vorhandenen Ordner an</translation>
    </message>
    <message>
        <source>PALMORA_the log file cannot be written (%1): choose another --log-file</source>
        <translation>die Protokolldatei kann nicht geschrieben werden (%1): Wählen Sie eine andere --log-file</translation>
    </message>
    <message>
        <source>PALMORA_the language %1 is not shipped: choose one of %2 with --lang</source>
        <translation>die Sprache %1 wird nicht mitgeliefert: Wählen Sie mit --lang eine von %2</translation>
    </message>
    <message>
        <source>PALMORA_the resource folder %1 does not exist: name the product data directory with --resources</source>
        <translation>den Ordner der Produktdaten %1 gibt es nicht: Geben Sie den Ordner der Produktdaten mit --resources an</translation>
    </message>
    <message>
        <source>PALMORA_%1: the product data in %2 is incomplete; name a complete resource directory with --resources</source>
        <translation>%1: die Produktdaten in %2 sind unvollständig; Geben Sie mit --resources einen vollständigen Ordner der Produktdaten an</translation>
    </message>
    <message>
        <source>PALMORA_port:   %1 (%2)</source>
        <translation>Schnittstelle: %1 (%2)</translation>
    </message>
    <message>
        <source>PALMORA_unit:   %1</source>
        <translation>Palmora:       %1</translation>
    </message>
    <message>
        <source>PALMORA_grade:  %1</source>
        <translation>Stufe:         %1</translation>
    </message>
    <message>
        <source>PALMORA_link:   %1</source>
        <translation>Verbindung:    %1</translation>
    </message>
    <message>
        <source>PALMORA_boot loader %1 build %2, firmware %3 build %4, data structure %5/%6, hardware %7, %8</source>
        <translation>Bootloader %1 Build %2, Firmware %3 Build %4, Datenstruktur %5/%6, Hardware %7, %8</translation>
    </message>
    <message>
        <source>PALMORA_0x%1  expected %2  found %3</source>
        <translation>0x%1  erwartet %2  gefunden %3</translation>
    </message>
    <message>
        <source>PALMORA_%1 failed: the unit does not hold what %2 gives: %3 cells differ (listed above)</source>
        <translation>%1 fehlgeschlagen: die Palmora enthält nicht, was %2 vorgibt: %3 Speicherzellen weichen ab (oben aufgelistet)</translation>
    </message>
    <message>
        <source>PALMORA_%1 failed: %2</source>
        <translation>%1 fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>PALMORA_ (migrated from layout %1, as --from-layout asked)</source>
        <translation> (überführt aus Speicherlayout %1, wie mit --from-layout verlangt)</translation>
    </message>
    <message>
        <source>PALMORA_ (migrated from layout %1, recorded in the backup catalogue)</source>
        <translation> (überführt aus Speicherlayout %1, wie im Katalog der Datensicherungen verzeichnet)</translation>
    </message>
    <message>
        <source>PALMORA_ (migrated from layout %1, the oldest: the backup catalogue does not know this file; --from-layout N chooses)</source>
        <translation> (überführt aus Speicherlayout %1, dem ältesten: der Katalog der Datensicherungen kennt diese Datei nicht; --from-layout N wählt ein anderes)</translation>
    </message>
    <message>
        <source>PALMORA_the backup %1 could not be recorded in the backup catalogue %2 (the log says why): a restore of it migrates from the oldest layout unless --from-layout names the one it was read with (%3)</source>
        <translation>die Datensicherung %1 konnte nicht im Katalog der Datensicherungen %2 verzeichnet werden (das Protokoll nennt den Grund): eine Wiederherstellung aus ihr geht vom ältesten Speicherlayout aus, außer --from-layout nennt das, mit dem sie gelesen wurde (%3)</translation>
    </message>
    <message>
        <source>PALMORA_the configuration backup written before the failure is kept in %1</source>
        <translation>die vor dem Fehler geschriebene Datensicherung der Konfiguration ist in %1 aufbewahrt</translation>
    </message>
    <message>
        <source>PALMORA_%1 was not written and is left as it was</source>
        <translation>%1 wurde nicht geschrieben und bleibt, wie es war</translation>
    </message>
    <message>
        <source>PALMORA_an update of this unit begun %1 did not finish; its configuration is kept in %2: palmora recover finishes it</source>
        <translation>eine am %1 begonnene Aktualisierung dieser Palmora wurde nicht abgeschlossen; ihre Konfiguration ist in %2 aufbewahrt: palmora recover schließt sie ab</translation>
    </message>
    <message>
        <source>PALMORA_warning: the update journal: %1</source>
        <translation>Warnung: das Aktualisierungsprotokoll: %1</translation>
    </message>
    <message>
        <source>PALMORA_warning: line %1 of the update journal %2 is damaged and skipped</source>
        <translation>Warnung: Zeile %1 des Aktualisierungsprotokolls %2 ist beschädigt und wird übersprungen</translation>
    </message>
    <message>
        <source>PALMORA_no unfinished update in the journal %1: nothing to recover</source>
        <translation>keine unvollendete Aktualisierung im Aktualisierungsprotokoll %1: nichts abzuschließen</translation>
    </message>
    <message>
        <source>PALMORA_the unit on %1 has no unfinished update; the one begun %2 was of the unit on %3: connect that unit or name its port with --port</source>
        <translation>die Palmora an %1 hat keine unvollendete Aktualisierung; die am %2 begonnene gehörte zur Palmora an %3: Schließen Sie diese Palmora an oder geben Sie ihre Schnittstelle mit --port an</translation>
    </message>
    <message>
        <source>PALMORA_the unit on %1 has no unfinished update; the one begun %2 was of the unit on %3 (serial number %4): connect that unit or name its port with --port</source>
        <translation>die Palmora an %1 hat keine unvollendete Aktualisierung; die am %2 begonnene gehörte zur Palmora an %3 (Seriennummer %4): Schließen Sie diese Palmora an oder geben Sie ihre Schnittstelle mit --port an</translation>
    </message>
    <message>
        <source>PALMORA_finishing the update begun %1 with the backup %2 and the image %3</source>
        <translation>die am %1 begonnene Aktualisierung wird mit der Datensicherung %2 und dem Abbild %3 abgeschlossen</translation>
    </message>
    <message>
        <source>PALMORA_the update is still unfinished; its configuration is kept in %1</source>
        <translation>die Aktualisierung ist weiter unvollendet; die Konfiguration ist in %1 aufbewahrt</translation>
    </message>
    <message>
        <source>PALMORA_warning: the backup catalogue: %1</source>
        <translation>Warnung: der Katalog der Datensicherungen: %1</translation>
    </message>
    <message>
        <source>PALMORA_warning: line %1 of the backup catalogue %2 is damaged and skipped</source>
        <translation>Warnung: Zeile %1 des Katalogs der Datensicherungen %2 ist beschädigt und wird übersprungen</translation>
    </message>
    <message>
        <source>PALMORA_firmware build %1</source>
        <translation>Firmware-Build %1</translation>
    </message>
    <message>
        <source>PALMORA_firmware unknown</source>
        <translation>Firmware unbekannt</translation>
    </message>
    <message>
        <source>PALMORA_intact</source>
        <translation>unversehrt</translation>
    </message>
    <message>
        <source>PALMORA_changed</source>
        <translation>verändert</translation>
    </message>
    <message>
        <source>PALMORA_missing</source>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>PALMORA_%1  %2  %3  layout %4  %5</source>
        <translation>%1  %2  %3  Speicherlayout %4  %5</translation>
    </message>
    <message>
        <source>PALMORA_no backups recorded in %1</source>
        <translation>keine Datensicherungen in %1 verzeichnet</translation>
    </message>
    <message>
        <source>PALMORA_the simulated unit cannot be served: %1</source>
        <translation>die simulierte Palmora kann nicht angeboten werden: %1</translation>
    </message>
    <message>
        <source>PALMORA_migrated from layout %1 to layout %2: </source>
        <translation>überführt von Speicherlayout %1 in Speicherlayout %2: </translation>
    </message>
    <message>
        <source>PALMORA_%1 setting took its default: %2; </source>
        <translation>%1 Einstellung erhielt ihren Vorgabewert: %2; </translation>
    </message>
    <message>
        <source>PALMORA_%1 settings took their defaults: %2; </source>
        <translation>%1 Einstellungen erhielten ihre Vorgabewerte: %2; </translation>
    </message>
    <message>
        <source>PALMORA_%1 setting dropped: %2; </source>
        <translation>%1 Einstellung entfiel: %2; </translation>
    </message>
    <message>
        <source>PALMORA_%1 settings dropped: %2; </source>
        <translation>%1 Einstellungen entfielen: %2; </translation>
    </message>
    <message>
        <source>PALMORA_all %1 setting carried</source>
        <translation>die %1 Einstellung übernommen</translation>
    </message>
    <message>
        <source>PALMORA_all %1 settings carried</source>
        <translation>alle %1 Einstellungen übernommen</translation>
    </message>
    <message>
        <source>PALMORA_%1 setting carried</source>
        <translation>%1 Einstellung übernommen</translation>
    </message>
    <message>
        <source>PALMORA_%1 settings carried</source>
        <translation>%1 Einstellungen übernommen</translation>
    </message>
    <message>
        <source>PALMORA_%1 --dry-run failed: %2</source>
        <translation>%1 --dry-run fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>PALMORA_no setting would change: the unit already holds what %1 would write</source>
        <translation>keine Einstellung würde sich ändern: die Palmora enthält schon, was %1 schreiben würde</translation>
    </message>
    <message>
        <source>PALMORA_%1 would change %2 setting (now -&gt; after):</source>
        <translation>%1 würde %2 Einstellung ändern (jetzt -&gt; danach):</translation>
    </message>
    <message>
        <source>PALMORA_%1 would change %2 settings (now -&gt; after):</source>
        <translation>%1 würde %2 Einstellungen ändern (jetzt -&gt; danach):</translation>
    </message>
    <message>
        <source>PALMORA_migration: layout %1 to layout %2: %3 settings carried, %4 set to their defaults, %5 dropped</source>
        <translation>Überführung: Speicherlayout %1 in Speicherlayout %2: %3 Einstellungen übernommen, %4 auf ihre Vorgabewerte gesetzt, %5 entfallen</translation>
    </message>
    <message>
        <source>PALMORA_  set to their defaults: %1</source>
        <translation>  auf ihre Vorgabewerte gesetzt: %1</translation>
    </message>
    <message>
        <source>PALMORA_  dropped: %1</source>
        <translation>  entfallen: %1</translation>
    </message>
    <message>
        <source>PALMORA_image: %1  SHA-1 %2  %3 records</source>
        <translation>Abbild: %1  SHA-1 %2  %3 Datensätze</translation>
    </message>
    <message>
        <source>PALMORA_unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>PALMORA_firmware: build %1 -&gt; %2</source>
        <translation>Firmware: Build %1 -&gt; %2</translation>
    </message>
    <message>
        <source>PALMORA_dry run: nothing was written to the unit or to disk</source>
        <translation>Probelauf: nichts wurde in die Palmora oder auf die Festplatte geschrieben</translation>
    </message>
    <message>
        <source>PALMORA_stopped by %1: the dry run wrote nothing; the unit runs its application</source>
        <translation>angehalten durch %1: der Probelauf hat nichts geschrieben; die Palmora läuft in ihrer Anwendung</translation>
    </message>
    <message>
        <source>PALMORA_palmora ports lists the serial ports</source>
        <translation>palmora ports listet die seriellen Schnittstellen auf</translation>
    </message>
    <message>
        <source>PALMORA_palmora doctor checks this machine for what stands in the way</source>
        <translation>palmora doctor prüft diesen Rechner auf alles, was im Weg steht</translation>
    </message>
    <message>
        <source>PALMORA_check the cable and the unit's power, then run the %1 again</source>
        <translation>Prüfen Sie das Kabel und die Stromversorgung der Palmora und führen Sie %1 dann erneut aus</translation>
    </message>
    <message>
        <source>PALMORA_name a complete resource directory with --resources</source>
        <translation>Geben Sie mit --resources einen vollständigen Ordner der Produktdaten an</translation>
    </message>
    <message>
        <source>PALMORA_the firmware image in %1</source>
        <translation>das Firmware-Abbild in %1</translation>
    </message>
    <message>
        <source>PALMORA_the firmware image %1</source>
        <translation>das Firmware-Abbild %1</translation>
    </message>
    <message>
        <source>PALMORA_name a file instead</source>
        <translation>Geben Sie stattdessen eine Datei an</translation>
    </message>
    <message>
        <source>PALMORA_no FILE named</source>
        <translation>keine Datei (FILE) angegeben</translation>
    </message>
    <message>
        <source>PALMORA_give the path of the backup file</source>
        <translation>Geben Sie den Pfad der Sicherungsdatei an</translation>
    </message>
    <message>
        <source>PALMORA_%1 is a folder</source>
        <translation>%1 ist ein Ordner</translation>
    </message>
    <message>
        <source>PALMORA_%1 cannot be written%2</source>
        <translation>%1 kann nicht geschrieben werden%2</translation>
    </message>
    <message>
        <source>PALMORA_choose a file in a folder you may write to</source>
        <translation>Wählen Sie eine Datei in einem Ordner, in den Sie schreiben dürfen</translation>
    </message>
    <message>
        <source>PALMORA_the backup %1 does not exist</source>
        <translation>die Datensicherung %1 gibt es nicht</translation>
    </message>
    <message>
        <source>PALMORA_name an existing backup file (.k4t9)</source>
        <translation>Geben Sie eine vorhandene Sicherungsdatei (.k4t9) an</translation>
    </message>
    <message>
        <source>PALMORA_the firmware image %1 does not exist</source>
        <translation>das Firmware-Abbild %1 gibt es nicht</translation>
    </message>
    <message>
        <source>PALMORA_name an Intel HEX file with --hex</source>
        <translation>Geben Sie mit --hex eine Intel-HEX-Datei an</translation>
    </message>
    <message>
        <source>PALMORA_%1 is not a regular file (a device, FIFO or socket)</source>
        <translation>%1 ist keine gewöhnliche Datei (ein Gerät, ein FIFO oder ein Socket)</translation>
    </message>
    <message>
        <source>PALMORA_%1 is larger than the %2 an input may have</source>
        <translation>%1 ist größer als die %2, die eine Eingabe haben darf</translation>
    </message>
    <message>
        <source>PALMORA_name the right file</source>
        <translation>Geben Sie die richtige Datei an</translation>
    </message>
    <message>
        <source>PALMORA_the backup %1 that the interrupted update kept has changed since</source>
        <translation>die Datensicherung %1, die die unterbrochene Aktualisierung aufbewahrt hat, wurde seither verändert</translation>
    </message>
    <message>
        <source>PALMORA_put an intact copy of it back there</source>
        <translation>Legen Sie eine unversehrte Kopie davon wieder dorthin</translation>
    </message>
    <message>
        <source>PALMORA_the firmware image %1 that the interrupted update wrote has changed since</source>
        <translation>das Firmware-Abbild %1, das die unterbrochene Aktualisierung geschrieben hat, wurde seither verändert</translation>
    </message>
    <message>
        <source>PALMORA_put the same image back there</source>
        <translation>Legen Sie dasselbe Abbild wieder dorthin</translation>
    </message>
    <message>
        <source>PALMORA_the update journal %1 cannot be written%2, and an interrupted update could not be finished without it</source>
        <translation>das Aktualisierungsprotokoll %1 kann nicht geschrieben werden%2, und ohne es ließe sich eine unterbrochene Aktualisierung nicht abschließen</translation>
    </message>
    <message>
        <source>PALMORA_make its folder writable (or set XDG_STATE_HOME to one that is), then run the command again</source>
        <translation>Machen Sie seinen Ordner beschreibbar (oder setzen Sie XDG_STATE_HOME auf einen beschreibbaren) und führen Sie den Befehl dann erneut aus</translation>
    </message>
    <message>
        <source>PALMORA_%1 cannot be read</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>PALMORA_%1 cannot be written</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>PALMORA_check the disk, then choose another one</source>
        <translation>Prüfen Sie den Datenträger und wählen Sie dann einen anderen</translation>
    </message>
    <message>
        <source>PALMORA_%1: permission denied (%2)</source>
        <translation>%1: Zugriff verweigert (%2)</translation>
    </message>
    <message>
        <source>PALMORA_check its permissions or choose another file</source>
        <translation>Prüfen Sie ihre Zugriffsrechte oder wählen Sie eine andere Datei</translation>
    </message>
    <message>
        <source>PALMORA_%1: the disk is full</source>
        <translation>%1: der Datenträger ist voll</translation>
    </message>
    <message>
        <source>PALMORA_free some space or choose another disk</source>
        <translation>Schaffen Sie Platz oder wählen Sie einen anderen Datenträger</translation>
    </message>
    <message>
        <source>PALMORA_%1: the file is larger than this system allows (file-size limit)</source>
        <translation>%1: die Datei ist größer, als dieses System erlaubt (Grenze der Dateigröße)</translation>
    </message>
    <message>
        <source>PALMORA_raise the limit (ulimit -f) or choose another disk</source>
        <translation>Heben Sie die Grenze an (ulimit -f) oder wählen Sie einen anderen Datenträger</translation>
    </message>
    <message>
        <source>PALMORA_%1: an input/output error (%2)</source>
        <translation>%1: ein Ein-/Ausgabefehler (%2)</translation>
    </message>
    <message>
        <source>PALMORA_%1: it does not exist</source>
        <translation>%1: sie existiert nicht</translation>
    </message>
    <message>
        <source>PALMORA_check the path</source>
        <translation>Prüfen Sie den Pfad</translation>
    </message>
    <message>
        <source>PALMORA_%1: it is a folder</source>
        <translation>%1: es ist ein Ordner</translation>
    </message>
    <message>
        <source>PALMORA_%1: it is not a regular file (a device, FIFO or socket)</source>
        <translation>%1: es ist keine gewöhnliche Datei (ein Gerät, ein FIFO oder ein Socket)</translation>
    </message>
    <message>
        <source>PALMORA_%1: the name is too long for its file system</source>
        <translation>%1: der Name ist zu lang für sein Dateisystem</translation>
    </message>
    <message>
        <source>PALMORA_choose a shorter name</source>
        <translation>Wählen Sie einen kürzeren Namen</translation>
    </message>
    <message>
        <source>PALMORA_%1: what was written did not read back the same</source>
        <translation>%1: das Geschriebene las sich nicht gleich zurück</translation>
    </message>
    <message>
        <source>PALMORA_check the file and its permissions</source>
        <translation>Prüfen Sie die Datei und ihre Zugriffsrechte</translation>
    </message>
    <message>
        <source>PALMORA_choose another file</source>
        <translation>Wählen Sie eine andere Datei</translation>
    </message>
    <message>
        <source>PALMORA_there is no serial port %1</source>
        <translation>es gibt keine serielle Schnittstelle %1</translation>
    </message>
    <message>
        <source>PALMORA_check the path and the cable; %1</source>
        <translation>Prüfen Sie den Pfad und das Kabel; %1</translation>
    </message>
    <message>
        <source>PALMORA_this user may not open %1</source>
        <translation>dieser Benutzer darf %1 nicht öffnen</translation>
    </message>
    <message>
        <source>PALMORA_join the dialout group with `sudo usermod -aG dialout $USER` and log in again, or install the udev rule; %1</source>
        <translation>Treten Sie mit `sudo usermod -aG dialout $USER` der Gruppe dialout bei und melden Sie sich neu an, oder installieren Sie die udev-Regel; %1</translation>
    </message>
    <message>
        <source>PALMORA_%1 is in use by another program</source>
        <translation>%1 wird von einem anderen Programm belegt</translation>
    </message>
    <message>
        <source>PALMORA_close the other program and try again; %1</source>
        <translation>Schließen Sie das andere Programm und versuchen Sie es erneut; %1</translation>
    </message>
    <message>
        <source>PALMORA_%1 could not be locked for this program alone</source>
        <translation>%1 konnte nicht für dieses Programm allein gesperrt werden</translation>
    </message>
    <message>
        <source>PALMORA_close the other program that uses it and try again; %1</source>
        <translation>Schließen Sie das andere Programm, das sie verwendet, und versuchen Sie es erneut; %1</translation>
    </message>
    <message>
        <source>PALMORA_%1 is not a serial port</source>
        <translation>%1 ist keine serielle Schnittstelle</translation>
    </message>
    <message>
        <source>PALMORA_name the unit's port with --port; %1</source>
        <translation>Geben Sie die Schnittstelle der Palmora mit --port an; %1</translation>
    </message>
    <message>
        <source>PALMORA_%1 could not be opened (%2)</source>
        <translation>%1 konnte nicht geöffnet werden (%2)</translation>
    </message>
    <message>
        <source>PALMORA_the unit reported an error</source>
        <translation>die Palmora meldete einen Fehler</translation>
    </message>
    <message>
        <source>PALMORA_the unit could not erase its memory</source>
        <translation>die Palmora konnte ihren Speicher nicht löschen</translation>
    </message>
    <message>
        <source>PALMORA_the unit could not write its memory</source>
        <translation>die Palmora konnte ihren Speicher nicht beschreiben</translation>
    </message>
    <message>
        <source>PALMORA_the unit still held old data where it was to write</source>
        <translation>die Palmora hatte noch alte Daten, wo sie schreiben sollte</translation>
    </message>
    <message>
        <source>PALMORA_the unit refused the data's start address</source>
        <translation>die Palmora wies die Startadresse der Daten zurück</translation>
    </message>
    <message>
        <source>PALMORA_the unit refused the data's header address</source>
        <translation>die Palmora wies die Kopfadresse der Daten zurück</translation>
    </message>
    <message>
        <source>PALMORA_the unit refused the data's header length</source>
        <translation>die Palmora wies die Kopflänge der Daten zurück</translation>
    </message>
    <message>
        <source>PALMORA_the unit received damaged data</source>
        <translation>die Palmora erhielt beschädigte Daten</translation>
    </message>
    <message>
        <source>PALMORA_the unit found its memory different after writing</source>
        <translation>die Palmora fand ihren Speicher nach dem Schreiben verändert vor</translation>
    </message>
    <message>
        <source>PALMORA_the unit refused an address it cannot write</source>
        <translation>die Palmora wies eine Adresse zurück, die sie nicht beschreiben kann</translation>
    </message>
    <message>
        <source>PALMORA_the data was made for another microcontroller</source>
        <translation>die Daten sind für einen anderen Mikrocontroller bestimmt</translation>
    </message>
    <message>
        <source>PALMORA_the unit could not switch to the new firmware</source>
        <translation>die Palmora konnte nicht auf die neue Firmware umschalten</translation>
    </message>
    <message>
        <source>PALMORA_the unit reported too many errors</source>
        <translation>die Palmora meldete zu viele Fehler</translation>
    </message>
    <message>
        <source>PALMORA_the unit did not start its boot loader</source>
        <translation>die Palmora startete ihren Bootloader nicht</translation>
    </message>
    <message>
        <source>PALMORA_the unit did not start its application again</source>
        <translation>die Palmora startete ihre Anwendung nicht wieder</translation>
    </message>
    <message>
        <source>PALMORA_unplug and replug the unit, then check it with palmora identify</source>
        <translation>Trennen Sie die Palmora, schließen Sie sie wieder an und prüfen Sie sie dann mit palmora identify</translation>
    </message>
    <message>
        <source>PALMORA_the port %1 could not be opened</source>
        <translation>die Schnittstelle %1 konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>PALMORA_%1 (code %2)</source>
        <translation>%1 (Code %2)</translation>
    </message>
    <message>
        <source>PALMORA_run the %1 again; if the unit refuses again, note the code</source>
        <translation>Führen Sie %1 erneut aus; weist die Palmora es wieder zurück, notieren Sie den Code</translation>
    </message>
    <message>
        <source>PALMORA_the unit gave an answer that does not belong to the request</source>
        <translation>die Palmora gab eine Antwort, die nicht zur Anfrage gehört</translation>
    </message>
    <message>
        <source>PALMORA_the unit stopped answering</source>
        <translation>die Palmora antwortet nicht mehr</translation>
    </message>
    <message>
        <source>PALMORA_a request was too long for one frame</source>
        <translation>eine Anfrage war zu lang für einen Rahmen</translation>
    </message>
    <message>
        <source>PALMORA_report this with palmora report</source>
        <translation>Melden Sie dies mit palmora report</translation>
    </message>
    <message>
        <source>PALMORA_the unit was disconnected</source>
        <translation>die Palmora wurde getrennt</translation>
    </message>
    <message>
        <source>PALMORA_plug it in again, then run the %1 again</source>
        <translation>Schließen Sie sie wieder an und führen Sie %1 dann erneut aus</translation>
    </message>
    <message>
        <source>PALMORA_no unit found within %1 second</source>
        <translation>keine Palmora innerhalb von %1 Sekunde gefunden</translation>
    </message>
    <message>
        <source>PALMORA_no unit found within %1 seconds</source>
        <translation>keine Palmora innerhalb von %1 Sekunden gefunden</translation>
    </message>
    <message>
        <source>PALMORA_connect the unit by USB, wait longer with --wait, or name its port with --port; %1</source>
        <translation>Schließen Sie die Palmora per USB an, warten Sie mit --wait länger oder geben Sie ihre Schnittstelle mit --port an; %1</translation>
    </message>
    <message>
        <source>PALMORA_no unit answers on %1</source>
        <translation>an %1 antwortet keine Palmora</translation>
    </message>
    <message>
        <source>PALMORA_check that this is the unit's port and that its cable is plugged in; %1</source>
        <translation>Prüfen Sie, ob dies die Schnittstelle der Palmora ist und ihr Kabel steckt; %1</translation>
    </message>
    <message>
        <source>PALMORA_the unit on %1 is graded %2, which does not allow %3</source>
        <translation>die Palmora an %1 hat die Stufe %2, die %3 nicht erlaubt</translation>
    </message>
    <message>
        <source>PALMORA_backup and verify need Valid or OnlyBackup, restore and update need Valid</source>
        <translation>backup und verify brauchen Valid oder OnlyBackup, restore und update brauchen Valid</translation>
    </message>
    <message>
        <source>PALMORA_no error</source>
        <translation>kein Fehler</translation>
    </message>
    <message>
        <source>PALMORA_the layout descriptions in %1 cannot be used (%2)</source>
        <translation>die Beschreibungen der Speicherlayouts in %1 sind unbrauchbar (%2)</translation>
    </message>
    <message>
        <source>PALMORA_%1 lacks addresses the installed layouts need (%2)</source>
        <translation>in %1 fehlen Adressen, die die installierten Speicherlayouts brauchen (%2)</translation>
    </message>
    <message>
        <source>PALMORA_use a complete backup file made by this tool</source>
        <translation>Verwenden Sie eine vollständige Sicherungsdatei dieses Programms</translation>
    </message>
    <message>
        <source>PALMORA_%1 is not a valid backup (%2)</source>
        <translation>%1 ist keine gültige Datensicherung (%2)</translation>
    </message>
    <message>
        <source>PALMORA_use another backup file made by this tool</source>
        <translation>Verwenden Sie eine andere Sicherungsdatei dieses Programms</translation>
    </message>
    <message>
        <source>PALMORA_the layout asked for with --from-layout is not installed in %1 (%2)</source>
        <translation>das mit --from-layout verlangte Speicherlayout ist in %1 nicht installiert (%2)</translation>
    </message>
    <message>
        <source>PALMORA_name an installed layout version with --from-layout, or leave it out</source>
        <translation>Geben Sie mit --from-layout eine installierte Speicherlayout-Version an oder lassen Sie die Option weg</translation>
    </message>
    <message>
        <source>PALMORA_%1 does not fit the installed layouts (%2)</source>
        <translation>%1 passt nicht zu den installierten Speicherlayouts (%2)</translation>
    </message>
    <message>
        <source>PALMORA_use another backup file</source>
        <translation>Verwenden Sie eine andere Sicherungsdatei</translation>
    </message>
    <message>
        <source>PALMORA_%1 is damaged (%2)</source>
        <translation>%1 ist beschädigt (%2)</translation>
    </message>
    <message>
        <source>PALMORA_use an intact Intel HEX image</source>
        <translation>Verwenden Sie ein unversehrtes Intel-HEX-Abbild</translation>
    </message>
    <message>
        <source>PALMORA_the computer's clock reads the year %1, which the unit cannot hold</source>
        <translation>die Uhr des Rechners zeigt das Jahr %1, das die Palmora nicht speichern kann</translation>
    </message>
    <message>
        <source>PALMORA_set the computer's clock, then run the %1 again</source>
        <translation>Stellen Sie die Uhr des Rechners und führen Sie %1 dann erneut aus</translation>
    </message>
    <message>
        <source>PALMORA_the %1 was stopped</source>
        <translation>%1 wurde angehalten</translation>
    </message>
    <message>
        <source>PALMORA_low latency on</source>
        <translation>niedrige Latenz an</translation>
    </message>
    <message>
        <source>PALMORA_low latency refused by the driver</source>
        <translation>niedrige Latenz vom Treiber verweigert</translation>
    </message>
    <message>
        <source>PALMORA_no low-latency setting</source>
        <translation>keine Einstellung für niedrige Latenz</translation>
    </message>
    <message>
        <source>PALMORA_latency_timer %1 ms</source>
        <translation>latency_timer %1 ms</translation>
    </message>
    <message>
        <source>PALMORA_the driver refused low latency and its latency_timer is %1 ms</source>
        <translation>der Treiber verweigerte niedrige Latenz und ihr latency_timer ist %1 ms</translation>
    </message>
    <message>
        <source>PALMORA_its latency_timer is %1 ms</source>
        <translation>ihr latency_timer ist %1 ms</translation>
    </message>
    <message>
        <source>PALMORA_the driver refused low latency</source>
        <translation>der Treiber verweigerte niedrige Latenz</translation>
    </message>
    <message>
        <source>PALMORA_warning: %1 is slow: %2, so each command takes about %3 ms instead of about %4; install the udev rule 60-palmora.rules (it sets the timer to 1 ms) or for now run: echo 1 | sudo tee %5</source>
        <translation>Warnung: %1 ist langsam: %2, darum dauert jeder Befehl etwa %3 ms statt etwa %4; installieren Sie die udev-Regel 60-palmora.rules (sie setzt den Timer auf 1 ms) oder führen Sie vorerst aus: echo 1 | sudo tee %5</translation>
    </message>
    <message>
        <source>PALMORA_the ports %1 and %2 are the same port (%3): name each unit once</source>
        <translation>die Schnittstellen %1 und %2 sind dieselbe (%3): Geben Sie jede Palmora nur einmal an</translation>
    </message>
    <message>
        <source>PALMORA_no unit found: %1</source>
        <translation>keine Palmora gefunden: %1</translation>
    </message>
    <message>
        <source>PALMORA_%1: an update begun %2 did not finish; its configuration is kept in %3: palmora --port %4 recover finishes it</source>
        <translation>%1: eine am %2 begonnene Aktualisierung wurde nicht abgeschlossen; ihre Konfiguration ist in %3 aufbewahrt: palmora --port %4 recover schließt sie ab</translation>
    </message>
    <message>
        <source>PALMORA_unit</source>
        <translation>Palmora</translation>
    </message>
    <message>
        <source>PALMORA_port</source>
        <translation>Schnittstelle</translation>
    </message>
    <message>
        <source>PALMORA_grade</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>PALMORA_firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>PALMORA_%1 build %2</source>
        <translation>%1 Build %2</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs its application; no file was written</source>
        <translation>die Palmora läuft in ihrer Anwendung; es wurde keine Datei geschrieben</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs its application with its configuration partly written; %1 is unchanged</source>
        <translation>die Palmora läuft in ihrer Anwendung, ihre Konfiguration ist teilweise geschrieben; %1 ist unverändert</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs its application and was not changed</source>
        <translation>die Palmora läuft in ihrer Anwendung und wurde nicht verändert</translation>
    </message>
    <message>
        <source>PALMORA_the unit is in its boot loader without working firmware; its configuration is kept in %1: run palmora --port %2 recover to finish the update</source>
        <translation>die Palmora ist in ihrem Bootloader ohne funktionierende Firmware; ihre Konfiguration ist in %1 aufbewahrt: palmora --port %2 recover schließt die Aktualisierung ab</translation>
    </message>
    <message>
        <source>PALMORA_the unit runs the new firmware with its configuration partly restored; the backup is kept in %1: run palmora --port %2 recover to finish the update</source>
        <translation>die Palmora läuft mit der neuen Firmware, ihre Konfiguration ist teilweise wiederhergestellt; die Datensicherung ist in %1 aufbewahrt: palmora --port %2 recover schließt die Aktualisierung ab</translation>
    </message>
    <message>
        <source>PALMORA_no file was written</source>
        <translation>es wurde keine Datei geschrieben</translation>
    </message>
    <message>
        <source>PALMORA_%1 on several units writes one file per unit into a folder: %2 is not a folder; name an existing one</source>
        <translation>%1 auf mehreren Geräten schreibt je Palmora eine Datei in einen Ordner: %2 ist kein Ordner; Geben Sie einen vorhandenen an</translation>
    </message>
    <message>
        <source>PALMORA_the folder %1 cannot be written: choose one you may write to</source>
        <translation>in den Ordner %1 kann nicht geschrieben werden: Wählen Sie einen, in den Sie schreiben dürfen</translation>
    </message>
    <message>
        <source>PALMORA_%1: not taken: %2</source>
        <translation>%1: nicht übernommen: %2</translation>
    </message>
    <message>
        <source>PALMORA_done</source>
        <translation>fertig</translation>
    </message>
    <message>
        <source>PALMORA_stopped</source>
        <translation>angehalten</translation>
    </message>
    <message>
        <source>PALMORA_failed: %1</source>
        <translation>fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>PALMORA_stopping every unit after its current command</source>
        <translation>jede Palmora hält nach ihrem laufenden Befehl an</translation>
    </message>
    <message>
        <source>PALMORA_the firmware is being written: stopping now would leave the unit without working firmware, so its update goes on. Press Ctrl-C again within 3 seconds to stop it anyway.</source>
        <translation>die Firmware wird geschrieben: ein Anhalten jetzt ließe die Palmora ohne funktionierende Firmware, darum läuft ihre Aktualisierung weiter. Drücken Sie innerhalb von 3 Sekunden erneut Strg-C, um sie trotzdem anzuhalten.</translation>
    </message>
    <message>
        <source>PALMORA_%1: the backup %2 could not be recorded in the backup catalogue (the log says why)</source>
        <translation>%1: die Datensicherung %2 konnte nicht im Katalog der Datensicherungen verzeichnet werden (das Protokoll nennt den Grund)</translation>
    </message>
    <message>
        <source>PALMORA_%1: %2 would change %3 settings; migration from layout %4 to layout %5</source>
        <translation>%1: %2 würde %3 Einstellungen ändern; Überführung von Speicherlayout %4 in Speicherlayout %5</translation>
    </message>
    <message>
        <source>PALMORA_task</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>PALMORA_result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>PALMORA_file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>PALMORA_seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>PALMORA_ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>PALMORA_not run</source>
        <translation>nicht gelaufen</translation>
    </message>
    <message>
        <source>PALMORA_failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <source>PALMORA_dry run: nothing was written to the units or to disk</source>
        <translation>Probelauf: nichts wurde in die Geräte oder auf die Festplatte geschrieben</translation>
    </message>
    <message>
        <source>PALMORA_stopped by %1:</source>
        <translation>angehalten durch %1:</translation>
    </message>
    <message>
        <source>PALMORA_finished: %1 done</source>
        <translation>beendet: %1 abgeschlossen</translation>
    </message>
    <message>
        <source>PALMORA_not taken into the run</source>
        <translation>nicht in den Lauf übernommen</translation>
    </message>
    <message>
        <source>PALMORA_failed before the stop</source>
        <translation>vor dem Anhalten fehlgeschlagen</translation>
    </message>
    <message>
        <source>PALMORA_layout %1, as --from-layout asked</source>
        <translation>Speicherlayout %1, wie mit --from-layout verlangt</translation>
    </message>
    <message>
        <source>PALMORA_layout %1, recorded in the backup catalogue</source>
        <translation>Speicherlayout %1, wie im Katalog der Datensicherungen verzeichnet</translation>
    </message>
    <message>
        <source>PALMORA_layout %1, the oldest: the backup catalogue does not know this file; --from-layout N chooses</source>
        <translation>Speicherlayout %1, dem ältesten: der Katalog der Datensicherungen kennt diese Datei nicht; --from-layout N wählt ein anderes</translation>
    </message>
    <message>
        <source>PALMORA_%1 decoded with %2</source>
        <translation>%1 entschlüsselt mit %2</translation>
    </message>
    <message>
        <source>PALMORA_%1  only in %2</source>
        <translation>%1  nur in %2</translation>
    </message>
    <message>
        <source>PALMORA_the two backups hold the same settings</source>
        <translation>die beiden Datensicherungen enthalten dieselben Einstellungen</translation>
    </message>
    <message>
        <source>PALMORA_%1 (palmora --help shows the commands and options)</source>
        <translation>%1 (palmora --help zeigt die Befehle und Optionen)</translation>
    </message>
    <message>
        <source>PALMORA_not checked: %1</source>
        <translation>nicht geprüft: %1</translation>
    </message>
    <message>
        <source>PALMORA_mend the check above first</source>
        <translation>Beheben Sie zuerst die Prüfung darüber</translation>
    </message>
    <message>
        <source>PALMORA_install the udev rule 60-palmora.rules (the package does; from a source tree: sudo cp resources/udev/60-palmora.rules /etc/udev/rules.d/), then: sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger</source>
        <translation>Installieren Sie die udev-Regel 60-palmora.rules (das Paket tut das; aus einem Quellbaum: sudo cp resources/udev/60-palmora.rules /etc/udev/rules.d/), dann: sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger</translation>
    </message>
    <message>
        <source>PALMORA_close %1 and try again; if it does not end: kill %2</source>
        <translation>Schließen Sie %1 und versuchen Sie es erneut; endet es nicht: kill %2</translation>
    </message>
    <message>
        <source>PALMORA_that program</source>
        <translation>dieses Programm</translation>
    </message>
    <message>
        <source>PALMORA_process %1 (%2), lock file %3</source>
        <translation>Prozess %1 (%2), Sperrdatei %3</translation>
    </message>
    <message>
        <source>PALMORA_a stale lock file %1 of a process that has ended</source>
        <translation>eine verwaiste Sperrdatei %1 eines beendeten Prozesses</translation>
    </message>
    <message>
        <source>PALMORA_remove the stale lock file: sudo rm %1</source>
        <translation>Entfernen Sie die verwaiste Sperrdatei: sudo rm %1</translation>
    </message>
    <message>
        <source>PALMORA_process %1 (%2)</source>
        <translation>Prozess %1 (%2)</translation>
    </message>
    <message>
        <source>PALMORA_another program that holds it exclusively (TIOCEXCL)</source>
        <translation>ein anderes Programm, das sie exklusiv hält (TIOCEXCL)</translation>
    </message>
    <message>
        <source>PALMORA_close the program that uses %1; sudo fuser -v %1 names it</source>
        <translation>Schließen Sie das Programm, das %1 verwendet; sudo fuser -v %1 nennt es</translation>
    </message>
    <message>
        <source>PALMORA_no USB device %1 (the unit's FTDI converter) is connected</source>
        <translation>kein USB-Gerät %1 (der FTDI-Wandler der Palmora) ist angeschlossen</translation>
    </message>
    <message>
        <source>PALMORA_plug the unit in with a data cable (charge-only cables show nothing) and switch it on; lsusb should then list 0403:6001</source>
        <translation>Schließen Sie die Palmora mit einem Datenkabel an (reine Ladekabel zeigen nichts) und schalten Sie sie ein; lsusb sollte dann 0403:6001 auflisten</translation>
    </message>
    <message>
        <source>PALMORA_FTDI converter %1 at USB %2</source>
        <translation>FTDI-Wandler %1 an USB %2</translation>
    </message>
    <message>
        <source>PALMORA_FTDI converter %1 at USB %2, serial number %3</source>
        <translation>FTDI-Wandler %1 an USB %2, Seriennummer %3</translation>
    </message>
    <message>
        <source>PALMORA_ (%1 such converters; checking the first)</source>
        <translation> (%1 solche Wandler; der erste wird geprüft)</translation>
    </message>
    <message>
        <source>PALMORA_no converter on USB</source>
        <translation>kein Wandler am USB</translation>
    </message>
    <message>
        <source>PALMORA_no driver is bound to the converter</source>
        <translation>an den Wandler ist kein Treiber gebunden</translation>
    </message>
    <message>
        <source>PALMORA_load the driver: sudo modprobe ftdi_sio (on some distributions it comes with the package linux-modules-extra)</source>
        <translation>Laden Sie den Treiber: sudo modprobe ftdi_sio (bei manchen Distributionen kommt er mit dem Paket linux-modules-extra)</translation>
    </message>
    <message>
        <source>PALMORA_a program has claimed the converter through usbfs (brltty does this)</source>
        <translation>ein Programm hat den Wandler über usbfs beansprucht (brltty tut das)</translation>
    </message>
    <message>
        <source>PALMORA_see the brltty check; unplug and plug the unit in again once that program is gone</source>
        <translation>Siehe die Prüfung von brltty; trennen Sie die Palmora und schließen Sie sie wieder an, sobald dieses Programm fort ist</translation>
    </message>
    <message>
        <source>PALMORA_the converter is bound to %1 instead of ftdi_sio</source>
        <translation>der Wandler ist an %1 statt an ftdi_sio gebunden</translation>
    </message>
    <message>
        <source>PALMORA_unbind %1 or unplug the unit, then: sudo modprobe ftdi_sio</source>
        <translation>Lösen Sie %1 oder trennen Sie die Palmora, dann: sudo modprobe ftdi_sio</translation>
    </message>
    <message>
        <source>PALMORA_ftdi_sio is bound but made no serial port</source>
        <translation>ftdi_sio ist gebunden, hat aber keine serielle Schnittstelle angelegt</translation>
    </message>
    <message>
        <source>PALMORA_unplug the unit and plug it in again; dmesg tells why the port was not made</source>
        <translation>Trennen Sie die Palmora und schließen Sie sie wieder an; dmesg sagt, warum keine Schnittstelle angelegt wurde</translation>
    </message>
    <message>
        <source>PALMORA_ftdi_sio is bound, port /dev/%1</source>
        <translation>ftdi_sio ist gebunden, Schnittstelle /dev/%1</translation>
    </message>
    <message>
        <source>PALMORA_no serial port of the unit</source>
        <translation>keine serielle Schnittstelle der Palmora</translation>
    </message>
    <message>
        <source>PALMORA_%1 does not exist</source>
        <translation>%1 gibt es nicht</translation>
    </message>
    <message>
        <source>PALMORA_let udev make it: sudo udevadm trigger</source>
        <translation>Lassen Sie udev sie anlegen: sudo udevadm trigger</translation>
    </message>
    <message>
        <source>PALMORA_as root</source>
        <translation>als root</translation>
    </message>
    <message>
        <source>PALMORA_as its owner</source>
        <translation>als ihr Eigentümer</translation>
    </message>
    <message>
        <source>PALMORA_through an access list for the logged-in user (udev's uaccess tag)</source>
        <translation>über eine Zugriffsliste für den angemeldeten Benutzer (udevs Markierung uaccess)</translation>
    </message>
    <message>
        <source>PALMORA_as a member of %1</source>
        <translation>als Mitglied von %1</translation>
    </message>
    <message>
        <source>PALMORA_as anybody may</source>
        <translation>wie jeder</translation>
    </message>
    <message>
        <source>PALMORA_%1 owner %2, group %3, mode %4; </source>
        <translation>%1 Eigentümer %2, Gruppe %3, Modus %4; </translation>
    </message>
    <message>
        <source>PALMORA_%1 may not open it</source>
        <translation>%1 darf sie nicht öffnen</translation>
    </message>
    <message>
        <source>PALMORA_%1 may open it %2</source>
        <translation>%1 darf sie %2 öffnen</translation>
    </message>
    <message>
        <source>PALMORA_add yourself to the group %1: sudo usermod -aG %1 &quot;$USER&quot;, then log out and in again; or install the udev rule, which gives the logged-in user access (%2)</source>
        <translation>Treten Sie der Gruppe %1 bei: sudo usermod -aG %1 &quot;$USER&quot;, melden Sie sich dann ab und wieder an; oder installieren Sie die udev-Regel, die dem angemeldeten Benutzer Zugriff gibt (%2)</translation>
    </message>
    <message>
        <source>PALMORA_joining the group %1 would not help: the node gives it no read and write access; install the udev rule, which sets the group dialout, mode 0660 and access for the logged-in user: %2</source>
        <translation>ein Beitritt zur Gruppe %1 hülfe nicht: die Gerätedatei gibt ihr kein Lese- und Schreibrecht; installieren Sie die udev-Regel, die die Gruppe dialout, den Modus 0660 und den Zugriff für den angemeldeten Benutzer setzt: %2</translation>
    </message>
    <message>
        <source>PALMORA_the unit's rule is installed: %1</source>
        <translation>die Regel der Palmora ist installiert: %1</translation>
    </message>
    <message>
        <source>PALMORA_no udev rule gives access to the unit's converter (0403:6001)</source>
        <translation>keine udev-Regel gibt Zugriff auf den Wandler der Palmora (0403:6001)</translation>
    </message>
    <message>
        <source>PALMORA_udev marks /dev/%1 ID_MM_DEVICE_IGNORE=1</source>
        <translation>udev kennzeichnet /dev/%1 mit ID_MM_DEVICE_IGNORE=1</translation>
    </message>
    <message>
        <source>PALMORA_the rule %1 sets ID_MM_DEVICE_IGNORE</source>
        <translation>die Regel %1 setzt ID_MM_DEVICE_IGNORE</translation>
    </message>
    <message>
        <source>PALMORA_ModemManager is not running</source>
        <translation>ModemManager läuft nicht</translation>
    </message>
    <message>
        <source>PALMORA_ModemManager is running and leaves the unit alone: %1</source>
        <translation>ModemManager läuft und lässt die Palmora in Ruhe: %1</translation>
    </message>
    <message>
        <source>PALMORA_ModemManager is running and is not told to ignore the unit: it probes new serial ports, which disturbs the unit</source>
        <translation>ModemManager läuft und ist nicht angewiesen, die Palmora zu übergehen: er untersucht neue serielle Schnittstellen, was die Palmora stört</translation>
    </message>
    <message>
        <source>PALMORA_%1 (the rule sets ID_MM_DEVICE_IGNORE); or, without a modem: sudo systemctl disable --now ModemManager</source>
        <translation>%1 (die Regel setzt ID_MM_DEVICE_IGNORE); oder, ohne Modem: sudo systemctl disable --now ModemManager</translation>
    </message>
    <message>
        <source>PALMORA_brltty is not installed</source>
        <translation>brltty ist nicht installiert</translation>
    </message>
    <message>
        <source>PALMORA_brltty is installed and its rule %1 claims 0403:6001, so it takes the unit's converter away from ftdi_sio</source>
        <translation>brltty ist installiert und seine Regel %1 beansprucht 0403:6001, so nimmt es ftdi_sio den Wandler der Palmora weg</translation>
    </message>
    <message>
        <source>PALMORA_without a braille display: sudo apt remove brltty; otherwise mask its rule: sudo ln -s /dev/null /etc/udev/rules.d/%1 &amp;&amp; sudo udevadm control --reload-rules, then plug the unit in again</source>
        <translation>Ohne Braillezeile: sudo apt remove brltty; sonst maskieren Sie seine Regel: sudo ln -s /dev/null /etc/udev/rules.d/%1 &amp;&amp; sudo udevadm control --reload-rules, dann schließen Sie die Palmora erneut an</translation>
    </message>
    <message>
        <source>PALMORA_brltty is installed, but no rule of it claims 0403:6001</source>
        <translation>brltty ist installiert, aber keine seiner Regeln beansprucht 0403:6001</translation>
    </message>
    <message>
        <source>PALMORA_%1 is held by %2</source>
        <translation>%1 wird belegt von %2</translation>
    </message>
    <message>
        <source>PALMORA_no other program holds %1</source>
        <translation>kein anderes Programm belegt %1</translation>
    </message>
    <message>
        <source>PALMORA_the converter has no latency_timer to read; low latency is asked for when the port opens</source>
        <translation>der Wandler hat keinen lesbaren latency_timer; niedrige Latenz wird beim Öffnen der Schnittstelle verlangt</translation>
    </message>
    <message>
        <source>PALMORA_latency_timer is %1 ms (low latency)</source>
        <translation>latency_timer ist %1 ms (niedrige Latenz)</translation>
    </message>
    <message>
        <source>PALMORA_latency_timer is %1 ms while the port is closed; palmora asks for low latency when it opens the port, and ftdi_sio then uses 1 ms</source>
        <translation>latency_timer ist %1 ms, solange die Schnittstelle geschlossen ist; palmora verlangt beim Öffnen niedrige Latenz, und ftdi_sio verwendet dann 1 ms</translation>
    </message>
    <message>
        <source>PALMORA_latency_timer is %1 ms: each command may wait that long for its answer (about 16 ms instead of 5 per command at 16 ms) unless the driver grants low latency</source>
        <translation>latency_timer ist %1 ms: jeder Befehl kann so lange auf seine Antwort warten (bei 16 ms etwa 16 ms statt 5 je Befehl), es sei denn, der Treiber gewährt niedrige Latenz</translation>
    </message>
    <message>
        <source>PALMORA_%1 (the rule sets latency_timer to 1); for now: echo 1 | sudo tee %2</source>
        <translation>%1 (die Regel setzt latency_timer auf 1); vorerst: echo 1 | sudo tee %2</translation>
    </message>
    <message>
        <source>PALMORA_no USB converter %1 is behind %2</source>
        <translation>hinter %2 steckt kein USB-Wandler %1</translation>
    </message>
    <message>
        <source>PALMORA_name the unit's port (palmora ports marks it &quot;unit&quot;), or plug the unit in; lsusb should list %1</source>
        <translation>Geben Sie die Schnittstelle der Palmora an (palmora ports kennzeichnet sie mit &quot;unit&quot;) oder schließen Sie die Palmora an; lsusb sollte %1 auflisten</translation>
    </message>
    <message>
        <source>PALMORA_the port is not on the unit's converter</source>
        <translation>die Schnittstelle liegt nicht am Wandler der Palmora</translation>
    </message>
</context>
</TS>
