#pragma once

#include "parent/ParentPrograms.h"

#include <variant>

// Every node and key of the settings file, with the defaults its readers use.
// Readers and writers name keys only through these constants, and read and write
// them through settings/SettingsAccess.h, which opens the key's node.

namespace azelin::settings {

// One key: the node it lives in (an absolute location path), its name, and its
// default. The kind of the value is T: int, double, bool, or text (const char*).
template <typename T>
struct Key {
    const char* node;
    const char* name;
    T defaultValue;
};

using IntegerKey = Key<int>;
using RealKey = Key<double>;
using BoolKey = Key<bool>;
using TextKey = Key<const char*>;

namespace main_window {
inline constexpr const char* node = "/Main";
inline constexpr IntegerKey Left{node, "Left", 0};
inline constexpr IntegerKey Top{node, "Top", 0};
// Tracking timer period in milliseconds; only ever put into the file by hand.
inline constexpr IntegerKey Interval{node, "Interval", 1000};
} // namespace main_window

// The Pass view window's place and size; a place of (0, 0) is none saved.
namespace pass_view {
inline constexpr const char* node = "/PassView";
inline constexpr IntegerKey Left{node, "Left", 0};
inline constexpr IntegerKey Top{node, "Top", 0};
inline constexpr IntegerKey Width{node, "Width", 480};
inline constexpr IntegerKey Height{node, "Height", 300};
} // namespace pass_view

// One string per parent program, named by its identifier ("CALSAT32", "CALSAT99"):
// the registry key path under which that program publishes its data. Supplied with
// the installation; the system never writes it.
namespace registry {
inline constexpr const char* node = "/Registry";
} // namespace registry

namespace options {
inline constexpr const char* node = "/Options";
inline constexpr IntegerKey Left{node, "Left", 0};
inline constexpr IntegerKey Top{node, "Top", 0};
inline constexpr IntegerKey TabIndex{node, "TabIndex", 0};
} // namespace options

namespace app {
inline constexpr const char* node = "/Options/App";
inline constexpr TextKey App{node, "App", parent::defaultParentProgram.name};
inline constexpr TextKey RegKey{node, "RegKey", ""};
inline constexpr TextKey Inifile{node, "Inifile", ""};
inline constexpr TextKey Elements{node, "Elements", ""};
} // namespace app

// Where the serial link and the Options dialog disagree on a default, both are given:
// the link's is `defaultValue`, the dialog's is `dialogDefault`.
namespace com {
inline constexpr const char* node = "/Options/Com";
inline constexpr TextKey Port{node, "Port", "COM3"}; // the dialog defaults to its first listed port
inline constexpr TextKey BaudRate{node, "BaudRate", "9600"};
inline constexpr TextKey DataBits{node, "DataBits", "8"};
inline constexpr TextKey Parity{node, "Parity", "NONE"};
inline constexpr const char* ParityDialogDefault = "None";
inline constexpr TextKey StopBits{node, "StopBits", "1"};
inline constexpr TextKey FlowControl{node, "FlowControl", "NONE"};
inline constexpr const char* FlowControlDialogDefault = "Hardware";
} // namespace com

namespace gs232 {
inline constexpr const char* node = "/Options/GS232";
inline constexpr BoolKey AzRotator{node, "AzRotator", true}; // true: 450°, false: 360°
inline constexpr BoolKey ElRotator{node, "ElRotator", true}; // true: 180°, false: 90°
inline constexpr IntegerKey GsMode{node, "GsMode", 0};       // TGsMode ordinal
inline constexpr IntegerKey Offset{node, "Offset", 0};
// Whole degrees the antenna's elevation stands above the rotator's own: antenna
// elevation = rotator elevation + ElOffset, as Offset is for the azimuth.
inline constexpr IntegerKey ElOffset{node, "ElOffset", 0};
inline constexpr IntegerKey RotateSpeed{node, "RotateSpeed", 1}; // 0 Low .. 3 High
inline constexpr IntegerKey ParkingAz{node, "ParkingAz", 0};
inline constexpr IntegerKey ParkingEl{node, "ParkingEl", 0};
inline constexpr BoolKey GoParking{node, "GoParking", true};
// Whole degrees a new go-to must differ from the last one sent, in azimuth or
// elevation, to go out; 0 sends every change. Spares the controller's relays.
inline constexpr IntegerKey DeadBand{node, "DeadBand", 0};
// Seconds a lost line is reopened for before the failure is told; 0 tells it at once.
inline constexpr IntegerKey ReconnectSeconds{node, "ReconnectSeconds", 60};
// How the controller is reached: "serial" (the serial line of /Options/Com) or
// "rotctld" (Hamlib's rotator daemon at /Options/Rotctld); any other text is serial.
inline constexpr TextKey Link{node, "Link", "serial"};
// Degrees per second the rotator turns at the speed in use, azimuth and elevation;
// 0 or less: the controller's own rate at RotateSpeed (1.5, 3, 4.5 or 6 in azimuth,
// 3 in elevation). The plan times the go-tos by them.
inline constexpr RealKey AzSpeed{node, "AzSpeed", 0.0};
inline constexpr RealKey ElSpeed{node, "ElSpeed", 0.0};
// The antenna's beamwidth in degrees: the pass preview counts the seconds the
// antenna is more than half of it off the satellite.
inline constexpr IntegerKey BeamWidth{node, "BeamWidth", 30};
// Each pass handed to the controller as one timed table that it plays itself, so the
// antenna finishes the pass when the program or its line is gone; GS-232 serial
// link only. Off: a go-to on every tick.
inline constexpr BoolKey PassInController{node, "PassInController", false};
// Seconds an axis told to move may stand before it counts as stalled and the rotator
// is stopped: a jammed axis's motor burns if it is driven on.
inline constexpr IntegerKey StallSeconds{node, "StallSeconds", 3};
} // namespace gs232

// The record of every tracked pass, in the folder "passes" beside the settings file.
namespace pass_record {
inline constexpr const char* node = "/Options/PassRecord";
// How many passes' files are kept; older ones are removed.
inline constexpr IntegerKey Keep{node, "Keep", 500};
} // namespace pass_record
// The station's obstacles, as "A1-A2:E" zones separated by ";" (plan/Zones.h): true
// azimuth clockwise from A1 to A2 below elevation E, whole degrees. Empty: none.
namespace station {
inline constexpr const char* node = "/Options/Station";
// Where the antenna must never point: a roof, a mast, a wall.
inline constexpr TextKey KeepOut{node, "KeepOut", ""};
// Where a satellite is hidden below the skyline: hills, buildings.
inline constexpr TextKey Horizon{node, "Horizon", ""};
} // namespace station

namespace rotctld {
inline constexpr const char* node = "/Options/Rotctld";
inline constexpr TextKey Host{node, "Host", "localhost"};
inline constexpr IntegerKey Port{node, "Port", 4533};
// Degrees that replace the limits the daemon reports, which some report wrongly;
// empty: the daemon's own.
inline constexpr TextKey MinAz{node, "MinAz", ""};
inline constexpr TextKey MaxAz{node, "MaxAz", ""};
inline constexpr TextKey MinEl{node, "MinEl", ""};
inline constexpr TextKey MaxEl{node, "MaxEl", ""};
} // namespace rotctld

using AnyKey = std::variant<IntegerKey, RealKey, BoolKey, TextKey>;

// Every key above, for tools that set keys by their path.
inline constexpr AnyKey allKeys[] = {
    main_window::Left, main_window::Top, main_window::Interval,
    pass_view::Left, pass_view::Top, pass_view::Width, pass_view::Height,
    options::Left, options::Top, options::TabIndex,
    app::App, app::RegKey, app::Inifile, app::Elements,
    com::Port, com::BaudRate, com::DataBits, com::Parity, com::StopBits, com::FlowControl,
    gs232::AzRotator, gs232::ElRotator, gs232::GsMode, gs232::Offset, gs232::ElOffset, gs232::RotateSpeed,
    gs232::ParkingAz, gs232::ParkingEl, gs232::GoParking, gs232::DeadBand, gs232::ReconnectSeconds,
    gs232::Link, gs232::AzSpeed, gs232::ElSpeed, gs232::BeamWidth, gs232::PassInController,
    gs232::StallSeconds, pass_record::Keep, rotctld::Host, rotctld::Port,
    station::KeepOut, station::Horizon,
    rotctld::MinAz, rotctld::MaxAz, rotctld::MinEl, rotctld::MaxEl,
};

} // namespace azelin::settings
