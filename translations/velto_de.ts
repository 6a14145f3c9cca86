<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ChangeGuard</name>
    <message>
        <source>1 change</source>
        <translation>1 Änderung</translation>
    </message>
    <message>
        <source>%1 changes</source>
        <translation>%1 Änderungen</translation>
    </message>
    <message>
        <source>Before the program ends: </source>
        <translation>Bevor das Programm endet: </translation>
    </message>
    <message>
        <source>Before the port is closed: </source>
        <translation>Bevor der Port geschlossen wird: </translation>
    </message>
    <message>
        <source><byte value="xd"/>%1 not confirmed by the controller %2 lost: %3</source>
        <translation><byte value="xd"/>%1 nicht von der Steuerung bestätigt, %2 verloren: %3</translation>
    </message>
    <message>
        <source>is</source>
        <translation>geht</translation>
    </message>
    <message>
        <source>are</source>
        <translation>gehen</translation>
    </message>
    <message>
        <source>every change is confirmed now.</source>
        <translation>jede Änderung ist jetzt bestätigt.</translation>
    </message>
    <message>
        <source>%1 %2 not been confirmed by the controller yet: %3</source>
        <translation>%1 %2 von der Steuerung noch nicht bestätigt: %3</translation>
    </message>
    <message>
        <source>has</source>
        <translation>ist</translation>
    </message>
    <message>
        <source>have</source>
        <translation>sind</translation>
    </message>
    <message>
        <source>The controller refuses %1: %2</source>
        <translation>Die Steuerung weist %1 zurück: %2</translation>
    </message>
    <message>
        <source>
The controller does not answer.</source>
        <translation>
Die Steuerung antwortet nicht.</translation>
    </message>
    <message>
        <source>
No controller is connected.</source>
        <translation>
Keine Steuerung angeschlossen.</translation>
    </message>
    <message>
        <source>waiting for the controller: %1 of %2 confirmed</source>
        <translation>warte auf die Steuerung: %1 von %2 bestätigt</translation>
    </message>
    <message>
        <source>; it refuses </source>
        <translation>; sie weist zurück: </translation>
    </message>
    <message>
        <source>&amp;discard</source>
        <translation>&amp;verwerfen</translation>
    </message>
    <message>
        <source>&amp;quit</source>
        <translation>&amp;beenden</translation>
    </message>
    <message>
        <source>&amp;close port</source>
        <translation>Port &amp;schließen</translation>
    </message>
    <message>
        <source>&amp;wait</source>
        <translation>&amp;warten</translation>
    </message>
    <message>
        <source>&amp;cancel</source>
        <translation>&amp;abbrechen</translation>
    </message>
    <message>
        <source><byte value="xd"/>%1 written but not confirmed (the controller may hold %2): %3</source>
        <translation><byte value="xd"/>%1 geschrieben, aber nicht bestätigt (die Steuerung hat %2 vielleicht übernommen): %3</translation>
    </message>
    <message>
        <source>it</source>
        <translation>sie</translation>
    </message>
    <message>
        <source>them</source>
        <translation>sie</translation>
    </message>
</context>
<context>
    <name>Compare</name>
    <message>
        <source>changed meanwhile</source>
        <translation>inzwischen geändert</translation>
    </message>
    <message>
        <source>not editable</source>
        <translation>nicht änderbar</translation>
    </message>
    <message>
        <source>%1 (%2 pending)</source>
        <translation>%1 (%2 ausstehend)</translation>
    </message>
    <message>
        <source>%1 more lines with an unknown key</source>
        <translation>%1 weitere Zeilen mit unbekanntem Schlüssel</translation>
    </message>
    <message>
        <source>%1 differ, %2 equal, %3 not taken</source>
        <translation>%1 verschieden, %2 gleich, %3 nicht übernommen</translation>
    </message>
    <message>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>box %1</source>
        <translation>Kästchen %1</translation>
    </message>
</context>
<context>
    <name>CompareWindow</name>
    <message>
        <source>the controller does not answer: nothing can be written until it answers again</source>
        <translation>die Steuerung antwortet nicht: nichts kann geschrieben werden, bis sie wieder antwortet</translation>
    </message>
    <message>
        <source>waiting for the controller to confirm what was written: nothing more is written until then</source>
        <translation>warte, bis die Steuerung das Geschriebene bestätigt: bis dahin wird nichts weiter geschrieben</translation>
    </message>
    <message>
        <source>write 1 change</source>
        <translation>1 Änderung schreiben</translation>
    </message>
    <message>
        <source>write %1 changes</source>
        <translation>%1 Änderungen schreiben</translation>
    </message>
    <message>
        <source>1 line that the controller&apos;s former mode locked was not written; the mode just written lets it be changed.</source>
        <translation>1 Zeile, die der bisherige Modus der Steuerung sperrte, wurde nicht geschrieben; der eben geschriebene Modus lässt sie ändern.</translation>
    </message>
    <message>
        <source>%1 lines that the controller&apos;s former mode locked were not written; the mode just written lets them be changed.</source>
        <translation>%1 Zeilen, die der bisherige Modus der Steuerung sperrte, wurden nicht geschrieben; der eben geschriebene Modus lässt sie ändern.</translation>
    </message>
    <message>
        <source>
Compare again?</source>
        <translation>
