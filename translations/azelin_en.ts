<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>azelin::ControllerPassText</name>
    <message>
        <source>The controller keeps no table: a go-to every tick</source>
        <translation>The controller keeps no table: a go-to every tick</translation>
    </message>
    <message>
        <source>The controller holds the pass: pair %1 of %2, waiting</source>
        <translation>The controller holds the pass: pair %1 of %2, waiting</translation>
    </message>
    <message>
        <source>The controller holds the pass: pair %1 of %2</source>
        <translation>The controller holds the pass: pair %1 of %2</translation>
    </message>
    <message>
        <source>Pass taken back: the antenna left the table&apos;s path</source>
        <translation>Pass taken back: the antenna left the table&apos;s path</translation>
    </message>
    <message>
        <source>Pass taken back: the table is off the parent&apos;s clock</source>
        <translation>Pass taken back: the table is off the parent&apos;s clock</translation>
    </message>
    <message>
        <source>Pass taken back: the controller lost the table</source>
        <translation>Pass taken back: the controller lost the table</translation>
    </message>
    <message>
        <source>Pass taken back from the controller</source>
        <translation>Pass taken back from the controller</translation>
    </message>
</context>
<context>
    <name>azelin::CoreMessages</name>
    <message>
        <source>Invalid data type for &apos;%1&apos;</source>
        <translation>Invalid data type for &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid %2 value (%3)</source>
        <translation>&apos;%1&apos; is not a valid %2 value (%3)</translation>
    </message>
    <message>
        <source>%1: line %2, column %3: %4</source>
        <translation>%1: line %2, column %3: %4</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid element name</source>
        <translation>&apos;%1&apos; is not a valid element name</translation>
    </message>
    <message>
        <source>Node &quot;%1&quot; not found</source>
        <translation>Node &quot;%1&quot; not found</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>List index out of bounds (%1)</translation>
    </message>
    <message>
        <source>the rotator link is not open</source>
        <translation>the rotator link is not open</translation>
    </message>
    <message>
        <source>cannot open</source>
        <translation>cannot open</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>clear</translation>
    </message>
    <message>
        <source>cannot clear</source>
        <translation>cannot clear</translation>
    </message>
    <message>
        <source>read</source>
        <translation>read</translation>
    </message>
    <message>
        <source>write</source>
        <translation>write</translation>
    </message>
    <message>
        <source>cannot write</source>
        <translation>cannot write</translation>
    </message>
    <message>
        <source>%1: write time-out</source>
        <translation>%1: write time-out</translation>
    </message>
    <message>
        <source>cannot read</source>
        <translation>cannot read</translation>
    </message>
    <message>
        <source>%1: cannot %2, the port is not open</source>
        <translation>%1: cannot %2, the port is not open</translation>
    </message>
    <message>
        <source>%1: larger than 16 MiB, not read</source>
        <translation>%1: larger than 16 MiB, not read</translation>
    </message>
    <message>
        <source>no limits in the answer to \dump_state</source>
        <translation>no limits in the answer to \dump_state</translation>
    </message>
    <message>
        <source>cannot send %1, the connection is not open</source>
        <translation>cannot send %1, the connection is not open</translation>
    </message>
    <message>
        <source>cannot send %1</source>
        <translation>cannot send %1</translation>
    </message>
    <message>
        <source>the connection was lost while waiting for the answer to %1</source>
        <translation>the connection was lost while waiting for the answer to %1</translation>
    </message>
    <message>
        <source>rotctld at %1: %2 (%3)</source>
        <translation>rotctld at %1: %2 (%3)</translation>
    </message>
    <message>
        <source>the rotator&apos;s limits, azimuth %1° to %2° and elevation %3° to %4°, hold no go-to; set the rotctld limits in Options</source>
        <translation>the rotator&apos;s limits, azimuth %1° to %2° and elevation %3° to %4°, hold no go-to; set the rotctld limits in Options</translation>
    </message>
    <message>
        <source>rotctld at %1: %2</source>
        <translation>rotctld at %1: %2</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; is not a number</source>
        <translation>%1 &apos;%2&apos; is not a number</translation>
    </message>
    <message>
        <source>MJD &apos;%1&apos; is outside the years 1900 to 2199</source>
        <translation>MJD &apos;%1&apos; is outside the years 1900 to 2199</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; is beyond ±%3°</source>
        <translation>%1 &apos;%2&apos; is beyond ±%3°</translation>
    </message>
    <message>
        <source>Revolution &apos;%1&apos; is not a whole number</source>
        <translation>Revolution &apos;%1&apos; is not a whole number</translation>
    </message>
