<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>language</name>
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
</context>
</TS>