Erneut vergleichen?</translation>
    </message>
    <message>
        <source>show unchanged rows</source>
        <translation>unveränderte Zeilen zeigen</translation>
    </message>
    <message>
        <source>select all</source>
        <translation>alle wählen</translation>
    </message>
    <message>
        <source>select none</source>
        <translation>keine wählen</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>abbrechen</translation>
    </message>
    <message>
        <source>parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>controller</source>
        <translation>Steuerung</translation>
    </message>
    <message>
        <source>write</source>
        <translation>schreiben</translation>
    </message>
    <message>
        <source>compare again</source>
        <translation>erneut vergleichen</translation>
    </message>
    <message>
        <source>compare &amp;again</source>
        <translation>&amp;erneut vergleichen</translation>
    </message>
    <message>
        <source>&amp;close</source>
        <translation>&amp;schließen</translation>
    </message>
</context>
<context>
    <name>Entry</name>
    <message>
        <source>the controller </source>
        <translation>die Steuerung </translation>
    </message>
    <message>
        <source> this value; it is sent again at each visit</source>
        <translation> diesen Wert; er wird bei jedem Durchlauf erneut gesendet</translation>
    </message>
    <message>
        <source>1 change refused</source>
        <translation>1 Änderung zurückgewiesen</translation>
    </message>
    <message>
        <source>%1 changes refused</source>
        <translation>%1 Änderungen zurückgewiesen</translation>
    </message>
    <message>
        <source>the value of %1 must be written with &quot;%2&quot; as the decimal separator and without &quot;%3&quot;</source>
        <translation>der Wert von %1 muss mit &quot;%2&quot; als Dezimaltrennzeichen und ohne &quot;%3&quot; geschrieben werden</translation>
    </message>
    <message>
        <source>the value of %1 must be between %2 and %3</source>
        <translation>der Wert von %1 muss zwischen %2 und %3 liegen</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>the controller history is off: </source>
        <translation>die Steuerungshistorie ist aus: </translation>
    </message>
    <message>
        <source>the controller history is on again: changes are kept from now on</source>
        <translation>die Steuerungshistorie ist wieder an: Änderungen werden ab jetzt festgehalten</translation>
    </message>
    <message>
        <source>the controller history can only be read: nothing new is recorded, because %1 may not be written (%2)</source>
        <translation>die Steuerungshistorie kann nur gelesen werden: nichts Neues wird aufgezeichnet, weil %1 nicht geschrieben werden darf (%2)</translation>
    </message>
    <message>
        <source>the controller history %1 was damaged (%2): it has been moved to %3, and a new history is started</source>
        <translation>die Steuerungshistorie %1 war beschädigt (%2): sie wurde nach %3 verschoben, eine neue Historie beginnt</translation>
    </message>
    <message>
        <source>This backup is of controller %1; the controller connected is %2.
Compare it with this controller all the same?</source>
        <translation>Diese Sicherung stammt von Steuerung %1; angeschlossen ist Steuerung %2.
