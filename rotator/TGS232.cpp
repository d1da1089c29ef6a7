#include "rotator/TGS232.h"

#include "platform/AzelinError.h"
#include "platform/Trace.h"
#include "rotator/EComPort.h"

#include <QThread>

#include <algorithm>
#include <cmath>

namespace azelin {

namespace {

// The time the controller is given to take the parking go-to before the line goes.
constexpr unsigned long parkingWaitMs = 500;

QString ruleName(plan::PassPlan::Rule rule)
{
    switch (rule) {
    case plan::PassPlan::Rule::FixedRule: return QStringLiteral("fixed rule");
    case plan::PassPlan::Rule::Continuous: return QStringLiteral("planned path");
    case plan::PassPlan::Rule::NearestToLast: return QStringLiteral("each command on from the last");
    case plan::PassPlan::Rule::Best: return QStringLiteral("best path");
    }
    return {};
}

// The highest rotator elevation of a rotator that lays the antenna over the top.
constexpr int flipRangeEnd = 180;

} // namespace

TGS232::TGS232(RotatorFailureHandler onFailure)
    : FOnFailure(std::move(onFailure))
{
}

TGS232::~TGS232() = default;

bool TGS232::Open(const RotatorSettings& settings)
{
    FMode = settings.plan.mode;
    RotateSpeed = settings.plan.rotateSpeed;
    OffSet = settings.plan.offset;
    ElOffSet = settings.plan.elOffset;
    FPlanSettings = settings.plan;
    FKeepsTables = false;
    FGoToInForce.reset();
    const TGsMode wanted = FMode;
    FLink = makeRotatorLink(settings.link, FOnFailure);
    if (!FLink->open(settings))
        return false;
    try {
        FGreetingState.reset();
        TableLink* table = settings.passInController ? tableLink() : nullptr;
        if (table)
            FGreetingState = table->greetAroundTable(RotateSpeed);
        else
            FLink->greet(RotateSpeed);
    } catch (...) {
        // A line that dies while the controller is being set up is not left half open.
        FLink->close();
        throw;
    }
    FMode = drivableMode(wanted);
    FOpend = true;
    return true;
}

TGsMode TGS232::drivableMode(TGsMode wanted)
{
    const std::optional<rotctld::Limits> limits = FLink->limits();
    std::optional<RotatorFailure> limit;
    // Overlap-or-flip needs both ranges; lacking either, passes go in normal mode
    // and the one message names the first range that is missing.
    const bool wantsFlip = wanted == TGsMode::gsFlip || wanted == TGsMode::gsOverlapOrFlip;
    const bool wantsOverlap = wanted == TGsMode::gsOverlap || wanted == TGsMode::gsOverlapOrFlip;
    if (limits && wantsOverlap && limits->maxAz < plan::overlapRangeEnd)
        limit = RotatorFailure{RotatorFailure::Kind::ModeNotDrivable, QStringLiteral("max_az"), int(limits->maxAz)};
    if (limits && wantsFlip && !limit && limits->maxEl < flipRangeEnd)
        limit = RotatorFailure{RotatorFailure::Kind::ModeNotDrivable, QStringLiteral("max_el"), int(limits->maxEl)};
    if (!limit) {
        FToldLimit.reset();
        return wanted;
    }
    if (limit != FToldLimit)
        FOnFailure(*limit);
    FToldLimit = limit;
    traceText(QStringLiteral("Passes are driven in normal mode: %1 is %2").arg(limit->detail).arg(limit->code));
    return TGsMode::gsNone;
}

void TGS232::Close(const std::optional<ParkingSettings>& parkFirst)
{
    if (!FOpend)
        return;
    // The link goes and the driver counts as closed however the farewell ends, so a
    // dead line never leaves the driver open for good.
    struct CloseLink {
        TGS232& driver;
        ~CloseLink()
        {
            driver.FLink->close();
            driver.FOpend = false;
        }
    } closeLink{*this};

    if (parkFirst && parkFirst->go) {
        GotoParking(*parkFirst);
        // The driver runs on the rotator's own thread, which has nothing else to do
        // meanwhile; no window waits on it.
        QThread::msleep(parkingWaitMs);
    }
    FLink->farewell();
}

void TGS232::DoCmd(ManualMove move)
{
    FGoToInForce.reset();
    link().manual(move);
}

void TGS232::Start(double AosAz, double MaxAz, double LosAz)
{
    FZeroPathOrbit = plan::summaryCrossesNorth(AosAz, MaxAz, LosAz, OffSet);
    FCommands.begin(FMode, OffSet, FPlanSettings.deadBand, FZeroPathOrbit);
}

void TGS232::PlanPass(const std::vector<TrackPoint>& track, std::optional<plan::Direction> readBack)
{
    if (track.empty())
        FCommands.setPlan(plan::planWithoutTrack(FMode, readBack.value_or(plan::Direction{FRotatorAz, FRotatorEl})));
    else
        FCommands.setPlan(plan::planPass(track, OffSet, FMode, FZeroPathOrbit, readBack));
    traceText(QStringLiteral("Pass plan: %1, largest hold error %2°")
                  .arg(ruleName(FCommands.plan().rule))
                  .arg(FCommands.plan().largestHoldError));
}

void TGS232::PlanPass(const Pass& pass, std::optional<TrackPoint> joined, std::optional<plan::Direction> readBack)
{
    // The pass begins here, from its own summary, so no caller can plan it on the
    // crossing rule of another.
    Start(pass.AosAz, pass.MaxAz, endAzimuth(pass));
    plan::PreviewSettings settings = FPlanSettings;
    settings.mode = FMode;
    FCommands.setPlan(plan::planPointing(pass, plan::passSetupOf(settings), joined, readBack));
    const plan::PassPlan& planned = FCommands.plan();
    traceText(QStringLiteral("Pass plan: %1, largest hold error %2°, mode %3, largest error foreseen %4°")
                  .arg(ruleName(planned.rule))
                  .arg(planned.largestHoldError)
                  .arg(int(FCommands.mode()))
                  .arg(planned.forecast ? planned.forecast->largestErrorDeg : 0.0, 0, 'f', 2));
}

bool TGS232::Move(int Az, int El, std::optional<TDateTime> at)
{
    // The path's go-to is the best from where the rotator was read back just now.
    std::optional<plan::RotatorAngles> readBack;
    if (FPositionRead)
        readBack = plan::RotatorAngles{double(FRotatorAz), double(FRotatorEl + ElOffSet)};
    const plan::CommandStep step = at ? FCommands.next(Az, El, *at, readBack) : FCommands.next(Az, El);
    if (step.passOver)
        return false;
    if (step.keptOut && !FKeptOut)
        traceText(QStringLiteral("Kept out of a keep-out zone: the go-to %1 %2 points into one, or has no way round it; waiting outside")
                      .arg(step.mapped.az)
                      .arg(step.mapped.el));
    FKeptOut = step.keptOut;
    if (step.send) {
        // The pass is planned in the antenna's elevation; the controller is told its own.
        const bool laysOver = FMode == TGsMode::gsFlip || FMode == TGsMode::gsOverlapOrFlip;
        const int maxEl = laysOver ? flipRangeEnd : 90;
        if (step.sendFine)
            goToFine({step.sendFine->az, std::clamp(step.sendFine->el - ElOffSet, 0.0, double(maxEl))});
        else
            goTo(plan::withoutElevationOffset(*step.send, ElOffSet, maxEl));
        FCommands.sent(*step.send, step.sendFine);
    }
    return true;
}

bool TGS232::AdvanceWhileTablePlays(int Az, int El, std::optional<TDateTime> at)
{
    const plan::CommandStep step = at ? FCommands.next(Az, El, *at) : FCommands.next(Az, El);
    return !step.passOver;
}

void TGS232::Stop()
{
    FGoToInForce.reset();
    link().stop();
}

void TGS232::GoTo(plan::Direction rotator)
{
    goTo(rotator);
}

// A go-to the controller refused leaves it heading where it was told before.
void TGS232::goTo(plan::Direction rotator)
{
    if (link().goTo(rotator))
        FGoToInForce = rotator;
}

// Watched in whole degrees, as the read-backs come.
void TGS232::goToFine(plan::RotatorAngles rotator)
{
    if (link().goToFine(rotator))
        FGoToInForce = plan::Direction{int(std::lround(rotator.az)), int(std::lround(rotator.el))};
}

void TGS232::GotoParking(const ParkingSettings& parking)
{
    const int azimuth = plan::parkingAzimuth(parking.az, OffSet);
    goTo({azimuth, parking.el});
}

bool TGS232::GetPos(int& Az, int& El)
{
    PositionReading reading;
    try {
        reading = link().readPosition();
    } catch (const AzelinError&) {
        reading.failure = {RotatorFailure::Kind::LineLost, QString()};
    }
    FRotatorAz = 0;
    FRotatorEl = 0;
    FPositionRead = false;
    // A silent line, or a reply that is no position, is no position.
    const std::optional<plan::Direction> rotator = reading.position;
    if (!rotator) {
        FOnFailure(reading.failure);
        Az = 999;
        El = 999;
        return false;
    }
    FRotatorAz = rotator->az;
    FRotatorEl = rotator->el;
    FPositionRead = true;
    const plan::Direction antenna = plan::antennaFromRotator(*rotator, OffSet, ElOffSet);
    Az = antenna.az;
    El = antenna.el;
    return true;
}

TableLink* TGS232::tableLink()
{
    return FLink ? FLink->timedTable() : nullptr;
}

std::optional<gs232::TableState> TGS232::ProbeTable()
{
    FKeepsTables = false;
    TableLink* table = tableLink();
    if (!table)
        return std::nullopt;
    const std::optional<gs232::TableState> found = FGreetingState ? FGreetingState : table->tableState();
    FGreetingState.reset();
    if (found && !found->inForceTold) {
        // Without the pair in force the stepping cannot be watched: the pass is streamed.
        traceText(QStringLiteral("The controller tells the %1 pairs it holds but not the pair in force").arg(found->stored));
        return std::nullopt;
    }
    if (!found || found->stored > 0) {
        FKeepsTables = found.has_value();
        return found;
    }
    const PositionReading standing = link().readPosition();
    if (!standing.position)
        return found;
    table->loadTable(gs232::tableStepMin, {*standing.position}, [] { return false; });
    FKeepsTables = table->tableState() == gs232::TableState{1, 1};
    table->clearTable();
    traceText(FKeepsTables ? QStringLiteral("The controller keeps a timed table")
                           : QStringLiteral("The controller does not keep a timed table"));
    return found;
}

std::optional<gs232::TableState> TGS232::TableState()
{
    TableLink* table = tableLink();
    return table ? table->tableState() : std::nullopt;
}

plan::PassCommands TGS232::freshCommands(const plan::PassPlan& plan) const
{
    plan::PassCommands commands;
    commands.begin(FMode, OffSet, FPlanSettings.deadBand, plan.zeroPathOrbit);
    commands.setPlan(plan);
    return commands;
}

std::optional<plan::TimedTable> TGS232::TableOfPlan(const Pass& pass, std::optional<TDateTime> from,
                                                    std::optional<plan::Direction> standing, TDateTime turnsFrom,
                                                    double spareSeconds) const
{
    const plan::PassCommands commands = freshCommands(FCommands.plan());
    if (!standing)
        return plan::timedTableOf(pass, commands, from, gs232::tablePairsMax);
    return plan::timedTableAfterSlew(pass, commands, from, gs232::tablePairsMax, *standing, FPlanSettings.speeds, turnsFrom,
                                     spareSeconds);
}

std::optional<plan::TimedTable> TGS232::WholePassTable(const Pass& pass) const
{
    plan::PreviewSettings settings = FPlanSettings;
    settings.mode = FMode;
    const plan::PassPlan whole = plan::planPointing(pass, plan::passSetupOf(settings), std::nullopt, std::nullopt);
    return plan::timedTableOf(pass, freshCommands(whole), std::nullopt, gs232::tablePairsMax);
}

bool TGS232::LoadTable(const plan::TimedTable& table, const std::function<bool()>& abandoned)
{
    TableLink* link = tableLink();
    if (!link || !link->loadTable(table.stepSeconds, table.pairs, abandoned) || abandoned())
        return false;
    const bool held = link->tableState() == gs232::TableState{1, int(table.pairs.size())};
    traceText(QStringLiteral("Timed table of %1 pairs, a step of %2 s: %3")
                  .arg(table.pairs.size())
                  .arg(table.stepSeconds)
                  .arg(held ? QStringLiteral("held") : QStringLiteral("not taken")));
    return held;
}

void TGS232::StartTable()
{
    if (TableLink* table = tableLink())
        table->startTable();
}

void TGS232::ClearTable()
{
    if (TableLink* table = tableLink())
        table->clearTable();
}

RotatorLink& TGS232::link()
{
    if (!FLink)
        throw EComPort(QStringLiteral("the rotator link is not open"));
    return *FLink;
}

} // namespace azelin
