#pragma once

// Every node and key of the settings file, with the defaults its readers use.
// Readers and writers name keys only through these constants.

namespace azelin::settings {

template <typename T>
struct Key {
    const char* name;
    T defaultValue;
};

namespace main_window {
inline constexpr const char* node = "/Main";
inline constexpr Key<int> Left{"Left", 0};
inline constexpr Key<int> Top{"Top", 0};
// Tracking timer period in milliseconds; only ever put into the file by hand.
inline constexpr Key<int> Interval{"Interval", 1000};
} // namespace main_window

// One string per parent program, named by its identifier ("CALSAT32", "CALSAT99"):
// the registry key path under which that program publishes its data. Supplied with
// the installation; the system never writes it.
namespace registry {
inline constexpr const char* node = "/Registry";
} // namespace registry

namespace options {
inline constexpr const char* node = "/Options";
inline constexpr Key<int> Left{"Left", 0};
inline constexpr Key<int> Top{"Top", 0};
inline constexpr Key<int> TabIndex{"TabIndex", 0};
} // namespace options

namespace app {
inline constexpr const char* node = "/Options/App";
inline constexpr Key<const char*> App{"App", "CALSAT32"};
inline constexpr Key<const char*> RegKey{"RegKey", ""};
inline constexpr Key<const char*> Inifile{"Inifile", ""};
inline constexpr Key<const char*> Elements{"Elements", ""};
} // namespace app

// Where the serial link and the Options dialog disagree on a default, both are given:
// the link's is `defaultValue`, the dialog's is `dialogDefault`.
namespace com {
inline constexpr const char* node = "/Options/Com";
inline constexpr Key<const char*> Port{"Port", "COM3"}; // the dialog defaults to its first listed port
inline constexpr Key<const char*> BaudRate{"BaudRate", "9600"};
inline constexpr Key<const char*> DataBits{"DataBits", "8"};
inline constexpr Key<const char*> Parity{"Parity", "NONE"};
inline constexpr const char* ParityDialogDefault = "None";
inline constexpr Key<const char*> StopBits{"StopBits", "1"};
inline constexpr Key<const char*> FlowControl{"FlowControl", "NONE"};
inline constexpr const char* FlowControlDialogDefault = "Hardware";
} // namespace com

namespace gs232 {
inline constexpr const char* node = "/Options/GS232";
inline constexpr Key<bool> AzRotator{"AzRotator", true};  // true: 450°, false: 360°
inline constexpr Key<bool> ElRotator{"ElRotator", true};  // true: 180°, false: 90°
inline constexpr Key<int> GsMode{"GsMode", 0};            // TGsMode ordinal
inline constexpr Key<int> Offset{"Offset", 0};
inline constexpr Key<int> RotateSpeed{"RotateSpeed", 1};  // 0 Low .. 3 High
inline constexpr Key<int> ParkingAz{"ParkingAz", 0};
inline constexpr Key<int> ParkingEl{"ParkingEl", 0};
inline constexpr Key<bool> GoParking{"GoParking", true};
} // namespace gs232

} // namespace azelin::settings