</context>
<context>
    <name>azelin::MessageBoxes</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>azelin::PassSkyPlot</name>
    <message>
        <source>Sun</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>Moon</source>
        <translation>Moon</translation>
    </message>
</context>
<context>
    <name>azelin::PassViewText</name>
    <message>
        <source>No pass predicted</source>
        <translation>No pass predicted</translation>
    </message>
    <message>
        <source>AOS in </source>
        <translation>AOS in </translation>
    </message>
    <message>
        <source>LOS in </source>
        <translation>LOS in </translation>
    </message>
    <message>
        <source>Pass over</source>
        <translation>Pass over</translation>
    </message>
    <message>
        <source>Duration </source>
        <translation>Duration </translation>
    </message>
    <message>
        <source>Slew %1 s</source>
        <translation>Slew %1 s</translation>
    </message>
    <message>
        <source>: in time</source>
        <translation>: in time</translation>
    </message>
    <message>
        <source> late for AOS</source>
        <translation> late for AOS</translation>
    </message>
    <message>
        <source>Holds %1–%2 at the end of its range, up to %3° behind</source>
        <translation>Holds %1–%2 at the end of its range, up to %3° behind</translation>
    </message>
    <message>
        <source>Swings round at %1 with the satellite %2° up</source>
        <translation>Swings round at %1 with the satellite %2° up</translation>
    </message>
    <message>
        <source>stays clear of north</source>
        <translation>stays clear of north</translation>
    </message>
    <message>
        <source>crosses north between %1° and %2°</source>
        <translation>crosses north between %1° and %2°</translation>
    </message>
    <message>
        <source>%1: nothing left to track</source>
        <translation>%1: nothing left to track</translation>
    </message>
    <message>
        <source>%1: normal, swings round at the stop</source>
        <translation>%1: normal, swings round at the stop</translation>
    </message>
    <message>
        <source>%1: normal, rotator %2°–%3°</source>
        <translation>%1: normal, rotator %2°–%3°</translation>
    </message>
    <message>
        <source>%1: overlap, rotator %2°–%3°</source>
        <translation>%1: overlap, rotator %2°–%3°</translation>
    </message>
    <message>
        <source>%1: flip, laid over, rotator %2°–%3°</source>
        <translation>%1: flip, laid over, rotator %2°–%3°</translation>
    </message>
    <message>
        <source>%1° at worst, %2 s beyond half the beam</source>
        <translation>%1° at worst, %2 s beyond half the beam</translation>
    </message>
    <message>
        <source>Following the Sun</source>
        <translation>Following the Sun</translation>
    </message>
    <message>
        <source>Following the Moon</source>
        <translation>Following the Moon</translation>
    </message>
    <message>
        <source>Following the parent&apos;s satellite</source>
        <translation>Following the parent&apos;s satellite</translation>
    </message>
    <message>
        <source>; over the zenith at %1</source>
        <translation>; over the zenith at %1</translation>
    </message>
    <message>
        <source>; through the overlap past 360°</source>
        <translation>; through the overlap past 360°</translation>
    </message>
    <message>
        <source>behind the horizon %1</source>
        <translation>behind the horizon %1</translation>
    </message>
    <message>
        <source>in a keep-out zone %1</source>
        <translation>in a keep-out zone %1</translation>
    </message>
    <message>
        <source>Waits %1–%2 outside a keep-out zone, up to %3° off</source>
        <translation>Waits %1–%2 outside a keep-out zone, up to %3° off</translation>
    </message>
