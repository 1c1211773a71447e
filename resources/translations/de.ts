<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>language</name>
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
</context>
</TS>
