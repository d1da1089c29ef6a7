#include "app/TMain.h"

#include "app/ControllerPassText.h"
#include "app/ParentFileText.h"
#include "app/RotatorFailureText.h"
#include "app/TSpeedButton.h"
#include "app/TrackingDisplay.h"
#include "app/WatchAlarmText.h"
#include "orbit/PassSearch.h"
#include "orbit/TOrbit.h"
#include "platform/Trace.h"
#include "settings/StationZones.h"
#include "tracking/TrackingLoop.h"

#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QTimer>

#include <utility>

// The tracking display: what the loop tells, shown in the window and put into
// words. Only texts that changed are set, so a quiet tick costs no layout.

namespace azelin {

void TMain::ConnectLoop()
{
    Loop->setEventRunner([this](const std::function<void()>& handler) { reported(handler); });
    connect(Loop, &TrackingLoop::parentRead, this, &TMain::ShowParentReading);
    connect(Loop, &TrackingLoop::readingTaken, this, &TMain::ShowRotatorReading);
    connect(Loop, &TrackingLoop::passPredicted, this, &TMain::ShowPrediction);
    connect(Loop, &TrackingLoop::trackingChanged, this, [this](bool on) {
        if (on && Loop->controllerPass().kind != ControllerPass::Kind::Held)
            m_controllerNote.clear();
        if (on)
            m_stationNote.clear();
        ShowTracking(on);
    });
    connect(Loop, &TrackingLoop::controllerPassChanged, this, [this](const ControllerPass& pass) {
        m_controllerNote = controllerPassText(pass);
        ShowSummaryLine();
        UpdatePassView();
    });
    connect(Loop, &TrackingLoop::tickFault, this, &TMain::ShowTickFault);
    connect(Loop, &TrackingLoop::tickClean, this, &TMain::ShowSummaryLine);
    connect(Loop, &TrackingLoop::reconnectingChanged, this, &TMain::ShowSummaryLine);
    connect(Loop, &TrackingLoop::startFailed, this, &TMain::ShowStartFailure);
    connect(Loop, &TrackingLoop::loopStarted, this, [this] {
        if (std::exchange(m_waitingToStart, false) || Loop->neverTicks())
            ShowSummaryLine();
        ShowZoneErrors();
    });
    connect(Loop, &TrackingLoop::rotatorFailed, this,
            [this](const RotatorFailure& failure) { showRotatorFailure(m_messages, failure); });
    connect(Loop, &TrackingLoop::parentFileFailed, this,
            [this](ParentFileFailure failure, const QString& file, const QString& satellite) {
                showParentFileFailure(m_messages, failure, file, satellite);
            });
    connect(Loop, &TrackingLoop::watchAlarm, this, &TMain::ShowWatchAlarm);
    connect(Loop, &TrackingLoop::passRecordLost, this, [this](const QString& path, const QString& reason) {
        traceText(QStringLiteral("Pass record lost: ") + path + QStringLiteral(": ") + reason);
        ShowStationNote(tr("The pass record cannot be written: %1").arg(reason));
    });
    connect(Loop, &TrackingLoop::readingTaken, this, &TMain::UpdatePassView);
    connect(Loop, &TrackingLoop::previewChanged, this, &TMain::UpdatePassView);
    connect(Loop, &TrackingLoop::readingTaken, this, &TMain::GuardTurn);
}

void TMain::SetTrackWhenPredicted(bool on)
{
    Loop->SetTrackWhenPredicted(on);
    Loop->SetRetryFailedStart(on);
    // An unattended station follows the parent's satellite, whatever the menu says.
    actPointAtSun->setEnabled(!on);
    actPointAtMoon->setEnabled(!on);
}

void TMain::TrackingStart()
{
    Loop->TrackingStart();
}

void TMain::TrackingStop()
{
    Loop->TrackingStop();
}

void TMain::btnTrackingClick(TSpeedButton*)
{
    trace("btnTrackingClick");
    Loop->ToggleTracking();
}

void TMain::setText(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

// The parent's values are shown as soon as the tick has read them, whatever the
// rotator takes to answer.
void TMain::ShowParentReading(const TickReading& reading)
{
    if (reading.time) {
        const TObservationPoint& observer = Loop->orbit()->ObsPoint();
        setText(lblYMD, parentTimeText(*reading.time + observer.TimeOffset, observer.LocalTimeStr,
                                       separatorsOf(QLocale::system())));
    }
    // A body followed takes the satellite's place: its name and its direction.
    if (const std::optional<Body> body = bodyOf(reading.target)) {
        if (const std::optional<plan::SkyDirection> sky = *body == Body::Sun ? reading.sun : reading.moon) {
            setText(lblSatelliteAz, degreesText(plan::wholeDegrees(sky->az).value_or(0) % 360));
            setText(lblSatelliteEl, degreesText(plan::wholeDegrees(sky->el).value_or(0)));
        }
        return;
    }
    if (reading.satellite && grpSatellite->title() != *reading.satellite)
        grpSatellite->setTitle(*reading.satellite);
    if (reading.satelliteDir) {
        setText(lblSatelliteAz, degreesText(reading.satelliteDir->az));
        setText(lblSatelliteEl, degreesText(reading.satelliteDir->el));
    }
}

void TMain::ShowRotatorReading(const TickReading& reading)
{
    if (!reading.rotatorAsked)
        return;
    if (!reading.position) {
        for (QLabel* label : {lblAntennaAz, lblAntennaEl, lblRotatorAz, lblRotatorEl})
            setText(label, QString());
        return;
    }
    const RotatorPosition& at = *reading.position;
    setText(lblAntennaAz, degreesText(at.antenna.az));
    setText(lblAntennaEl, degreesText(at.antenna.el));
    setText(lblRotatorAz, degreesText(at.rotator.az));
    setText(lblRotatorEl, degreesText(at.rotator.el));
    const bool overlapRed = at.rotator.az > 360, flipRed = at.rotator.el > 90;
    if (overlapRed != m_overlapRed)
        ImgOverlap->setPixmap((overlapRed ? ImgRed : ImgGreen)->pixmap());
    if (flipRed != m_flipRed)
        ImgFlipMode->setPixmap((flipRed ? ImgRed : ImgGreen)->pixmap());
    m_overlapRed = overlapRed;
    m_flipRed = flipRed;
}

void TMain::ShowPrediction(const PassPrediction& prediction)
{
    m_passSummary = prediction.target != TrackingTarget::ParentSatellite ? TargetSummary(prediction)
                                                                         : SatelliteSummary(prediction);
    ShowSummaryLine();
}

// The name is quoted as the parent gave it, so that a trailing blank shows. Old
// elements are told beside the pass: the pass may be far from where the satellite
// is by now.
QString TMain::SatelliteSummary(const PassPrediction& prediction) const
{
    const QString name = u'\'' + prediction.satellite + u'\'';
    if (!prediction.elementsFound)
        return tr("No elements for %1").arg(name);
    if (!prediction.rises)
        return tr("No pass of %1 in the next %2 hours").arg(name).arg(kPassSearchSteps / 60);
    const QString summary = prediction.sets
        ? passSummary(prediction.aosAz, prediction.maxAz, prediction.maxEl, prediction.losAz)
        : tr("Stands at Az=%1° El=%2°, never sets").arg(prediction.aosAz, 0, 'f', 0).arg(prediction.maxEl, 0, 'f', 0);
    if (prediction.elementsAgeDays <= kElementsAgeToTellDays)
        return summary;
    return tr("%1  (elements %2 days old)").arg(summary).arg(int(prediction.elementsAgeDays));
}

void TMain::ShowTracking(bool on)
{
    if (on) {
        btnTracking->setText(tr("&Tracking Off"));
        btnTracking->SetDown(true);
    } else {
        btnTracking->setText(tr("&Tracking On"));
        btnStopTracking->SetDown(true);
    }
    for (TSpeedButton* button : {bbUp, bbDown, bbLeft, bbRight})
        button->setEnabled(!on);
}

// An unattended station tells a failed start on the summary line and in the trace
// log, and the loop tries again; otherwise each failure is a box, as the operator
// is there to read it. A port that will not open has told its own box already.
void TMain::ShowStartFailure(const StartFailure& failure)
{
    QString text;
    switch (failure.kind) {
    case StartFailure::Kind::ObserverUnreadable:
        if (!Loop->retriesFailedStart() && failure.fileFailure)
            showParentFileFailure(m_messages, *failure.fileFailure, failure.file);
        text = tr("親APPのInifileが読めません");
        break;
    case StartFailure::Kind::RegistryKeyMissing: text = tr("CALSAT32のレジストリが読めません"); break;
    case StartFailure::Kind::LinkWillNotOpen:
        if (!Loop->retriesFailedStart())
            return;
        text = rotatorFailureText({RotatorFailure::Kind::PortWillNotOpen, failure.file});
        break;
    }
    if (!Loop->retriesFailedStart()) {
        m_messages.show(MessageIcon::Error, text);
        return;
    }
    if (failure.kind == StartFailure::Kind::ObserverUnreadable)
        text += QStringLiteral(" (") + failure.file + u')';
    traceText(QStringLiteral("Start failed, tried again shortly: ") + text);
    m_waitingToStart = true;
    ShowOnSummaryLine(tr("Waiting to start: %1").arg(text));
}

// A rotator that does not answer is told by since when, which the fault's own text
// ("Error =" and nothing) does not say.
void TMain::ShowTickFault(TickPart part, const QString& text)
{
    if (const QString silence = RotatorSilenceLine(); part == TickPart::Rotator && !silence.isEmpty()) {
        ShowOnSummaryLine(silence);
        return;
    }
    const QString where[] = {tr("Parent"), tr("Pass"), tr("Rotator")};
    ShowOnSummaryLine(where[static_cast<int>(part)] + QStringLiteral(": ") + text);
}

// A zone of the file that is none is told once, on the summary line and in the
// trace, and the zones that are zones still keep the antenna out.
void TMain::ShowZoneErrors()
{
    QStringList texts;
    for (const settings::ZoneKeyError& error : Loop->rotatorSettings().zoneErrors)
        texts << settings::zoneKeyErrorText(error);
    const QStringList told = std::exchange(m_zoneErrorsTold, texts);
    if (texts == told)
        return;
    // Put right in the Options: the summary line no longer tells it.
    if (texts.isEmpty()) {
        if (told.contains(m_stationNote))
            ShowStationNote(QString());
        return;
    }
    for (const QString& text : texts)
        traceText(QStringLiteral("Settings: ") + text);
    ShowStationNote(texts.constFirst());
}

// Behind the plan is the Pass view's to tell; the rest go to the summary line and the
// trace, and a stop also to the one box, where somebody is there to read it.
void TMain::ShowWatchAlarm(const WatchAlarm& alarm)
{
    const QString text = watchAlarmText(alarm);
    traceText(QStringLiteral("Rotator watch: ") + text);
    UpdatePassView();
    if (alarm.kind == WatchAlarm::Kind::Behind)
        return;
    ShowStationNote(text);
    // After the answer that found it, so that the box is no fault of the tick's.
    if (stopsTracking(alarm.kind) && !Loop->retriesFailedStart())
        QTimer::singleShot(0, this, [this, text] { reported([&] { m_messages.show(MessageIcon::Error, text); }); });
}

void TMain::ShowStationNote(const QString& text)
{
    m_stationNote = text;
    ShowSummaryLine();
}

// What does not fit the line is cut at a word there; the whole text is in its tip
// and, so that it can be read later, in the trace.
void TMain::ShowOnSummaryLine(const QString& text)
{
    if (lblAOSAz->text() == text)
        return;
    lblAOSAz->setText(text);
    if (lblAOSAz->fontMetrics().horizontalAdvance(text) > lblAOSAz->contentsRect().width())
        traceText(QStringLiteral("Summary line: ") + text);
}

// While the rotator does not answer: since when, and what the loop does about it.
QString TMain::RotatorSilenceLine() const
{
    const std::optional<QDateTime> since = Loop->unansweredSince();
    if (!since || !Loop->started())
        return {};
    const QString at = since->toString(QStringLiteral("HH:mm:ss"));
    if (Loop->stillTrying())
        return tr("Rotator lost since %1: tried every %2 s").arg(at).arg(Loop->retrySeconds());
    if (Loop->reconnecting())
        return tr("Rotator lost since %1: reconnecting").arg(at);
    return tr("Rotator: no answer since %1").arg(at);
}

void TMain::ShowSummaryLine()
{
    // Nothing else would ever come: no tick reads the parent or predicts a pass.
    if (Loop->started() && Loop->neverTicks())
        ShowOnSummaryLine(tr("The loop does not tick: /Main/Interval is 0"));
    else if (const QString silence = RotatorSilenceLine(); !silence.isEmpty())
        ShowOnSummaryLine(silence);
    else if (!m_stationNote.isEmpty())
        ShowOnSummaryLine(m_stationNote);
    else
        // Who holds the pass stands in for the pass's summary, once there is one.
        ShowOnSummaryLine(m_controllerNote.isEmpty() || m_passSummary.isEmpty() ? m_passSummary : m_controllerNote);
}

} // namespace azelin