</context>
<context>
    <name>azelin::PassViewWindow</name>
    <message>
        <source>Pass view</source>
        <translation>Pass view</translation>
    </message>
    <message>
        <source>Use the measured speeds</source>
        <translation>Use the measured speeds</translation>
    </message>
</context>
<context>
    <name>azelin::StationZones</name>
    <message>
        <source>write it as A1-A2:E, such as 100-160:20</source>
        <translation>write it as A1-A2:E, such as 100-160:20</translation>
    </message>
    <message>
        <source>its azimuths are whole degrees from 0 to 360</source>
        <translation>its azimuths are whole degrees from 0 to 360</translation>
    </message>
    <message>
        <source>its elevation is a whole degree from 1 to 90</source>
        <translation>its elevation is a whole degree from 1 to 90</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a zone: %2</source>
        <translation>&apos;%1&apos; is not a zone: %2</translation>
    </message>
    <message>
        <source>Horizon</source>
        <translation>Horizon</translation>
    </message>
    <message>
        <source>Keep-out zones</source>
        <translation>Keep-out zones</translation>
    </message>
    <message>
        <source>Parking at %1°, %2° points the antenna into the keep-out zone %3</source>
        <translation>Parking at %1°, %2° points the antenna into the keep-out zone %3</translation>
    </message>
</context>
<context>
    <name>azelin::TAboutBox</name>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>情報の取得に失敗しました</source>
        <translation>Could not read the version information</translation>
    </message>
