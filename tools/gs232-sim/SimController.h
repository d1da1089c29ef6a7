#pragma once

#include "tools/gs232-sim/TimedTable.h"

#include <QByteArray>

#include <array>
#include <optional>

namespace azelin::sim {

// How the controller words a position: GS-232A "+0aaa+0eee", GS-232B "AZ=aaa  EL=eee".
enum class ReplyForm { A, B };

// What a reply carries in place of the truth, when a fault is asked for.
enum class Fault { None, Silent, Garbage };

// The junk a garbled controller answers with, in place of any reply.
inline const QByteArray garbageReply = QByteArrayLiteral("+0\x7f#x~?EL=\xff\r\n");

// What can go wrong with one axis's motor, for a controller that must be watched:
// jammed (ice, a brake, a broken cable), the motor still driven but the axis stands;
// or wired the wrong way round, so that it turns away from every go-to until its stop.
struct AxisFault {
    std::optional<double> jamAfterSeconds; // from the controller's start
    bool reversed = false;
};

struct ControllerConfig {
    ReplyForm form = ReplyForm::A;
    int maxAzimuth = 450;      // 450 for an overlap rotator, 360 otherwise
    int maxElevation = 180;
    double speedScale = 1.0;   // multiplies every speed, for accelerated demos
    double azimuthTopSpeed = 6.0; // degrees per second at X4; X1 to X3 turn at a quarter, half, three quarters of it
    double elevationSpeed = 3.0;  // degrees per second at every X setting
    double startAzimuth = 0.0;
    double startElevation = 0.0;
    Fault fault = Fault::None;
    bool timedTable = true; // keeps a timed table (W with a step and pairs, T, N); without, they are unknown
    AxisFault azimuthFault;
    AxisFault elevationFault;
    // How controllers and their clones differ in what they send around a reply.
    QByteArray lineEnd = QByteArrayLiteral("\r\n"); // ends a report (C2, C, B, N): CR LF, CR, LF or nothing
    bool echo = false;      // repeats each command line, with a CR, before answering it
    bool bareCount = false; // answers N with the number of pairs stored alone
};

// Degrees per second at speed scale 1 of the usual rotator. X1 to X4 set the azimuth
// speed as on the real controller; the elevation motor runs at one speed.
inline constexpr std::array<double, 4> azimuthSpeeds{1.5, 3.0, 4.5, 6.0};
inline constexpr double elevationSpeed = 3.0;
inline constexpr int powerOnSpeedIndex = 1; // X2

// Degrees per second the azimuth turns at speed index 0..3 ("X1".."X4"), scale 1.
double azimuthSpeedAt(const ControllerConfig& config, int speedIndex);

// One axis of the rotator: where it is, where it is going and how fast.
class Axis {
public:
    Axis(double position, double maximum, const AxisFault& fault = {})
        : m_position(position), m_maximum(maximum), m_fault(fault) {}

    double position(double now);
    void goTo(double target, double now);
    void run(int direction, double now);
    void stop(double now);
    void setSpeed(double degreesPerSecond, double now);

private:
    void advance(double now);

    double m_position;
    double m_maximum;
    AxisFault m_fault;
    double m_speed = 0.0;
    double m_target = 0.0;
    bool m_hasTarget = false;
    int m_direction = 0;
    double m_lastTime = 0.0;
};

// The controller behind the serial line: takes one command line (without its CR)
// at a time in seconds and gives the bytes it answers. Times never go back: the
// controller's state is worked out at each instant it is asked about, a timed
// table's steps included, each at the instant it fell due.
class SimController {
public:
    explicit SimController(const ControllerConfig& config);

    QByteArray handle(const QByteArray& line, double now);

    double azimuth(double now);
    double elevation(double now);

private:
    QByteArray execute(const QByteArray& command, double now);
    QByteArray table(const QByteArray& command, double now);
    QByteArray startTable(double now);
    void playDueSteps(double now);
    void turnTo(const TablePair& pair, double at);
    QByteArray position(bool withAzimuth, bool withElevation, double now);
    bool goTo(const QByteArray& command, double now);
    bool setSpeed(const QByteArray& command, double now);

    ControllerConfig m_config;
    Axis m_azimuth;
    Axis m_elevation;
    int m_speedIndex = powerOnSpeedIndex;
    TablePlayer m_table;
};

} // namespace azelin::sim