Trotzdem mit dieser Steuerung vergleichen?</translation>
    </message>
    <message>
        <source>compare with this backup</source>
        <translation>mit dieser Sicherung vergleichen</translation>
    </message>
    <message>
        <source>controller history...</source>
        <translation>Steuerungshistorie...</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>backup of %1, %2</source>
        <translation>Sicherung von %1, %2</translation>
    </message>
    <message>
        <source>backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>history off</source>
        <translation>Historie aus</translation>
    </message>
    <message>
        <source>only the newest %1 entries are listed: a filter finds older ones</source>
        <translation>nur die neuesten %1 Einträge sind aufgeführt: ein Filter findet ältere</translation>
    </message>
    <message>
        <source>export as parameter file...</source>
        <translation>als Parameterdatei exportieren...</translation>
    </message>
    <message>
        <source>controller history</source>
        <translation>Steuerungshistorie</translation>
    </message>
    <message>
        <source>export backup</source>
        <translation>Sicherung exportieren</translation>
    </message>
    <message>
        <source>controller</source>
        <translation>Steuerung</translation>
    </message>
    <message>
        <source>last connection</source>
        <translation>letzte Verbindung</translation>
    </message>
    <message>
        <source>filter by caption</source>
        <translation>nach Bezeichnung filtern</translation>
    </message>
    <message>
        <source>time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>entry</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>before</source>
        <translation>vorher</translation>
    </message>
    <message>
        <source>after</source>
        <translation>nachher</translation>
    </message>
    <message>
        <source>outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>a new history was started: the damaged one is now %1</source>
        <translation>eine neue Historie wurde begonnen: die beschädigte ist jetzt %1</translation>
    </message>
    <message>
        <source>history off: %1: %2</source>
        <translation>Historie aus: %1: %2</translation>
    </message>
    <message>
        <source>history read-only: nothing new is recorded, because %1 may not be written (%2)</source>
        <translation>Historie nur lesbar: nichts Neues wird aufgezeichnet, weil %1 nicht geschrieben werden darf (%2)</translation>
    </message>
    <message>
        <source>; it cannot be moved aside: </source>
        <translation>; sie kann nicht beiseitegelegt werden: </translation>
    </message>
    <message>
        <source>none on</source>
        <translation>keines an</translation>
    </message>
    <message>
        <source> (demo)</source>
        <translation> (Demo)</translation>
    </message>
    <message>
        <source>Qt&apos;s SQLite driver is not installed</source>
        <translation>Qts SQLite-Treiber ist nicht installiert</translation>
    </message>
    <message>
        <source>the folder cannot be made</source>
        <translation>der Ordner kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>the database is damaged (</source>
        <translation>die Datenbank ist beschädigt (</translation>
    </message>
    <message>
        <source>%1, and its schema %2 cannot be brought up to date</source>
        <translation>%1, und ihr Schema %2 kann nicht aktualisiert werden</translation>
    </message>
    <message>
        <source>write-ahead logging cannot be switched on</source>
        <translation>Write-Ahead-Logging kann nicht eingeschaltet werden</translation>
    </message>
    <message>
        <source>written by a newer version of the program (schema %1)</source>
        <translation>von einer neueren Programmversion geschrieben (Schema %1)</translation>
    </message>
    <message>
        <source>firmware %1, %2</source>
        <translation>Firmware %1, %2</translation>
    </message>
    <message>
        <source>program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>typed</source>
        <translation>eingetippt</translation>
    </message>
    <message>
        <source>check box</source>
        <translation>Kontrollkästchen</translation>
    </message>
    <message>
        <source>loaded file</source>
        <translation>geladene Datei</translation>
    </message>
    <message>
        <source>compare window</source>
        <translation>Vergleichsfenster</translation>
    </message>
    <message>
        <source>confirmed</source>
        <translation>bestätigt</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>abgelehnt</translation>
    </message>
    <message>
        <source>dropped at close</source>
        <translation>beim Schließen verworfen</translation>
    </message>
    <message>
        <source>written, not confirmed (link lost)</source>
        <translation>geschrieben, nicht bestätigt (Verbindung verloren)</translation>
    </message>
    <message>
        <source>lost: port gone</source>
        <translation>verloren: Port weg</translation>
    </message>
    <message>
        <source>dropped: another controller answered</source>
        <translation>verworfen: eine andere Steuerung antwortete</translation>
    </message>
</context>
<context>
    <name>LinkMonitor</name>
    <message>
        <source>exchanges</source>
        <translation>Austausche</translation>
    </message>
    <message>
        <source>exchanges per second</source>
        <translation>Austausche je Sekunde</translation>
    </message>
    <message>
        <source>time-outs</source>
        <translation>Zeitüberschreitungen</translation>
    </message>
    <message>
        <source>bad replies</source>
        <translation>fehlerhafte Antworten</translation>
    </message>
    <message>
        <source>refusals</source>
        <translation>Zurückweisungen</translation>
    </message>
    <message>
        <source>recoveries</source>
        <translation>Wiederaufnahmen</translation>
    </message>
    <message>
        <source>bytes out</source>
        <translation>Bytes gesendet</translation>
    </message>
    <message>
        <source>bytes in</source>
        <translation>Bytes empfangen</translation>
    </message>
    <message>
        <source>line use</source>
        <translation>Leitungsauslastung</translation>
    </message>
    <message>
        <source>unconfirmed changes</source>
        <translation>unbestätigte Änderungen</translation>
    </message>
    <message>
        <source>time connected</source>
        <translation>verbunden seit</translation>
    </message>
    <message>
        <source>link monitor...</source>
        <translation>Verbindungsmonitor...</translation>
    </message>
    <message>
        <source>link monitor</source>
        <translation>Verbindungsmonitor</translation>
    </message>
    <message>
        <source>Traffic</source>
        <translation>Verkehr</translation>
    </message>
    <message>
        <source>Figures</source>
        <translation>Kennzahlen</translation>
    </message>
    <message>
        <source>Trend</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>%1 could not be saved: %2</source>
        <translation>%1 konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>meaning</source>
        <translation>Bedeutung</translation>
    </message>
    <message>
        <source>errors only</source>
        <translation>nur Fehler</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>anhalten</translation>
    </message>
    <message>
        <source>save as...</source>
        <translation>speichern unter...</translation>
    </message>
    <message>
        <source>save traffic</source>
        <translation>Verkehr speichern</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>s since start</source>
        <translation>s seit Beginn</translation>
    </message>
    <message>
        <source>last minute</source>
        <translation>letzte Minute</translation>
    </message>
    <message>
        <source>last %1 minutes</source>
        <translation>letzte %1 Minuten</translation>
    </message>
    <message>
        <source>save as CSV...</source>
        <translation>als CSV speichern...</translation>
    </message>
    <message>
        <source>save as PNG...</source>
        <translation>als PNG speichern...</translation>
    </message>
    <message>
        <source>save trend as CSV</source>
        <translation>Verlauf als CSV speichern</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>save trend as PNG</source>
        <translation>Verlauf als PNG speichern</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>the image could not be made</source>
        <translation>das Bild konnte nicht erstellt werden</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Error in SUB: </source>
        <translation>Fehler in SUB: </translation>
    </message>
    <message>
        <source>Error No.: </source>
        <translation>Fehler Nr.: </translation>
    </message>
    <message>
        <source>Command: </source>
        <translation>Befehl: </translation>
    </message>
    <message>
        <source>Invalid Value</source>
        <translation>Ungültiger Wert</translation>
    </message>
    <message>
        <source>Hallo: </source>
        <translation>Hallo: </translation>
    </message>
    <message>
        <source>The connected device does not answer.</source>
        <translation>Das angeschlossene Gerät antwortet nicht.</translation>
    </message>
    <message>
        <source>The selected port does not exist!</source>
        <translation>Der gewählte Port existiert nicht!</translation>
    </message>
    <message>
        <source>Serial port opened: COM </source>
        <translation>Serieller Port geöffnet: COM </translation>
    </message>
    <message>
        <source>Could not find a COM port to open.</source>
        <translation>Kein COM-Port zum Öffnen gefunden.</translation>
    </message>
    <message>
        <source>I could not find a connected device.<byte value="xd"/>This can have the following reasons:<byte value="xd"/> - The device is not connected to a serial port,<byte value="xd"/> - the COM-port is used by an other application.</source>
        <translation>Es wurde kein angeschlossenes Gerät gefunden.<byte value="xd"/>Das kann folgende Gründe haben:<byte value="xd"/> - Das Gerät ist an keinen seriellen Port angeschlossen,<byte value="xd"/> - der COM-Port wird von einer anderen Anwendung benutzt.</translation>
    </message>
    <message>
        <source>: The received character string could not be attached.</source>
        <translation>: Die empfangene Zeichenkette konnte nicht angehängt werden.</translation>
    </message>
    <message>
        <source> - The Controller sent rubbish!</source>
        <translation> - Die Steuerung sendete unsinnige Daten!</translation>
    </message>
    <message>
        <source>Verify error while writing to EEPROM!</source>
        <translation>Prüffehler beim Schreiben ins EEPROM!</translation>
    </message>
    <message>
        <source> - Feedback unknown!</source>
        <translation> - Rückmeldung unbekannt!</translation>
    </message>
    <message>
        <source>Possibly all ports are used by other applications.</source>
        <translation>Möglicherweise werden alle Ports von anderen Anwendungen benutzt.</translation>
    </message>
    <message>
        <source>Testing Port No. </source>
        <translation>Teste Port Nr. </translation>
    </message>
    <message>
        <source>Selected port is used by an other application or does not exist: Select an other Port.</source>
        <translation>Der gewählte Port wird von einer anderen Anwendung benutzt oder existiert nicht: Wählen Sie einen anderen Port.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Velto Steuerungstechnik GmbH<byte value="xd"/>70173 Stuttgart, Germany</source>
        <translation><byte value="xd"/>Velto Steuerungstechnik GmbH<byte value="xd"/>70173 Stuttgart, Deutschland</translation>
    </message>
</context>
<context>
    <name>NetworkPort</name>
    <message>
        <source>network port</source>
        <translation>Netzwerk-Port</translation>
    </message>
    <message>
        <source>e.g. 192.168.1.20 or cabinet-7.local</source>
        <translation>z. B. 192.168.1.20 oder schrank-7.local</translation>
    </message>
    <message>
        <source>RFC 2217 (Telnet, sets 19200 8N1)</source>
        <translation>RFC 2217 (Telnet, stellt 19200 8N1 ein)</translation>
    </message>
    <message>
        <source>raw TCP (line set on the server)</source>
        <translation>reines TCP (Leitung am Server eingestellt)</translation>
    </message>
    <message>
        <source>connect</source>
        <translation>verbinden</translation>
    </message>
    <message>
        <source>last used:</source>
        <translation>zuletzt benutzt:</translation>
    </message>
    <message>
        <source>host:</source>
        <translation>Host:</translation>
    </message>
    <message>
        <source>port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>kind:</source>
        <translation>Art:</translation>
    </message>
</context>
<context>
    <name>Parameter</name>
    <message>
        <source>Speed Calibration</source>
        <translation>Drehzahlabgleich</translation>
    </message>
    <message>
        <source>Positioning Speed</source>
        <translation>Positioniergeschwindigkeit</translation>
    </message>
    <message>
        <source>Positioning Speed Delay</source>
        <translation>Positionierverzögerung</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>Softwareversion</translation>
    </message>
    <message>
        <source>manual speed</source>
        <translation>Handgeschwindigkeit</translation>
    </message>
    <message>
        <source>set distance</source>
        <translation>Sollabstand</translation>
    </message>
    <message>
        <source>window &apos;InPos.&apos;</source>
        <translation>Fenster &apos;InPos.&apos;</translation>
    </message>
    <message>
        <source>Proportional gain (P)</source>
        <translation>Proportionalverstärkung (P)</translation>
    </message>
    <message>
        <source>Integral gain (I)</source>
        <translation>Integralverstärkung (I)</translation>
    </message>
    <message>
        <source>Differential gain (D)</source>
        <translation>Differentialverstärkung (D)</translation>
    </message>
    <message>
        <source>Output Offset</source>
        <translation>Ausgangsoffset</translation>
    </message>
    <message>
        <source>Armature Voltage</source>
        <translation>Ankerspannung</translation>
    </message>
    <message>
        <source>IxR Compensation</source>
        <translation>IxR-Kompensation</translation>
    </message>
    <message>
        <source>nom. Tacho Voltage</source>
        <translation>Nenn-Tachospannung</translation>
    </message>
    <message>
        <source>Current Limit</source>
        <translation>Strombegrenzung</translation>
    </message>
    <message>
        <source>Reserve</source>
        <translation>Reserve</translation>
    </message>
    <message>
        <source>Loop Gain Cap.</source>
        <translation>Kreisverst. kap.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>inputs inverted</source>
        <translation>Eingänge invertiert</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>quick positioning delay</source>
        <translation>Verzögerung Schnellpositionierung</translation>
    </message>
    <message>
        <source>ign. hight factor</source>
        <translation>Faktor Zündhöhe</translation>
    </message>
    <message>
        <source>ignition time</source>
        <translation>Zündzeit</translation>
    </message>
    <message>
        <source>scale distance</source>
        <translation>Abstandsskalierung</translation>
    </message>
    <message>
        <source>output hysteresis</source>
        <translation>Ausgangshysterese</translation>
    </message>
    <message>
        <source>number of corrected data sets</source>
        <translation>Anzahl korrigierter Datensätze</translation>
    </message>
    <message>
        <source>ignition height bypass time</source>
        <translation>Überbrückungszeit Zündhöhe</translation>
    </message>
    <message>
        <source>Loop Gain Arc.</source>
        <translation>Kreisverst. Lichtb.</translation>
    </message>
    <message>
        <source>voltage scale</source>
        <translation>Spannungsskalierung</translation>
    </message>
    <message>
        <source>set voltage</source>
        <translation>Sollspannung</translation>
    </message>
    <message>
        <source>kerf treshold</source>
        <translation>Schnittfugenschwelle</translation>
    </message>
    <message>
        <source>Capacitiv</source>
        <translation>Kapazitiv</translation>
    </message>
    <message>
        <source>Sensor Settings</source>
        <translation>Sensoreinstellungen</translation>
    </message>
    <message>
        <source>Ignition Height Settings</source>
        <translation>Zündhöhe</translation>
    </message>
    <message>
        <source>Arc sense</source>
        <translation>Lichtbogen</translation>
    </message>
    <message>
        <source>Arc voltage settings</source>
        <translation>Lichtbogenspannung</translation>
    </message>
    <message>
        <source>Motor control</source>
        <translation>Motorregelung</translation>
    </message>
    <message>
        <source>Speed Feedback</source>
        <translation>Drehzahlrückführung</translation>
    </message>
    <message>
        <source>Misc. Functions</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Inputs Inverted</source>
        <translation>Eingänge invertiert</translation>
    </message>
    <message>
        <source>Tachy Mode</source>
        <translation>Tacho-Modus</translation>
    </message>
    <message>
        <source>Speed Regulator Test-Mode</source>
        <translation>Testmodus Drehzahlregler</translation>
    </message>
    <message>
        <source>Disable &apos;InPos&apos; on &apos;Sensor-Tx-Error&apos;</source>
        <translation>&apos;InPos&apos; aus bei &apos;Sensor-Tx-Fehler&apos;</translation>
    </message>
    <message>
        <source>Feed Controller Mode</source>
        <translation>Vorschubregler-Modus</translation>
    </message>
    <message>
        <source>Disable Distance Remote Control</source>
        <translation>Abstandsfernsteuerung aus</translation>
    </message>
    <message>
        <source>Use the external Distance Sensor Input</source>
        <translation>Externer Abstandssensor</translation>
    </message>
    <message>
        <source>lower limit switch</source>
        <translation>unterer Endschalter</translation>
    </message>
    <message>
        <source>Upper Limit Switch</source>
        <translation>oberer Endschalter</translation>
    </message>
    <message>
        <source>Signal &apos;Up&apos;</source>
        <translation>Signal &apos;Auf&apos;</translation>
    </message>
    <message>
        <source>Signal &apos;Down&apos;</source>
        <translation>Signal &apos;Ab&apos;</translation>
    </message>
    <message>
        <source>Signal &apos;Manual Mode&apos;</source>
        <translation>Signal &apos;Handbetrieb&apos;</translation>
    </message>
    <message>
        <source>Internal Switch &apos;Up&apos;</source>
        <translation>Interner Schalter &apos;Auf&apos;</translation>
    </message>
    <message>
        <source>Internal Switch &apos;Down&apos;</source>
        <translation>Interner Schalter &apos;Ab&apos;</translation>
    </message>
    <message>
        <source>Internal Switch &apos;Stop&apos;</source>
        <translation>Interner Schalter &apos;Stopp&apos;</translation>
    </message>
</context>
<context>
    <name>ParameterFile</name>
    <message>
        <source>Parameter files (*.txt)</source>
        <translation>Parameterdateien (*.txt)</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>a pipe (FIFO)</source>
        <translation>eine Pipe (FIFO)</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>a link</source>
        <translation>ein Link</translation>
    </message>
    <message>
        <source>it is %1, not a regular file</source>
        <translation>es ist %1, keine normale Datei</translation>
    </message>
    <message>
        <source>unknown key</source>
        <translation>unbekannter Schlüssel</translation>
    </message>
    <message>
        <source>no number</source>
        <translation>keine Zahl</translation>
    </message>
    <message>
        <source>must be between </source>
        <translation>erlaubt: </translation>
    </message>
    <message>
        <source> and </source>
        <translation> bis </translation>
    </message>
    <message>
        <source>read only</source>
        <translation>nur lesbar</translation>
    </message>
    <message>
        <source>given again, first in line %1</source>
        <translation>erneut angegeben, zuerst in Zeile %1</translation>
    </message>
    <message>
        <source>kept by the controller</source>
        <translation>von der Steuerung festgehalten</translation>
    </message>
    <message>
        <source>eight check boxes 0 or 1 expected</source>
        <translation>acht Kästchen 0 oder 1 erwartet</translation>
    </message>
    <message>
        <source>line %1: %2: %3 (%4)</source>
        <translation>Zeile %1: %2: %3 (%4)</translation>
    </message>
    <message>
        <source>nothing was taken from the file, 1 line fails the check:</source>
        <translation>nichts wurde aus der Datei übernommen, 1 Zeile besteht die Prüfung nicht:</translation>
    </message>
    <message>
        <source>nothing was taken from the file, %1 lines fail the check:</source>
        <translation>nichts wurde aus der Datei übernommen, %1 Zeilen bestehen die Prüfung nicht:</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>the parameter file could not be saved: </source>
        <translation>die Parameterdatei konnte nicht gespeichert werden: </translation>
    </message>
    <message>
        <source>not a parameter file: larger than %1 KiB</source>
        <translation>keine Parameterdatei: größer als %1 KiB</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>Datei nicht vorhanden</translation>
    </message>
    <message>
        <source>the parameter file could not be opened: </source>
        <translation>die Parameterdatei konnte nicht geöffnet werden: </translation>
    </message>
    <message>
        <source>not a parameter file: it is no text (UTF-16 or binary)</source>
        <translation>keine Parameterdatei: sie ist kein Text (UTF-16 oder binär)</translation>
    </message>
    <message>
        <source>not a parameter file: no line names a parameter</source>
        <translation>keine Parameterdatei: keine Zeile nennt einen Parameter</translation>
    </message>
    <message>
        <source>no space left on the device</source>
        <translation>kein Platz mehr auf dem Datenträger</translation>
    </message>
    <message>
        <source>the file could not be written (%1)</source>
        <translation>die Datei konnte nicht geschrieben werden (%1)</translation>
    </message>
    <message>
        <source>the file could not be created (%1)</source>
        <translation>die Datei konnte nicht angelegt werden (%1)</translation>
    </message>
</context>
<context>
    <name>Ports</name>
    <message>
        <source>&amp;Communication</source>
        <translation>&amp;Kommunikation</translation>
    </message>
    <message>
        <source>dummy</source>
        <translation>Platzhalter</translation>
    </message>
    <message>
        <source>other port...</source>
        <translation>anderer Port...</translation>
    </message>
    <message>
        <source>network port...</source>
        <translation>Netzwerk-Port...</translation>
    </message>
    <message>
        <source>demo controller</source>
        <translation>Demo-Steuerung</translation>
    </message>
    <message>
        <source>find controller</source>
        <translation>Steuerung suchen</translation>
    </message>
    <message>
        <source>the server refuses the COM port option (RFC 2217)</source>
        <translation>der Server lehnt die COM-Port-Option ab (RFC 2217)</translation>
    </message>
    <message>
        <source>the server confirmed the %1 with %2 value bytes instead of %3</source>
        <translation>der Server bestätigte %1 mit %2 Wertbytes statt %3</translation>
    </message>
    <message>
        <source>the server set %1 %2 where %3 was asked for</source>
        <translation>der Server stellte %1 %2 ein, verlangt war %3</translation>
    </message>
    <message>
        <source>no serial port to search</source>
        <translation>kein serieller Port zum Durchsuchen</translation>
    </message>
    <message>
        <source>%1 (group &quot;%2&quot;)</source>
        <translation>%1 (Gruppe &quot;%2&quot;)</translation>
    </message>
    <message>
        <source>no QX57 controller answered</source>
        <translation>keine QX57-Steuerung hat geantwortet</translation>
    </message>
    <message>
        <source>port is not available</source>
        <translation>Port ist nicht verfügbar</translation>
    </message>
    <message>
        <source>: the port is busy, another program uses it</source>
        <translation>: der Port ist belegt, ein anderes Programm benutzt ihn</translation>
    </message>
    <message>
        <source>no permission to open </source>
        <translation>keine Berechtigung zum Öffnen von </translation>
    </message>
    <message>
        <source>port is not available any more: </source>
        <translation>Port ist nicht mehr verfügbar: </translation>
    </message>
    <message>
        <source>connection refused</source>
        <translation>Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>no such host</source>
        <translation>Host unbekannt</translation>
    </message>
    <message>
        <source>the server closed the connection</source>
        <translation>der Server hat die Verbindung geschlossen</translation>
    </message>
    <message>
        <source>timed out</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <source>cannot connect to %1: the server speaks Telnet: use %2</source>
        <translation>keine Verbindung zu %1: der Server spricht Telnet: %2 verwenden</translation>
    </message>
    <message>
        <source>no connection within %1 s</source>
        <translation>keine Verbindung innerhalb von %1 s</translation>
    </message>
    <message>
        <source>the server did not confirm the line settings within %1 s (is it a raw TCP port? then use tcp://)</source>
        <translation>der Server hat die Leitungseinstellungen nicht innerhalb von %1 s bestätigt (ist es ein reiner TCP-Port? dann tcp:// verwenden)</translation>
    </message>
    <message>
        <source>cannot connect to %1: %2</source>
        <translation>keine Verbindung zu %1: %2</translation>
    </message>
    <message>
        <source>close port</source>
        <translation>Port schließen</translation>
    </message>
    <message>
        <source>maker: </source>
        <translation>Hersteller: </translation>
    </message>
    <message>
        <source>USB serial number: </source>
        <translation>USB-Seriennummer: </translation>
    </message>
    <message>
        <source>the adapter was pulled out</source>
        <translation>der Adapter wurde abgezogen</translation>
    </message>
    <message>
        <source>the line was closed at its far end</source>
        <translation>die Leitung wurde am anderen Ende geschlossen</translation>
    </message>
</context>
<context>
    <name>SetupReport</name>
    <message>
        <source>setup report</source>
        <translation>Einrichtungsbericht</translation>
    </message>
    <message>
        <source>save setup report</source>
        <translation>Einrichtungsbericht speichern</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>this connection</source>
        <translation>dieser Verbindung</translation>
    </message>
    <message>
        <source>the last backup</source>
        <translation>der letzten Sicherung</translation>
    </message>
    <message>
        <source>a date:</source>
        <translation>einem Datum:</translation>
    </message>
    <message>
        <source>reading the controller history...</source>
        <translation>lese die Steuerungshistorie...</translation>
    </message>
    <message>
        <source>trend of the last</source>
        <translation>Verlauf der letzten</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>the link monitor has recorded no trend</source>
        <translation>der Verbindungsmonitor hat keinen Verlauf aufgezeichnet</translation>
    </message>
    <message>
        <source>technician:</source>
        <translation>Techniker:</translation>
    </message>
    <message>
        <source>remark:</source>
        <translation>Bemerkung:</translation>
    </message>
    <message>
        <source>changes since:</source>
        <translation>Änderungen seit:</translation>
    </message>
    <message>
        <source>include:</source>
        <translation>einschließen:</translation>
    </message>
    <message>
        <source>save as PDF...</source>
        <translation>als PDF speichern...</translation>
    </message>
    <message>
        <source>print...</source>
        <translation>drucken...</translation>
    </message>
    <message>
        <source>setup report...</source>
        <translation>Einrichtungsbericht...</translation>
    </message>
    <message>
        <source>the controller history does not know this controller yet</source>
        <translation>die Steuerungshistorie kennt diese Steuerung noch nicht</translation>
    </message>
    <message>
        <source>the history holds %1 changes and %2 backups of this controller</source>
        <translation>die Historie enthält %1 Änderungen und %2 Sicherungen dieser Steuerung</translation>
    </message>
    <message>
        <source>demo controller</source>
        <translation>Demo-Steuerung</translation>
    </message>
    <message>
        <source>the last %1 min</source>
        <translation>der letzten %1 min</translation>
    </message>
    <message>
        <source>The setup report could not be saved:
</source>
        <translation>Der Einrichtungsbericht konnte nicht gespeichert werden:
</translation>
    </message>
    <message>
        <source>Setup report %1</source>
        <translation>Einrichtungsbericht %1</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>typed</source>
        <translation>eingetippt</translation>
    </message>
    <message>
        <source>check box</source>
        <translation>Kontrollkästchen</translation>
    </message>
    <message>
        <source>loaded file</source>
        <translation>geladene Datei</translation>
    </message>
    <message>
        <source>loaded file %1</source>
        <translation>geladene Datei %1</translation>
    </message>
    <message>
        <source>compare window</source>
        <translation>Vergleichsfenster</translation>
    </message>
    <message>
        <source>program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>confirmed</source>
        <translation>bestätigt</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>abgelehnt</translation>
    </message>
    <message>
        <source>dropped at close</source>
        <translation>beim Schließen verworfen</translation>
    </message>
    <message>
        <source>written, not confirmed (link lost)</source>
        <translation>geschrieben, nicht bestätigt (Verbindung verloren)</translation>
    </message>
    <message>
        <source>lost: port gone</source>
        <translation>verloren: Port weg</translation>
    </message>
    <message>
        <source>dropped: another controller answered</source>
        <translation>verworfen: eine andere Steuerung antwortete</translation>
    </message>
    <message>
        <source>Setup report</source>
        <translation>Einrichtungsbericht</translation>
    </message>
    <message>
        <source>date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>technician</source>
        <translation>Techniker</translation>
    </message>
    <message>
        <source>remark</source>
        <translation>Bemerkung</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Steuerung</translation>
    </message>
    <message>
        <source>serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>connected since</source>
        <translation>verbunden seit</translation>
    </message>
    <message>
        <source>not offered by this firmware</source>
        <translation>von dieser Firmware nicht angeboten</translation>
    </message>
    <message>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>was %1 in the backup</source>
        <translation>in der Sicherung %1</translation>
    </message>
    <message>
        <source>live value</source>
        <translation>laufender Wert</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Marked: differs from the backup of %1.</source>
        <translation>Markiert: weicht von der Sicherung vom %1 ab.</translation>
    </message>
    <message>
        <source>parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>limits</source>
        <translation>Grenzen</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Änderungen</translation>
    </message>
    <message>
        <source>Not known: the controller history could not be read (%1).</source>
        <translation>Nicht bekannt: die Steuerungshistorie konnte nicht gelesen werden (%1).</translation>
    </message>
    <message>
        <source>Changes since %1</source>
        <translation>Änderungen seit %1</translation>
    </message>
    <message>
        <source>No changes.</source>
        <translation>Keine Änderungen.</translation>
    </message>
    <message>
        <source>time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>old → new</source>
        <translation>alt → neu</translation>
    </message>
    <message>
        <source>source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Trend of %1</source>
        <translation>Verlauf %1</translation>
    </message>
    <message>
        <source>place, date</source>
        <translation>Ort, Datum</translation>
    </message>
    <message>
        <source>signature</source>
        <translation>Unterschrift</translation>
    </message>
    <message>
        <source>the first connection</source>
        <translation>der ersten Verbindung</translation>
    </message>
    <message>
        <source>the last backup, %1</source>
        <translation>der letzten Sicherung, %1</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>connecting to %1...</source>
        <translation>verbinde mit %1...</translation>
    </message>
    <message>
        <source>device connected:</source>
        <translation>Gerät verbunden:</translation>
    </message>
    <message>
        <source>no QX57 device connected</source>
        <translation>kein QX57-Gerät verbunden</translation>
    </message>
    <message>
        <source>searching for the controller...</source>
        <translation>suche die Steuerung...</translation>
    </message>
    <message>
        <source>waiting for the port to return...</source>
        <translation>warte auf die Rückkehr des Ports...</translation>
    </message>
</context>
<context>
    <name>Traffic</name>
    <message>
        <source>row %1 (%2)</source>
        <translation>Zeile %1 (%2)</translation>
    </message>
    <message>
        <source>frame</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>greeting</source>
        <translation>Begrüßung</translation>
    </message>
    <message>
        <source>version request</source>
        <translation>Versionsanfrage</translation>
    </message>
    <message>
        <source>read request</source>
        <translation>Leseanfrage</translation>
    </message>
    <message>
        <source>L request</source>
        <translation>L-Anfrage</translation>
    </message>
    <message>
        <source>write request</source>
        <translation>Schreibanfrage</translation>
    </message>
    <message>
        <source>address of %1</source>
        <translation>Adresse von %1</translation>
    </message>
    <message>
        <source>address %1</source>
        <translation>Adresse %1</translation>
    </message>
    <message>
        <source>write %1</source>
        <translation>schreibe %1</translation>
    </message>
    <message>
        <source>greeting answer</source>
        <translation>Antwort auf die Begrüßung</translation>
    </message>
    <message>
        <source>address accepted</source>
        <translation>Adresse angenommen</translation>
    </message>
    <message>
        <source>value %1</source>
        <translation>Wert %1</translation>
    </message>
    <message>
        <source>version, first part</source>
        <translation>Version, erster Teil</translation>
    </message>
    <message>
        <source>version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>L acknowledged</source>
        <translation>L bestätigt</translation>
    </message>
    <message>
        <source>write grant</source>
        <translation>Schreiben erlaubt</translation>
    </message>
    <message>
        <source>written</source>
        <translation>geschrieben</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>abgelehnt</translation>
    </message>
    <message>
        <source>unknown answer to a write</source>
        <translation>unbekannte Antwort auf ein Schreiben</translation>
    </message>
    <message>
        <source>answer</source>
        <translation>Antwort</translation>
    </message>
    <message>
        <source>more of the version text</source>
        <translation>weiterer Teil des Versionstexts</translation>
    </message>
    <message>
        <source>too short</source>
        <translation>zu kurz</translation>
    </message>
    <message>
        <source>bad check byte</source>
        <translation>falsches Prüfbyte</translation>
    </message>
    <message>
        <source>unexpected reply</source>
        <translation>unerwartete Antwort</translation>
    </message>
    <message>
        <source>dropped while silent</source>
        <translation>verworfen, während die Steuerung schwieg</translation>
    </message>
    <message>
        <source>%1 ... (%2 bytes)</source>
        <translation>%1 ... (%2 Bytes)</translation>
    </message>
    <message>
        <source>time-out</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <source>recovery &apos;A&apos;</source>
        <translation>Wiederaufnahme &apos;A&apos;</translation>
    </message>
    <message>
        <source>port opened</source>
        <translation>Port geöffnet</translation>
    </message>
    <message>
        <source>port lost</source>
        <translation>Port verloren</translation>
    </message>
    <message>
        <source>port closed</source>
        <translation>Port geschlossen</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Software version of the main controller</source>
        <translation>Softwareversion der Hauptsteuerung</translation>
    </message>
    <message>
        <source>Delay time before before fast distance changing occurs.</source>
        <translation>Verzögerung, bevor der schnelle Abstandswechsel einsetzt.</translation>
    </message>
    <message>
        <source>Igition hight = this factor * normal hight</source>
        <translation>Zündhöhe = dieser Faktor * normale Höhe</translation>
    </message>
    <message>
        <source>Time on igition hight</source>
        <translation>Zeit auf Zündhöhe</translation>
    </message>
    <message>
        <source>After changing this value please re-callibrate the sensor system of the QX57-2.</source>
        <translation>Nach Ändern dieses Werts bitte das Sensorsystem der QX57-2 neu kalibrieren.</translation>
    </message>
    <message>
        <source>Bypass Time: Prevents the &quot;InPos&quot; output to switch-off when moving from ignition height to the normal height while this time.</source>
        <translation>Überbrückungszeit: Verhindert, dass der Ausgang &quot;InPos&quot; während dieser Zeit beim Wechsel von Zündhöhe auf normale Höhe abschaltet.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>load parameters</source>
        <translation>Parameter laden</translation>
    </message>
    <message>
        <source>compare with file...</source>
        <translation>mit Datei vergleichen...</translation>
    </message>
    <message>
        <source>save parameters</source>
        <translation>Parameter speichern</translation>
    </message>
    <message>
        <source>teminate</source>
        <translation>beenden</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>open parameter file (save)</source>
        <translation>Parameterdatei öffnen (speichern)</translation>
    </message>
    <message>
        <source>open parameter file (load)</source>
        <translation>Parameterdatei öffnen (laden)</translation>
    </message>
    <message>
        <source>other port</source>
        <translation>anderer Port</translation>
    </message>
    <message>
        <source>Device path (e.g. /dev/ttyUSB0 or a pseudo-terminal):</source>
        <translation>Gerätepfad (z. B. /dev/ttyUSB0 oder ein Pseudo-Terminal):</translation>
    </message>
    <message>
        <source> (the controller does not answer: its values are not known)</source>
        <translation> (die Steuerung antwortet nicht: ihre Werte sind nicht bekannt)</translation>
    </message>
    <message>
        <source>%1 for controller %2 %3 not written to controller %4: %5</source>
        <translation>%1 für Steuerung %2 %3 nicht an Steuerung %4 geschrieben: %5</translation>
    </message>
    <message>
        <source>1 change</source>
        <translation>1 Änderung</translation>
    </message>
    <message>
        <source>%1 changes</source>
        <translation>%1 Änderungen</translation>
    </message>
    <message>
        <source>was</source>
        <translation>wurde</translation>
    </message>
    <message>
        <source>were</source>
        <translation>wurden</translation>
    </message>
    <message>
        <source>with firmware %1</source>
        <translation>mit Firmware %1</translation>
    </message>
</context>
</TS>