</context>
<context>
    <name>azelin::TMain</name>
    <message>
        <source> Not found</source>
        <translation> Not found</translation>
    </message>
    <message>
        <source>ELEM.Txt Invalid format.</source>
        <translation>ELEM.Txt Invalid format.</translation>
    </message>
    <message>
        <source>をOpenできません</source>
        <translation> cannot be opened</translation>
    </message>
    <message>
        <source>Error =</source>
        <translation>Error =</translation>
    </message>
    <message>
        <source>Satllite</source>
        <translation>Satellite</translation>
    </message>
    <message>
        <source>Az.</source>
        <translation>Az.</translation>
    </message>
    <message>
        <source>El.</source>
        <translation>El.</translation>
    </message>
    <message>
        <source>Azelin on CALSAT32</source>
        <translation>Azelin on CALSAT32</translation>
    </message>
    <message>
        <source>Antenna</source>
        <translation>Antenna</translation>
    </message>
    <message>
        <source>Rotator</source>
        <translation>Rotator</translation>
    </message>
    <message>
        <source>&amp;Tracking On</source>
        <translation>&amp;Tracking On</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Go to Parking</source>
        <translation>Go to Parking</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>AboutBox</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>GS232</source>
        <translation>GS232</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Invalid floating point operation</translation>
    </message>
    <message>
        <source>親APPのInifileが読めません</source>
        <translation>Cannot read the INI file of the parent program</translation>
    </message>
    <message>
        <source>CALSAT32のレジストリが読めません</source>
        <translation>Cannot read the registry of CALSAT32</translation>
    </message>
    <message>
        <source>&amp;Tracking Off</source>
        <translation>&amp;Tracking Off</translation>
    </message>
    <message>
        <source>Parent</source>
        <translation>Parent</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>Pass</translation>
    </message>
    <message>
        <source>No elements for %1</source>
        <translation>No elements for %1</translation>
    </message>
    <message>
        <source>the 450° overlap needs a max_az of 450 or more</source>
        <translation>the 450° overlap needs a max_az of 450 or more</translation>
    </message>
    <message>
        <source>the 180° flip needs a max_el of 180 or more</source>
        <translation>the 180° flip needs a max_el of 180 or more</translation>
    </message>
    <message>
        <source>rotctld refused &quot;%1&quot; with Hamlib error %2</source>
        <translation>rotctld refused &quot;%1&quot; with Hamlib error %2</translation>
    </message>
    <message>
        <source>rotctld&apos;s reply to &quot;%1&quot; was cut short</source>
        <translation>rotctld&apos;s reply to &quot;%1&quot; was cut short</translation>
    </message>
    <message>
        <source>The rotator reports %1 = %2, but %3; passes are driven in normal mode</source>
        <translation>The rotator reports %1 = %2, but %3; passes are driven in normal mode</translation>
    </message>
    <message>
        <source>Pass view</source>
        <translation>Pass view</translation>
    </message>
    <message>
        <source> Too large (over 16 MiB), not read</source>
        <translation> Too large (over 16 MiB), not read</translation>
    </message>
    <message>
        <source>Waiting to start: %1</source>
        <translation>Waiting to start: %1</translation>
    </message>
    <message>
        <source>Point at</source>
        <translation>Point at</translation>
    </message>
    <message>
        <source>The parent&apos;s satellite</source>
        <translation>The parent&apos;s satellite</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>Moon</source>
        <translation>Moon</translation>
    </message>
    <message>
        <source>Calibrate on the Sun or Moon</source>
        <translation>Calibrate on the Sun or Moon</translation>
    </message>
    <message>
        <source>Sun below the horizon: not followed</source>
        <translation>Sun below the horizon: not followed</translation>
    </message>
    <message>
        <source>Moon below the horizon: not followed</source>
        <translation>Moon below the horizon: not followed</translation>
    </message>
    <message>
        <source>Sun below the horizon: not followed, rises %1</source>
        <translation>Sun below the horizon: not followed, rises %1</translation>
    </message>
    <message>
        <source>Moon below the horizon: not followed, rises %1</source>
        <translation>Moon below the horizon: not followed, rises %1</translation>
    </message>
    <message>
        <source>The loop does not tick: /Main/Interval is 0</source>
        <translation>The loop does not tick: /Main/Interval is 0</translation>
    </message>
    <message>
        <source>A keep-out zone is ahead: not turned</source>
        <translation>A keep-out zone is ahead: not turned</translation>
    </message>
    <message>
        <source>Stopped short of a keep-out zone</source>
        <translation>Stopped short of a keep-out zone</translation>
    </message>
    <message>
        <source>Line %1 of the element set of &apos;%2&apos; fails its checksum (%3)</source>
        <translation>Line %1 of the element set of &apos;%2&apos; fails its checksum (%3)</translation>
    </message>
    <message>
        <source> (a folder, not a file)</source>
        <translation> (a folder, not a file)</translation>
    </message>
    <message>
        <source>The orbit of &apos;%1&apos; runs through the Earth: no pass to predict</source>
        <translation>The orbit of &apos;%1&apos; runs through the Earth: no pass to predict</translation>
    </message>
    <message>
        <source> (no element set of &apos;%1&apos; in %2)</source>
        <translation> (no element set of &apos;%1&apos; in %2)</translation>
    </message>
    <message>
        <source> (the reply %1 is not a position)</source>
        <translation> (the reply %1 is not a position)</translation>
    </message>
    <message>
        <source>No pass of %1 in the next %2 hours</source>
        <translation>No pass of %1 in the next %2 hours</translation>
    </message>
    <message>
        <source>Stands at Az=%1° El=%2°, never sets</source>
        <translation>Stands at Az=%1° El=%2°, never sets</translation>
    </message>
    <message>
        <source>%1  (elements %2 days old)</source>
        <translation>%1  (elements %2 days old)</translation>
    </message>
    <message>
        <source>Rotator lost since %1: tried every %2 s</source>
        <translation>Rotator lost since %1: tried every %2 s</translation>
    </message>
    <message>
        <source>Rotator lost since %1: reconnecting</source>
        <translation>Rotator lost since %1: reconnecting</translation>
    </message>
    <message>
        <source>Rotator: no answer since %1</source>
        <translation>Rotator: no answer since %1</translation>
    </message>
    <message>
        <source>The pass record cannot be written: %1</source>
        <translation>The pass record cannot be written: %1</translation>
    </message>
