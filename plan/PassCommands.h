#pragma once

#include "plan/Direction.h"
#include "plan/PassPlan.h"
#include "plan/RotatorMotion.h"

#include <optional>

// The go-to commands of one pass, one satellite direction after another: the
// plan's path or mapping, the horizon, the end of the pass and the dead-band. The
// driver sends what this decides, and the pass preview and the timed table run the
// predicted track through it, so all give the same commands.
namespace azelin::plan {

// What one satellite direction comes to.
struct CommandStep {
    bool passOver = false;         // the satellite has set: nothing more goes out this pass
    std::optional<Direction> send; // the go-to to send, if any
    Direction mapped;              // the go-to the direction maps to, sent or left out by the dead-band
    bool holding = false;          // the command stands at an end of the range while the path is beyond it
    // On a path planned finer than whole degrees, the go-to to send in its own step
    // (`send` is then that go-to to the nearest degree, for the rules that judge it).
    std::optional<RotatorAngles> sendFine;
};

class PassCommands {
public:
    // A new pass in `mode` for a rotator turned by `offset`. The last direction seen
    // is kept: the same direction again is still nothing new.
    void begin(TGsMode mode, int offset, int deadBand, bool zeroPathOrbit);
    void setPlan(const PassPlan& plan);
    const PassPlan& plan() const { return m_plan; }
    // The mode the pass is driven in: the set one, or the one its plan chose.
    TGsMode mode() const { return m_mode; }

    // The step for the satellite's antenna direction (whole degrees, elevation
    // below 0 when it is down).
    CommandStep next(int azimuth, int elevation);
    // The same at the parent's time `at` (UT): on a best path, its go-to for that
    // second from where the rotator is read back (`readBack`, the rotator's own
    // degrees, its elevation the antenna's), or the path's own without one.
    CommandStep next(int azimuth, int elevation, TDateTime at, std::optional<RotatorAngles> readBack = std::nullopt);
    // The go-to of a step went out (and its fine go-to, where it had one); the
    // dead-band counts from it.
    void sent(Direction command, std::optional<RotatorAngles> fine = std::nullopt)
    {
        m_lastSent = command;
        m_lastFine = fine;
    }

private:
    CommandStep nextOnPath(int azimuth, int elevation, TDateTime at, std::optional<RotatorAngles> readBack);
    Direction beforeAos(Direction rotator) const;

    TGsMode m_mode = TGsMode::gsNone;
    int m_offset = 0;
    int m_deadBand = 0;
    PassPlan m_plan;
    int m_reference = 0; // where the overlap path stands, carried from command to command
    std::optional<Direction> m_lastSent;
    std::optional<RotatorAngles> m_lastFine;
    int m_lastAzimuth = 0;
    int m_lastElevation = 0;
    bool m_aos = false;
    bool m_los = false;
};

} // namespace azelin::plan
