#pragma once

#include "plan/Direction.h"
#include "plan/PassCommands.h"
#include "plan/PassPointing.h"
#include "plan/PassPlan.h"
#include "plan/TimedTable.h"
#include "rotator/Gs232Table.h"
#include "rotator/ManualMove.h"
#include "rotator/RotatorFailure.h"
#include "rotator/RotatorLink.h"
#include "rotator/RotatorSettings.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace azelin {

using plan::TGsMode;

// Drives the rotator over the link it owns (the GS-232 serial line or rotctld, as
// the settings it is opened with say): go-to commands for a satellite's direction
// (mapped through the overlap or flip range for a pass that crosses north, and led
// by the pass's plan), the position query, stop and parking. A link that reports the
// rotator's limits also decides whether the set mode can be driven; when it cannot,
// the user is told once and passes are taken in normal mode.
//
// A GS-232 controller that keeps a timed table can also be handed the pass whole:
// the driver learns at each open whether it keeps one, makes the table from the
// plan in force, loads, starts and clears it, and reads which pair is in force,
// keeping the pass's state without a go-to while the controller plays it.
//
// Open and GetPos report their own failures to onFailure; Move, Stop, GoTo, DoCmd,
// GotoParking and the table's operations raise link errors (EComPort) to the caller.
class TGS232 {
public:
    explicit TGS232(RotatorFailureHandler onFailure);
    ~TGS232();

    TGS232(const TGS232&) = delete;
    TGS232& operator=(const TGS232&) = delete;

    bool Open(const RotatorSettings& settings);
    // Closes the link; given `parkFirst` (parking as the settings say now), sends the
    // antenna there first when they ask for it.
    void Close(const std::optional<ParkingSettings>& parkFirst = std::nullopt);
    // A turn by hand, in the words of the link the driver opened.
    void DoCmd(ManualMove move);
    void Start(double AosAz, double MaxAz, double LosAz);
    // Plans the pass that Start began from its track, so that no command of it swings
    // the antenna round: the whole track from AOS, or what is left of it with the
    // rotator's position `readBack` when the satellite is already up. An empty track
    // (no pass predicted) makes every command follow on from the rotator's position.
    void PlanPass(const std::vector<TrackPoint>& track, std::optional<plan::Direction> readBack);
    // Begins `pass` (as Start does, from its own summary) and plans it with the
    // rotator's speeds: the whole pass from AOS, or, given `joined` (the parent's time
    // and the satellite's direction, up), the rest of it on from `readBack`; the
    // go-tos then lead the satellite, and in overlap-or-flip mode the plan takes the
    // mode that points better.
    void PlanPass(const Pass& pass, std::optional<TrackPoint> joined, std::optional<plan::Direction> readBack);
    // A go-to for the satellite's direction; given the parent's time `at` (UT), led
    // by the plan's lead.
    bool Move(int Az, int El, std::optional<TDateTime> at = std::nullopt);
    // The plan advanced as Move advances it, while the controller plays the pass from
    // its table: nothing is sent; false when the pass is over.
    bool AdvanceWhileTablePlays(int Az, int El, std::optional<TDateTime> at = std::nullopt);
    void Stop();
    // A go-to in the rotator's own degrees, mapped through nothing: the calibration
    // wizard turns the rotator by a known angle with it.
    void GoTo(plan::Direction rotator);
    void GotoParking(const ParkingSettings& parking);
    bool GetPos(int& Az, int& El);

    bool Opend() const { return FOpend; }
    // The rotator's own reading at the last GetPos; 0 after one that failed.
    int RotatorAz() const { return FRotatorAz; }
    int RotatorEl() const { return FRotatorEl; }
    TGsMode Mode() const { return FMode; }
    // The controller was found holding at the end of a range shorter than the settings
    // say: the passes planned from now on, until the next open, stay within `mode`.
    void NarrowMode(TGsMode mode) { FMode = mode; }
    // The last go-to on the line, rotator terms, while the controller still heads for
    // it; nothing after a stop, a turn by hand or an open.
    const std::optional<plan::Direction>& GoToInForce() const { return FGoToInForce; }
    // The plan the pass's go-tos are decided by.
    const plan::PassPlan& PlanInForce() const { return FCommands.plan(); }

    // The controller's timed table. Whether it keeps one is learnt at each open by
    // ProbeTable, without moving the antenna: "N" first; with nothing stored, a
    // one-pair table of where the rotator stands, "N" again, and the table cleared. A
    // table found playing is left alone. Returns what the first "N" told.
    std::optional<gs232::TableState> ProbeTable();
    bool KeepsTables() const { return FKeepsTables; }
    std::optional<gs232::TableState> TableState();
    // The pass in force as a table, from `from` on or the whole pass, begun where the
    // rotator, standing at `standing` and turning from `turnsFrom`, can be at its first
    // pair `spareSeconds` ahead of it; where it stands not known, as the pass gives it.
    std::optional<plan::TimedTable> TableOfPlan(const Pass& pass, std::optional<TDateTime> from, std::optional<plan::Direction> standing,
                                                TDateTime turnsFrom, double spareSeconds) const;
    // The table of `pass` planned afresh from its first second up, as a table
    // uploaded before AOS was made: what a controller found playing is recognised by.
    std::optional<plan::TimedTable> WholePassTable(const Pass& pass) const;
    // Stores the table; true when the controller then holds it at its first pair.
    // Once `abandoned` holds the rest of the table is left unsent.
    bool LoadTable(const plan::TimedTable& table, const std::function<bool()>& abandoned);
    void StartTable();
    void ClearTable();

private:
    // The set mode, or normal mode where the rotator's limits cannot drive it.
    TGsMode drivableMode(TGsMode wanted);
    // The link as last opened; raises EComPort before the first open.
    RotatorLink& link();
    void goTo(plan::Direction rotator);
    void goToFine(plan::RotatorAngles rotator);
    // The link's table, where the controller keeps one; nothing otherwise.
    TableLink* tableLink();
    plan::PassCommands freshCommands(const plan::PassPlan& plan) const;

    RotatorFailureHandler FOnFailure;
    int OffSet = 0;
    int ElOffSet = 0; // degrees, antenna elevation = rotator elevation + ElOffSet
    int RotateSpeed = 1;
    plan::PreviewSettings FPlanSettings; // as opened with; the mode is FMode's
    plan::PassCommands FCommands;
    std::unique_ptr<RotatorLink> FLink;
    std::optional<RotatorFailure> FToldLimit; // the last limit told, so a reopen does not tell it again
    bool FOpend = false;
    int FRotatorEl = 0;
    int FRotatorAz = 0;
    TGsMode FMode = TGsMode::gsNone;
    std::optional<plan::Direction> FGoToInForce;
    bool FZeroPathOrbit = false;
    bool FPositionRead = false; // the last query read a position
    bool FKeptOut = false;      // the last step kept the antenna waiting outside a keep-out zone
    bool FKeepsTables = false; // learnt at the last open
    std::optional<gs232::TableState> FGreetingState; // what "N" told in the greeting
};

} // namespace azelin