</context>
<context>
    <name>azelin::TOptions</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>INI file (*.*) (*.INI *.ini)</source>
        <translation>INI file (*.*) (*.INI *.ini)</translation>
    </message>
    <message>
        <source>Text file (*.*) (*.TXT *.txt)</source>
        <translation>Text file (*.*) (*.TXT *.txt)</translation>
    </message>
    <message>
        <source>%1のレジストリ指定が空白です</source>
        <translation>No registry key is set for %1</translation>
    </message>
    <message>
        <source>%1のレジストリが読めません</source>
        <translation>Cannot read the registry of %1</translation>
    </message>
    <message>
        <source>Com PortのPort No.が誤っています</source>
        <translation>The Port No. on Com port is wrong</translation>
    </message>
    <message>
        <source>%1のINIFILE指定が空白です</source>
        <translation>No INI file is set for %1</translation>
    </message>
    <message>
        <source>%1の%2 ファイルが見つかりません</source>
        <translation>%1: file %2 not found</translation>
    </message>
    <message>
        <source>The rotctld host &apos;%1&apos; is no host name</source>
        <translation>The rotctld host &apos;%1&apos; is no host name</translation>
    </message>
    <message>
        <source>The rotctld port &apos;%1&apos; is not a number from 1 to 65535</source>
        <translation>The rotctld port &apos;%1&apos; is not a number from 1 to 65535</translation>
    </message>
    <message>
        <source>The rotctld limit &apos;%1&apos; is not a number of degrees</source>
        <translation>The rotctld limit &apos;%1&apos; is not a number of degrees</translation>
    </message>
    <message>
        <source>The rotctld azimuth limits need a maximum above the minimum</source>
        <translation>The rotctld azimuth limits need a maximum above the minimum</translation>
    </message>
    <message>
        <source>The rotctld elevation limits need a maximum above the minimum</source>
        <translation>The rotctld elevation limits need a maximum above the minimum</translation>
    </message>
