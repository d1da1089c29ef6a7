#include "rotator/TGS232.h"

#include "platform/AzelinError.h"
#include "platform/Trace.h"
#include "settings/SettingsAccess.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace azelin {

namespace {

namespace keys = settings::gs232;

// Waits while the application goes on handling its events (timers, input, the link).
void WaitWithMessages(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QString ruleName(gs232::PassPlan::Rule rule)
{
    switch (rule) {
    case gs232::PassPlan::Rule::Today: return QStringLiteral("fixed rule");
    case gs232::PassPlan::Rule::Continuous: return QStringLiteral("planned path");
    case gs232::PassPlan::Rule::FollowOn: return QStringLiteral("each command on from the last");
    }
    return {};
}

// The largest field the go-to command has room for.
constexpr int maxCommandField = 999;

} // namespace

TGS232::TGS232(RotatorFailureHandler onFailure, QObject* owner)
    : QObject(owner), FOnFailure(onFailure), CommX_Ex(onFailure)
{
}

TGS232::~TGS232() = default;

bool TGS232::Open(const QString& FN)
{
    XmlIniFile = FN;
    {
        TXMLIniFile XmlIni(XmlIniFile);
        FMode = gs232::gsModeFromOrdinal(settings::read(XmlIni, keys::GsMode));
        ParkingAz = settings::read(XmlIni, keys::ParkingAz);
        ParkingEl = settings::read(XmlIni, keys::ParkingEl);
        GoParking = settings::read(XmlIni, keys::GoParking);
        RotateSpeed = settings::read(XmlIni, keys::RotateSpeed);
        OffSet = settings::read(XmlIni, keys::Offset);
        DeadBand = settings::read(XmlIni, keys::DeadBand);
    }
    if (!CommX_Ex.Open(FN))
        return false;
    try {
        CommX_Ex.Clear();
        CommX_Ex.Send(gs232::emptyCommand);
        CommX_Ex.Clear();
        CommX_Ex.Send(gs232::stopCommand);
        CommX_Ex.Send(gs232::speedCommand(RotateSpeed));
    } catch (...) {
        // A line that dies while the controller is being set up is not left half open.
        CommX_Ex.Close();
        throw;
    }
    FOpend = true;
    return true;
}

void TGS232::Close(bool GoHP)
{
    if (!FOpend)
        return;
    // The link goes and the driver counts as closed however the farewell ends, so a
    // dead line never leaves the driver open for good.
    struct CloseLink {
        TGS232& driver;
        ~CloseLink()
        {
            driver.CommX_Ex.Close();
            driver.FOpend = false;
        }
    } closeLink{*this};

    {
        TXMLIniFile XmlIni(XmlIniFile);
        GoParking = settings::read(XmlIni, keys::GoParking);
    }
    if (GoHP && GoParking) {
        GotoParking();
        WaitWithMessages(500);
    }
    CommX_Ex.Send(gs232::emptyCommand);
    CommX_Ex.Clear();
}

void TGS232::DoCmd(const QString& Cmd)
{
    CommX_Ex.Send(Cmd);
}

void TGS232::Start(double AosAz, double MaxAz, double LosAz)
{
    FZeroPathOrbit = gs232::summaryCrossesNorth(AosAz, MaxAz, LosAz, OffSet);
    FCommands.begin(FMode, OffSet, DeadBand, FZeroPathOrbit);
}

void TGS232::PlanPass(const std::vector<TrackPoint>& track, std::optional<gs232::Direction> readBack)
{
    if (track.empty())
        FCommands.setPlan(gs232::planWithoutTrack(FMode, readBack.value_or(gs232::Direction{FRotatorAz, FRotatorEl})));
    else
        FCommands.setPlan(gs232::planPass(track, OffSet, FMode, FZeroPathOrbit, readBack));
    traceText(QStringLiteral("Pass plan: %1, largest hold error %2°")
                  .arg(ruleName(FCommands.plan().rule))
                  .arg(FCommands.plan().largestHoldError));
}

bool TGS232::Move(int Az, int El)
{
    const gs232::CommandStep step = FCommands.next(Az, El);
    if (step.passOver)
        return false;
    if (step.send) {
        CommX_Ex.Send(gs232::gotoCommand(step.send->az, step.send->el));
        FCommands.sent(*step.send);
    }
    return true;
}

void TGS232::Stop()
{
    CommX_Ex.Send(gs232::stopCommand);
}

void TGS232::GotoParking()
{
    {
        TXMLIniFile XmlIni(XmlIniFile);
        ParkingAz = settings::read(XmlIni, keys::ParkingAz);
        ParkingEl = settings::read(XmlIni, keys::ParkingEl);
    }
    const int azimuth = gs232::parkingAzimuth(ParkingAz, OffSet);
    CommX_Ex.Send(gs232::gotoCommand(std::clamp(azimuth, 0, maxCommandField), std::clamp(ParkingEl, 0, maxCommandField)));
}

bool TGS232::GetPos(int& Az, int& El)
{
    QString reply;
    bool answered = true;
    try {
        CommX_Ex.Send(gs232::positionQuery);
        reply = CommX_Ex.Recv(gs232::positionReplyMaxLen, gs232::positionReplyComplete);
    } catch (const AzelinError&) {
        answered = false;
    }
    FAntennaAz = 0;
    FAntennaEl = 0;
    FRotatorAz = 0;
    FRotatorEl = 0;
    // A silent line, or a reply in neither form, is no position.
    const std::optional<gs232::Direction> rotator = answered ? gs232::parsePositionReply(reply) : std::nullopt;
    if (!rotator) {
        FOnFailure({answered ? RotatorFailure::Kind::NoPosition : RotatorFailure::Kind::LineLost, reply});
        Az = 999;
        El = 999;
        return false;
    }
    FRotatorAz = rotator->az;
    FRotatorEl = rotator->el;
    const gs232::Direction antenna = gs232::antennaFromRotator(*rotator, OffSet);
    FAntennaAz = antenna.az;
    FAntennaEl = antenna.el;
    Az = FAntennaAz;
    El = FAntennaEl;
    return true;
}

} // namespace azelin