</context>
<context>
    <name>azelin::TOptionsForm</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>Parent App</source>
        <translation>Parent App</translation>
    </message>
    <message>
        <source>INIFILE</source>
        <translation>INIFILE</translation>
    </message>
    <message>
        <source>Refer・・</source>
        <translation>Browse…</translation>
    </message>
    <message>
        <source>Satellite information</source>
        <translation>Satellite information</translation>
    </message>
    <message>
        <source>Com port</source>
        <translation>Com port</translation>
    </message>
    <message>
        <source>Port No.</source>
        <translation>Port No.</translation>
    </message>
    <message>
        <source>Baud Rate</source>
        <translation>Baud Rate</translation>
    </message>
    <message>
        <source>Data Bits</source>
        <translation>Data Bits</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>Stop Bits</source>
        <translation>Stop Bits</translation>
    </message>
    <message>
        <source>Flow Cotorol</source>
        <translation>Flow Control</translation>
    </message>
    <message>
        <source>Reconnect (s)</source>
        <translation>Reconnect (s)</translation>
    </message>
    <message>
        <source>GS232</source>
        <translation>GS232</translation>
    </message>
    <message>
        <source>Azimuth rotator</source>
        <translation>Azimuth rotator</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Medium 1</source>
        <translation>Medium 1</translation>
    </message>
    <message>
        <source>Medium 2</source>
        <translation>Medium 2</translation>
    </message>
    <message>
        <source>High</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Elevation rotator</source>
        <translation>Elevation rotator</translation>
    </message>
    <message>
        <source>Dead band</source>
        <translation>Dead band</translation>
    </message>
    <message>
        <source>Parking</source>
        <translation>Parking</translation>
    </message>
    <message>
        <source>Azimuth</source>
        <translation>Azimuth</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>Elevation</translation>
    </message>
    <message>
        <source>Get position</source>
        <translation>Get position</translation>
    </message>
    <message>
        <source>Go to Pparking</source>
        <translation>Go to parking</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>rotctld host</source>
        <translation>rotctld host</translation>
    </message>
    <message>
        <source>rotctld port</source>
        <translation>rotctld port</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>overlap for 450°, else flip for 180°</source>
        <translation>overlap for 450°, else flip for 180°</translation>
    </message>
    <message>
        <source>overlap or flip, whichever points better</source>
        <translation>overlap or flip, whichever points better</translation>
    </message>
    <message>
        <source>Pass in the controller</source>
        <translation>Pass in the controller</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Keep-out zones: the antenna never points there</source>
        <translation>Keep-out zones: the antenna never points there</translation>
    </message>
    <message>
        <source>Horizon: a satellite below it is hidden</source>
        <translation>Horizon: a satellite below it is hidden</translation>
    </message>
    <message>
        <source>Zones A1-A2:E separated by &quot;;&quot;, in whole degrees: azimuth clockwise from A1 to A2, both included, below elevation E (1 to 90). 350-10 crosses north. Example: 100-160:20;300-330:40</source>
        <translation>Zones A1-A2:E separated by &quot;;&quot;, in whole degrees: azimuth clockwise from A1 to A2, both included, below elevation E (1 to 90). 350-10 crosses north. Example: 100-160:20;300-330:40</translation>
    </message>
    <message>
        <source>rotctld limits</source>
        <translation>rotctld limits</translation>
    </message>
    <message>
        <source>min az</source>
        <translation>min az</translation>
    </message>
    <message>
        <source>max az</source>
        <translation>max az</translation>
    </message>
    <message>
        <source>min el</source>
        <translation>min el</translation>
    </message>
    <message>
        <source>max el</source>
        <translation>max el</translation>
    </message>
</context>
<context>
    <name>azelin::TSkyCalibration</name>
    <message>
        <source>Calibrate on the Sun or Moon</source>
        <translation>Calibrate on the Sun or Moon</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>Moon</source>
        <translation>Moon</translation>
    </message>
    <message>
        <source>・手動ボタンでアンテナを天体に向け、雑音が最大になったところで「Measure」を押す。<byte value="xd"/>
・新しいオフセットを確かめて「Save」を押す。</source>
        <translation>・Point the antenna at the body with the manual buttons and press &quot;Measure&quot; where its noise peaks.<byte value="xd"/>
・Check the new offsets and press &quot;Save&quot;.</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Measure</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Sun: Az %1° El %2°</source>
        <translation>Sun: Az %1° El %2°</translation>
    </message>
    <message>
        <source>Moon: Az %1° El %2°</source>
        <translation>Moon: Az %1° El %2°</translation>
    </message>
    <message>
        <source>太陽の仰角が%1°です。10°以上でないと校正できません</source>
        <translation>The Sun is %1° high: it must be 10° or more to calibrate on</translation>
    </message>
    <message>
        <source>月の仰角が%1°です。10°以上でないと校正できません</source>
        <translation>The Moon is %1° high: it must be 10° or more to calibrate on</translation>
    </message>
    <message>
        <source>ローテーターが応答しません。校正できません</source>
        <translation>The rotator does not answer: cannot calibrate</translation>
    </message>
    <message>
        <source>Offset: %1° now, %2° measured
El offset: %3° now, %4° measured</source>
        <translation>Offset: %1° now, %2° measured
El offset: %3° now, %4° measured</translation>
    </message>
</context>
<context>
    <name>azelin::TfrmProof</name>
    <message>
        <source>Step1(水平オフセットの調整)</source>
        <translation>Step 1 (azimuth offset)</translation>
    </message>
    <message>
        <source>・ローターの電源を入れ、方位角を0°に設定する。</source>
        <translation>・Switch the rotator on and set the azimuth to 0°.</translation>
    </message>
    <message>
        <source>・「A」の値と「B」の値が一致するよう、GS-23の基板上に「AZボリューム」を調整する。</source>
        <translation>・Turn the AZ trimmer on the GS-23 board until A and B show the same value.</translation>
    </message>
    <message>
        <source>・調整が終了したら、コントローラの電源を一旦切り、再び入れ直す。</source>
        <translation>・When done, switch the controller off and on again.</translation>
    </message>
    <message>
        <source>Step2(水平フルスケールの調整)</source>
        <translation>Step 2 (azimuth full scale)</translation>
    </message>
    <message>
        <source>・ローターの電源を入れ、方位角を450°に設定する</source>
        <translation>・Switch the rotator on and set the azimuth to 450°.</translation>
    </message>
    <message>
        <source>・「A」の値が450になるよう、コントローラ背面の「OUT VOL ADJ」を調整する。</source>
        <translation>・Turn OUT VOL ADJ on the back of the controller until A shows 450.</translation>
    </message>
    <message>
        <source>・調整が終了したら、コントローラの電源を一旦切り、再び入れなおす。</source>
        <translation>・When done, switch the controller off and on again.</translation>
    </message>
    <message>
        <source>Step3(垂直オフセットの調整)</source>
        <translation>Step 3 (elevation offset)</translation>
    </message>
    <message>
        <source>・ローターの電源を入れ、仰角を0°に設定する。</source>
        <translation>・Switch the rotator on and set the elevation to 0°.</translation>
    </message>
    <message>
        <source>・「A」の値と「B」の値が一致するよう、GS-23の基板上に「ELボリューム」を調整する。</source>
        <translation>・Turn the EL trimmer on the GS-23 board until A and B show the same value.</translation>
    </message>
    <message>
        <source>Step4(仰角フルスケールの調整)</source>
        <translation>Step 4 (elevation full scale)</translation>
    </message>
    <message>
        <source>・ローターの電源を入れ、仰角を180°に設定する</source>
        <translation>・Switch the rotator on and set the elevation to 180°.</translation>
    </message>
    <message>
        <source>・「A」の値が180になるよう、GX-500の「FULL SCALE ADJ」を調整する。</source>
        <translation>・Turn FULL SCALE ADJ on the GX-500 until A shows 180.</translation>
    </message>
    <message>
        <source>校正</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>進む</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Step5(回転速度の測定)</source>
        <translation>Step 5 (rotation speed)</translation>
    </message>
    <message>
        <source>・アンテナの周りに人や障害物がないことを確かめる。</source>
        <translation>・Make sure nobody and nothing is near the antenna.</translation>
    </message>
    <message>
        <source>・「測定」を押すと、ローターを方位角で%1°、仰角で%2°回し、読み取った位置の変化から速度を求める。</source>
        <translation>・Measure turns the rotator %1° in azimuth and %2° in elevation and works out its speeds from the positions read on the way.</translation>
    </message>
    <message>
        <source>・速度が表示されたら「設定」を押し、追尾の計画に使う。</source>
        <translation>・When the speeds are shown, press Use to plan tracking with them.</translation>
    </message>
    <message>
        <source>方位角 °/s</source>
        <translation>Azimuth °/s</translation>
    </message>
    <message>
        <source>仰角 °/s</source>
        <translation>Elevation °/s</translation>
    </message>
    <message>
        <source>測定</source>
        <translation>Measure</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Use</translation>
    </message>
    <message>
        <source>ローター未接続</source>
        <translation>No rotator</translation>
    </message>
    <message>
        <source>測定中…</source>
        <translation>Measuring…</translation>
    </message>
    <message>
        <source>測定しました</source>
        <translation>Measured</translation>
    </message>
    <message>
        <source>位置が読めません</source>
        <translation>Position unreadable</translation>
    </message>
    <message>
        <source>回線が使えません</source>
        <translation>Line failed</translation>
    </message>
    <message>
        <source>ローターが回りません</source>
        <translation>Rotator not turning</translation>
    </message>
    <message>
        <source>設定を保存できません</source>
        <translation>Cannot save settings</translation>
    </message>
    <message>
        <source>設定しました</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>禁止区域で回せません</source>
        <translation>Keep-out zone ahead</translation>
    </message>
</context>
<context>
    <name>azelin::WatchAlarmText</name>
    <message>
        <source>Azimuth stalled at %1°: stopped</source>
        <translation>Azimuth stalled at %1°: stopped</translation>
    </message>
    <message>
        <source>Elevation stalled at %1°: stopped</source>
        <translation>Elevation stalled at %1°: stopped</translation>
    </message>
    <message>
        <source>Azimuth turns the wrong way: check the wiring and the offset</source>
        <translation>Azimuth turns the wrong way: check the wiring and the offset</translation>
    </message>
    <message>
        <source>Elevation turns the wrong way: check the wiring and the offset</source>
        <translation>Elevation turns the wrong way: check the wiring and the offset</translation>
    </message>
    <message>
        <source>The controller holds azimuth at %1°: its range is smaller than the settings say</source>
        <translation>The controller holds azimuth at %1°: its range is smaller than the settings say</translation>
    </message>
    <message>
        <source>The controller holds elevation at %1°: its range is smaller than the settings say</source>
        <translation>The controller holds elevation at %1°: its range is smaller than the settings say</translation>
    </message>
    <message>
        <source>The antenna is %1° further off than the plan foresaw</source>
        <translation>The antenna is %1° further off than the plan foresaw</translation>
    </message>
    <message>
        <source>The rotator&apos;s position jumped from %1° to %2°: the controller restarted?</source>
        <translation>The rotator&apos;s position jumped from %1° to %2°: the controller restarted?</translation>
    </message>
    <message>
        <source>Measured %1°/s and %2°/s, set %3°/s and %4°/s: the plan is only as good as the speeds</source>
        <translation>Measured %1°/s and %2°/s, set %3°/s and %4°/s: the plan is only as good as the speeds</translation>
    </message>
    <message>
        <source>Measured %1°/s and %2°/s, set %3°/s and %4°/s</source>
        <translation>Measured %1°/s and %2°/s, set %3°/s and %4°/s</translation>
    </message>
</context>
<context>
    <name>azelin::settings</name>
    <message>
        <source>tick interval</source>
        <translation>tick interval</translation>
    </message>
    <message>
        <source>rotator mode</source>
        <translation>rotator mode</translation>
    </message>
    <message>
        <source>azimuth offset</source>
        <translation>azimuth offset</translation>
    </message>
    <message>
        <source>elevation offset</source>
        <translation>elevation offset</translation>
    </message>
    <message>
        <source>dead band</source>
        <translation>dead band</translation>
    </message>
    <message>
        <source>reconnect time</source>
        <translation>reconnect time</translation>
    </message>
    <message>
        <source>azimuth speed</source>
        <translation>azimuth speed</translation>
    </message>
    <message>
        <source>elevation speed</source>
        <translation>elevation speed</translation>
    </message>
    <message>
        <source>%1 or more</source>
        <translation>%1 or more</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>%1 in the settings file is %2, out of range (%3): the default %4 is used</source>
        <translation>%1 in the settings file is %2, out of range (%3): the default %4 is used</translation>
    </message>
    <message>
        <source>The %1 &apos;%2&apos; is out of range (%3)</source>
        <translation>The %1 &apos;%2&apos; is out of range (%3)</translation>
    </message>
    <message>
        <source>stall time</source>
        <translation>stall time</translation>
    </message>
    <message>
        <source>passes kept</source>
        <translation>passes kept</translation>
    </message>
</context>
</TS>
